//
// XYUser.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import "XYUser.h"

@implementation XYUser

+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
        @"ID" : @"id",
    };
}

+ (NSDictionary *)mj_objectClassInArray {
    return @{
        @"friends" : NSStringFromClass(XYFriends.class),
    };
}

@end