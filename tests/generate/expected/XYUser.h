//
// XYUser.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import <Foundation/Foundation.h>
#import "XYProfile.h"
#import "XYFriends.h"
#import "XY1User.h"

@interface XYUser : NSObject

@property (assign, nonatomic) NSInteger ID;
@property (strong, nonatomic) XYProfile *profile;
@property (copy, nonatomic) NSArray <XYFriends*> *friends;
@property (copy, nonatomic) NSArray <NSString*> *tags;
@property (assign, nonatomic) double score;
@property (assign, nonatomic) BOOL vip;
@property (strong, nonatomic) id note;
@property (strong, nonatomic) XY1User *user;

@end