//
// QMReleases.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import "QMReleases.h"
#import <MJExtension/MJExtension.h>

static id urlFromJSON(id value) {
    return [value isKindOfClass:[NSString class]] ? [NSURL URLWithString:value] : nil;
}

// Every element of an array turned by `convert`; one it cannot turn is NSNull.
static id eachElement(id value, id (*convert)(id)) {
    if (![value isKindOfClass:[NSArray class]]) return nil;
    NSMutableArray *elements = [NSMutableArray arrayWithCapacity:[value count]];
    for (id element in value) [elements addObject:convert(element) ?: [NSNull null]];
    return elements;
}

static id assetsFromJSON(id value) {
    return eachElement(value, urlFromJSON);
}

@implementation QMReleases

- (id)mj_newValueFromOldValue:(id)oldValue property:(MJProperty *)property {
    if ([property.name isEqualToString:@"assets"]) return assetsFromJSON(oldValue);
    return oldValue;
}

@end