// SPDX-License-Identifier: GPL-3.0-or-later
// What the generated implementations use of MJExtension, with the library's
// own declarations: the property a value is for, handed to
// mj_newValueFromOldValue:property:, the making of a model from a
// dictionary, and the methods of its MJKeyValue protocol that a model
// implements (the hook among them), which NSObject adopts. Nothing here maps
// anything; it is only for compiling.
#import <Foundation/Foundation.h>

@interface MJProperty : NSObject
@property (nonatomic, readonly) NSString *name;
@end

@protocol MJKeyValue <NSObject>
@optional
+ (NSDictionary *)mj_replacedKeyFromPropertyName;
+ (NSDictionary *)mj_objectClassInArray;
- (id)mj_newValueFromOldValue:(id)oldValue property:(MJProperty *)property;
@end

@interface NSObject (MJKeyValue) <MJKeyValue>
+ (instancetype)mj_objectWithKeyValues:(id)keyValues;
@end
