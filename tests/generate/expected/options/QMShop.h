//
// QMShop.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import <Foundation/Foundation.h>
#import "QMLineItem.h"
#import "QMOwner.h"

@interface QMShop : NSObject

@property (assign, nonatomic) NSInteger ID;
@property (copy, nonatomic) NSArray<QMLineItem *> *lineItems;
@property (copy, nonatomic) NSArray<NSArray<NSNumber *> *> *grid;
@property (copy, nonatomic) NSArray<NSString *> *tags;
@property (strong, nonatomic) QMOwner *owner;
@property (strong, nonatomic) QMOwner *author;
@property (copy, nonatomic) NSArray *status;

@end