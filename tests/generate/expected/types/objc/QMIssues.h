//
// QMIssues.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

#import <Foundation/Foundation.h>

// Object pointers from here to the closing macro are nonnull unless marked nullable.
NS_ASSUME_NONNULL_BEGIN

typedef NSString *QMIssuesState NS_TYPED_EXTENSIBLE_ENUM;
extern QMIssuesState const QMIssuesStateOpen;
extern QMIssuesState const QMIssuesStateClosed;

@interface QMIssues : NSObject

@property (assign, nonatomic) NSInteger number;
@property (copy, nonatomic) QMIssuesState state;
@property (strong, nonatomic) NSDate *opened_at;
@property (strong, nonatomic) NSURL *url;
@property (strong, nonatomic) NSUUID *ID;
@property (strong, nonatomic, nullable) NSDate *closed_at;
// Issue 3 of the sample has no comments key, so this is an object that can be nil, while number,
// present in all four, stays an NSInteger.
@property (strong, nonatomic, nullable) NSNumber *comments;
@property (copy, nonatomic) NSDictionary<NSString *, NSNumber *> *votes;

@end

NS_ASSUME_NONNULL_END
