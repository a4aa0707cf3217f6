//
// Empty.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import <Foundation/Foundation.h>

@interface Empty : NSObject


@end