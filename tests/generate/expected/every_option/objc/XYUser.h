//
// XYUser.h
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
// Copyright © 2026 Ann Lee. All rights reserved.
//

#import <Foundation/Foundation.h>
#import "XYIssue.h"

NS_ASSUME_NONNULL_BEGIN

@interface XYUser : NSObject

@property (assign, nonatomic) NSInteger ID;
@property (copy, nonatomic) NSString *login;
@property (strong, nonatomic) NSDate *createdAt;
@property (strong, nonatomic) NSURL *site;
@property (copy, nonatomic) NSArray<XYIssue *> *issues;
@property (strong, nonatomic, nullable) id next;

@end

NS_ASSUME_NONNULL_END