//
// XYIssue.h
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
// Copyright © 2026 Ann Lee. All rights reserved.
//

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

typedef NSString *XYIssueState NS_TYPED_EXTENSIBLE_ENUM;
extern XYIssueState const XYIssueStateOpen;
extern XYIssueState const XYIssueStateClosed;

@interface XYIssue : NSObject

@property (assign, nonatomic) NSInteger ID;
@property (copy, nonatomic) XYIssueState state;
@property (copy, nonatomic) NSDictionary<NSString *, NSNumber *> *labels;
@property (copy, nonatomic, nullable) NSString *note;

@end

NS_ASSUME_NONNULL_END