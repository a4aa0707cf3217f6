//
// QMIssues.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import "QMIssues.h"
#import <MJExtension/MJExtension.h>

QMIssuesState const QMIssuesStateOpen = @"open";
QMIssuesState const QMIssuesStateClosed = @"closed";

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

static id uuidFromJSON(id value) {
    return [value isKindOfClass:[NSString class]] ? [[NSUUID alloc] initWithUUIDString:value] : nil;
}

@implementation QMIssues

+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
        @"ID" : @"id",
    };
}

- (id)mj_newValueFromOldValue:(id)oldValue property:(MJProperty *)property {
    if ([property.name isEqualToString:@"opened_at"]) return dateFromJSON(oldValue);
    if ([property.name isEqualToString:@"ID"]) return uuidFromJSON(oldValue);
    if ([property.name isEqualToString:@"closed_at"]) return dateFromJSON(oldValue);
    return oldValue;
}

@end