//
// QMRepo.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import "QMRepo.h"
#import <MJExtension/MJExtension.h>

static id QMReleasesObjectFromJSON(id value) {
    return [value isKindOfClass:[NSDictionary class]] ? [QMReleases mj_objectWithKeyValues:value] : nil;
}

// Every value of a dictionary turned by `convert`; one it cannot turn is NSNull.
static id eachValue(id value, id (*convert)(id)) {
    if (![value isKindOfClass:[NSDictionary class]]) return nil;
    NSMutableDictionary *values = [NSMutableDictionary dictionaryWithCapacity:[value count]];
    for (id key in value) values[key] = convert(value[key]) ?: [NSNull null];
    return values;
}

static id releasesFromJSON(id value) {
    return eachValue(value, QMReleasesObjectFromJSON);
}

@implementation QMRepo

+ (NSDictionary *)mj_objectClassInArray {
    return @{
        @"issues" : NSStringFromClass(QMIssues.class),
    };
}

- (id)mj_newValueFromOldValue:(id)oldValue property:(MJProperty *)property {
    if ([property.name isEqualToString:@"releases"]) return releasesFromJSON(oldValue);
    return oldValue;
}

@end