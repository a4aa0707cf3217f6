//
// XYIssue.m
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
// Copyright © 2026 Ann Lee. All rights reserved.
//

#import "XYIssue.h"

XYIssueState const XYIssueStateOpen = @"open";
XYIssueState const XYIssueStateClosed = @"closed";

@implementation XYIssue

+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
        @"ID" : @"id",
    };
}

@end