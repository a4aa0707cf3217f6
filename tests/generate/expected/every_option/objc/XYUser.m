//
// XYUser.m
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
// Copyright © 2026 Ann Lee. All rights reserved.
//

#import "XYUser.h"
#import <MJExtension/MJExtension.h>

// A date from an RFC 3339 text, with a fraction of a second or without.
static id dateFromJSON(id value) {
    if (![value isKindOfClass:[NSString class]]) return nil;
    NSISO8601DateFormatter *formatter = [[NSISO8601DateFormatter alloc] init];
    formatter.formatOptions = NSISO8601DateFormatWithInternetDateTime | NSISO8601DateFormatWithFractionalSeconds;
    NSDate *date = [formatter dateFromString:value];
    if (date) return date;
    formatter.formatOptions = NSISO8601DateFormatWithInternetDateTime;
    return [formatter dateFromString:value];
}

@implementation XYUser

+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
        @"ID" : @"id",
        @"createdAt" : @"created_at",
    };
}

+ (NSDictionary *)mj_objectClassInArray {
    return @{
        @"issues" : NSStringFromClass(XYIssue.class),
    };
}

- (id)mj_newValueFromOldValue:(id)oldValue property:(MJProperty *)property {
    if ([property.name isEqualToString:@"createdAt"]) return dateFromJSON(oldValue);
    return oldValue;
}

@end