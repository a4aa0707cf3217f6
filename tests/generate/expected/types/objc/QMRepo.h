//
// QMRepo.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import <Foundation/Foundation.h>
#import "QMIssues.h"
#import "QMReleases.h"

NS_ASSUME_NONNULL_BEGIN

@interface QMRepo : NSObject

@property (copy, nonatomic) NSString *repo;
@property (copy, nonatomic) NSArray<QMIssues *> *issues;
@property (copy, nonatomic) NSDictionary<NSString *, QMReleases *> *releases;

@end

NS_ASSUME_NONNULL_END