//
// QMShop.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import "QMShop.h"

@implementation QMShop

+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
        @"ID" : @"id",
        @"lineItems" : @"line_items",
    };
}

+ (NSDictionary *)mj_objectClassInArray {
    return @{
        @"lineItems" : NSStringFromClass(QMLineItem.class),
    };
}

@end