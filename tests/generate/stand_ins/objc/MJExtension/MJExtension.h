// SPDX-License-Identifier: GPL-3.0-or-later
// What the generated implementations use of MJExtension, with the library's
// own declarations: the property a value is for, handed to
// mj_newValueFromOldValue:property:, and the making of a model from a
// dictionary. Nothing here maps anything; it is only for compiling.
#import <Foundation/Foundation.h>

@interface MJProperty : NSObject
@property (nonatomic, readonly) NSString *name;
@end

@interface NSObject (MJKeyValue)
+ (instancetype)mj_objectWithKeyValues:(id)keyValues;
@end
