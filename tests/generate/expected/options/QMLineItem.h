//
// QMLineItem.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import <Foundation/Foundation.h>

@interface QMLineItem : NSObject

@property (assign, nonatomic) double unitPrice;
@property (assign, nonatomic) NSInteger qty;
@property (copy, nonatomic) NSString *note;

@end