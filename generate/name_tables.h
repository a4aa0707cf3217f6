// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The words and letters that decide whether a generated name compiles, kept
// as data so that a missing word is a one-line change. Each table says where
// it comes from. Names are compared whole and case-sensitively.
namespace qm::names {

// A closed range of code points.
struct CodeRange {
  char32_t first;
  char32_t last;
};

// ---------------------------------------------------------------- C and Objective-C

// C11 Annex D.1, the universal characters allowed in identifiers, which clang
// accepts in C11 and later modes (clang/lib/Lex/UnicodeCharSets.h,
// C11AllowedIDCharRanges); Objective-C files compile as gnu17.
inline constexpr CodeRange kC11AllowedRanges[] = {
    {0x00A8, 0x00A8},   {0x00AA, 0x00AA},   {0x00AD, 0x00AD},   {0x00AF, 0x00AF},
    {0x00B2, 0x00B5},   {0x00B7, 0x00BA},   {0x00BC, 0x00BE},   {0x00C0, 0x00D6},
    {0x00D8, 0x00F6},   {0x00F8, 0x00FF},   {0x0100, 0x167F},   {0x1681, 0x180D},
    {0x180F, 0x1FFF},   {0x200B, 0x200D},   {0x202A, 0x202E},   {0x203F, 0x2040},
    {0x2054, 0x2054},   {0x2060, 0x206F},   {0x2070, 0x218F},   {0x2460, 0x24FF},
    {0x2776, 0x2793},   {0x2C00, 0x2DFF},   {0x2E80, 0x2FFF},   {0x3004, 0x3007},
    {0x3021, 0x302F},   {0x3031, 0x303F},   {0x3040, 0xD7FF},   {0xF900, 0xFD3D},
    {0xFD40, 0xFDCF},   {0xFDF0, 0xFE44},   {0xFE47, 0xFFFD},   {0x10000, 0x1FFFD},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0x40000, 0x4FFFD}, {0x50000, 0x5FFFD},
    {0x60000, 0x6FFFD}, {0x70000, 0x7FFFD}, {0x80000, 0x8FFFD}, {0x90000, 0x9FFFD},
    {0xA0000, 0xAFFFD}, {0xB0000, 0xBFFFD}, {0xC0000, 0xCFFFD}, {0xD0000, 0xDFFFD},
    {0xE0000, 0xEFFFD},
};

// C11 Annex D.2, allowed but not as the first character (clang's
// C11DisallowedInitialIDCharRanges).
inline constexpr CodeRange kC11NotInitialRanges[] = {
    {0x0300, 0x036F}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};

// The one letter that clang 14 takes in an identifier but warns about by
// default as a homoglyph of "!" (-Wunicode-homoglyph), so -Werror refuses it.
// Its other homoglyphs are punctuation and symbols, which no name keeps.
inline constexpr char32_t kClangHomoglyphLetters[] = {0x01C3};

// C17 6.4.1 keywords, the GNU keywords of clang's gnu17 mode, and the
// qualifiers Objective-C adds to C (clang/include/clang/Basic/TokenKinds.def).
inline constexpr std::string_view kCKeywords[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double",
    "else", "enum", "extern", "float", "for", "goto", "if", "inline", "int", "long",
    "register", "restrict", "return", "short", "signed", "sizeof", "static", "struct",
    "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "_Alignas",
    "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn",
    "_Static_assert", "_Thread_local",
    // GNU C, on in gnu17
    "asm", "typeof", "__asm", "__asm__", "__attribute", "__attribute__", "__typeof",
    "__typeof__", "__inline", "__inline__", "__restrict", "__restrict__", "__volatile",
    "__volatile__", "__const", "__const__", "__signed", "__signed__", "__extension__",
    "__label__", "__real", "__real__", "__imag", "__imag__", "__thread", "__auto_type",
    "__alignof", "__alignof__", "__builtin_va_arg", "__builtin_offsetof", "__int128",
    "__func__", "__FUNCTION__", "__PRETTY_FUNCTION__", "_Pragma", "__null",
    // Objective-C ownership and nullability qualifiers
    "__strong", "__weak", "__autoreleasing", "__unsafe_unretained", "__block",
    "__bridge", "__bridge_transfer", "__bridge_retained", "__kindof", "__covariant",
    "__contravariant", "_Nonnull", "_Nullable", "_Nullable_result", "_Null_unspecified",
};

// Object-like macros that replace a property name before clang sees it:
// C17 7.18 (stdbool.h) and 7.5 (errno), the Objective-C runtime's objc/objc.h
// (YES, NO, nil, Nil), C17 7.19 (NULL), the compiler's predefined macros on
// Linux (unix, linux) and the standard ones of C17 6.10.8, and MacTypes.h's
// TRUE and FALSE.
inline constexpr std::string_view kObjcMacros[] = {
    "bool", "true", "false", "errno", "YES", "NO", "nil", "Nil", "NULL", "TRUE", "FALSE",
    "unix", "linux", "__FILE__", "__LINE__", "__DATE__", "__TIME__", "__STDC__",
    "__STDC_VERSION__", "__COUNTER__", "__OBJC__", "__OBJC2__",
};

// NSObject's instance methods without arguments and its properties, which a
// property's getter would override: the NSObject class and protocol and
// their categories in GNUstep base's Foundation headers (grep of
// /usr/include/GNUstep/Foundation/*.h), and Apple's NSObject.h
// (debugDescription) and NSNibLoading.h (awakeFromNib).
inline constexpr std::string_view kNSObjectMembers[] = {
    "attributeKeys", "autoContentAccessingProxy", "autorelease", "awakeFromNib",
    "class", "classDescription", "classForArchiver", "classForCoder",
    "classForKeyedArchiver", "classForPortCoder", "className", "copy", "dealloc",
    "debugDescription", "description", "finalize", "hash", "init", "isInstance",
    "isProxy", "makeImmutable", "mutableCopy", "observationInfo",
    "observedPresentedItemUbiquityAttributes", "presentedItemDidChange",
    "primaryPresentedItemURL", "release", "retain", "retainCount", "self", "superclass",
    "toManyRelationshipKeys", "toOneRelationshipKeys", "zone",
};

// The method families whose getters must return owned objects under ARC:
// clang's Selector::getMethodFamily (the selector's first camel-case word,
// after leading underscores, is one of these and is not followed by a
// lower-case letter), as documented in clang's AutomaticReferenceCounting
// section 5.2.2.
inline constexpr std::string_view kArcOwnershipFamilies[] = {
    "alloc", "copy", "mutableCopy", "new", "init",
};

// The types and functions the generated Objective-C refers to; a class of
// that name would redeclare them.
inline constexpr std::string_view kObjcUsedNames[] = {
    "NSObject", "NSString", "NSArray", "NSDictionary", "NSInteger", "BOOL", "id",
    "Class", "SEL", "IMP", "NSStringFromClass", "Protocol", "instancetype",
};

// What arrays typed by their elements refer to besides.
inline constexpr std::string_view kObjcTypedArrayNames[] = {"NSNumber"};

// ---------------------------------------------------------------- Swift

// The Swift Programming Language, Lexical Structure, "Identifiers":
// identifier-head beyond A-Z, a-z and "_", as swiftc 6.0.3 reads it: its
// lexer (lib/Parse/Lexer.cpp) ends the range the book ends at U+FFFD at
// U+FFF8, and refuses the interlinear annotation marks U+FFF9..U+FFFB, the
// object replacement character and the replacement character ("invalid
// character in source file").
inline constexpr CodeRange kSwiftHeadRanges[] = {
    {0x00A8, 0x00A8},   {0x00AA, 0x00AA},   {0x00AD, 0x00AD},   {0x00AF, 0x00AF},
    {0x00B2, 0x00B5},   {0x00B7, 0x00BA},   {0x00BC, 0x00BE},   {0x00C0, 0x00D6},
    {0x00D8, 0x00F6},   {0x00F8, 0x00FF},   {0x0100, 0x02FF},   {0x0370, 0x167F},
    {0x1681, 0x180D},   {0x180F, 0x1DBF},   {0x1E00, 0x1FFF},   {0x200B, 0x200D},
    {0x202A, 0x202E},   {0x203F, 0x2040},   {0x2054, 0x2054},   {0x2060, 0x206F},
    {0x2070, 0x20CF},   {0x2100, 0x218F},   {0x2460, 0x24FF},   {0x2776, 0x2793},
    {0x2C00, 0x2DFF},   {0x2E80, 0x2FFF},   {0x3004, 0x3007},   {0x3021, 0x302F},
    {0x3031, 0x303F},   {0x3040, 0xD7FF},   {0xF900, 0xFD3D},   {0xFD40, 0xFDCF},
    {0xFDF0, 0xFE1F},   {0xFE30, 0xFE44},   {0xFE47, 0xFFF8},   {0x10000, 0x1FFFD},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0x40000, 0x4FFFD}, {0x50000, 0x5FFFD},
    {0x60000, 0x6FFFD}, {0x70000, 0x7FFFD}, {0x80000, 0x8FFFD}, {0x90000, 0x9FFFD},
    {0xA0000, 0xAFFFD}, {0xB0000, 0xBFFFD}, {0xC0000, 0xCFFFD}, {0xD0000, 0xDFFFD},
    {0xE0000, 0xEFFFD},
};

// The same section, identifier-character beyond 0-9 and identifier-head.
inline constexpr CodeRange kSwiftContinueRanges[] = {
    {0x0300, 0x036F}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};

// The same chapter, "Keywords and Punctuation": the keywords used in
// declarations, statements, expressions and types, and patterns ("_"). They
// can stand as names between backticks. Left out are the chapter's words
// that swiftc 6.0 takes as property names in both language modes:
// borrowing, consuming, nonisolated and open, which are keywords only in
// front of a declaration or a parameter, and await, outside async code.
inline constexpr std::string_view kSwiftKeywords[] = {
    "associatedtype", "class", "deinit", "enum", "extension", "fileprivate", "func",
    "import", "init", "inout", "internal", "let", "operator", "private", "precedencegroup",
    "protocol", "public", "rethrows", "static", "struct", "subscript", "typealias", "var",
    "break", "case", "catch", "continue", "default", "defer", "do", "else", "fallthrough",
    "for", "guard", "if", "in", "repeat", "return", "throw", "switch", "where", "while",
    "Any", "as", "false", "is", "nil", "self", "Self", "super", "throws", "true", "try", "_",
};

// Names that get a "_" rather than backticks. Bare, swiftc refuses them
// ("type member must not be named 'Type'"; self, Self, super, init and "_"
// are keywords). Between backticks swiftc 6.0 takes them as stored
// properties, but every use would need the backticks too, and a slip means
// something else without a word: `model.self` is the model, `Foo.Type` its
// metatype, `init` and `super` inside the class its own.
inline constexpr std::string_view kSwiftUnescapable[] = {
    "Type", "Protocol", "self", "Self", "super", "init", "_",
};

// NSObject's members as Swift sees them that a stored property would have to
// override or would redeclare: NSObject's and NSObjectProtocol's properties
// and methods without arguments in Apple's Swift interface of ObjectiveC and
// Foundation, Hashable's hashValue, and UIKit's awakeFromNib and
// prepareForInterfaceBuilder.
inline constexpr std::string_view kSwiftNSObjectMembers[] = {
    "autoContentAccessingProxy", "awakeFromNib", "classForCoder", "classForKeyedArchiver",
    "copy", "debugDescription", "description", "hash", "hashValue", "isProxy",
    "mutableCopy", "observationInfo", "prepareForInterfaceBuilder", "superclass",
};

// The types the generated Swift refers to; a class of that name would hide
// them from every other class of the run. The module UIKit is not among
// them: `import UIKit` finds the module whatever types the run declares.
inline constexpr std::string_view kSwiftUsedNames[] = {
    "NSObject", "HandyJSON", "HelpingMapper", "String", "Int", "Float", "Bool",
};

// ---------------------------------------------------------------- Swift Codable

// The types the generated Codable structs and the JSONValue enum refer to;
// a struct of that name would hide them from every other file of the run.
// CodingKeys is the enum each struct declares, or the compiler makes for it,
// inside itself, where it would hide a struct of that name.
inline constexpr std::string_view kCodableUsedNames[] = {
    "Codable", "CodingKey", "CodingKeys", "Decoder", "Encoder", "String", "Int", "Double", "Bool",
};

// The members a Codable struct has beside its properties: the enum of its
// keys, which a property of that name would redeclare.
inline constexpr std::string_view kCodableMembers[] = {
    "CodingKeys",
};

// What decimals declared as Double refer to besides.
inline constexpr std::string_view kSwiftDoubleNames[] = {"Double"};

}  // namespace qm::names
