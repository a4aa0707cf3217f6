//
// QMReleases.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@interface QMReleases : NSObject

@property (copy, nonatomic) NSString *tag;
@property (copy, nonatomic) NSArray<NSURL *> *assets;

@end

NS_ASSUME_NONNULL_END