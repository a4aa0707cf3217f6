// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generate/name_language.h"
#include "generate/text_language.h"

namespace qm {

// What a name of the SDK is. Objective-C: a macro, or a declaration of the
// file's scope; Swift: a type at the top of a module.
enum class SdkKind : std::uint8_t {
  Macro,      // an object-like macro that replaces the bare name
  Class,      // an Objective-C class (or a Swift class or actor)
  Typedef,
  Function,
  Variable,
  Constant,   // an enumerator
  Protocol,
  Tag,        // a struct, union or enum tag, seen only after its keyword
  Struct,     // Swift
  Enum,       // Swift
  Typealias,  // Swift
  Type,       // a Swift type of a listed table, whatever its kind
};

// Whose the name is.
enum class SdkOwner : std::uint8_t {
  Compiler,     // predefined, or clang's and GCC's own headers
  CLibrary,
  ObjcRuntime,
  Foundation,
  SwiftStdlib,  // Swift and the modules every file imports with it
  Dispatch,
  UIKit,
  SwiftUI,
};

struct SdkName {
  SdkKind kind;
  SdkOwner owner;
  bool operator==(const SdkName&) const = default;
};

// The tables of the SDK's names: what clang answers about Foundation's
// headers on GNUstep and the Swift compiler about the standard library and
// Foundation (generate/sdk_names.inc, made by tools/make_name_tables.sh),
// and the listed names of Apple's SDK that neither has here
// (generate/sdk_listed_names.h). Names are compared whole and
// case-sensitively.

// Whatever the tables hold for `name` in `language`, of any kind.
std::optional<SdkName> findSdkName(NameLanguage language, std::string_view name);

// What a generated class (or Codable struct) named `name` would clash with
// or hide. Objective-C: a macro, which replaces the name, or a class,
// typedef, function, variable or enumerator, which clang refuses to see
// redeclared as a class; not a protocol or a tag, which live apart from
// class names (NSObject is both a class and a protocol). Swift: a type of
// the standard library, Foundation, Dispatch, UIKit or SwiftUI, which the
// type hides from the rest of the user's module.
std::optional<SdkName> sdkNameHiddenByClass(NameLanguage language, std::string_view name);

// What a generated property named `name` would meet: in Objective-C a macro
// that replaces it; Swift has none, since a property hides no type.
std::optional<SdkName> sdkNameHiddenByProperty(NameLanguage language, std::string_view name);

// For warnings, what `found` in the tables of `language` is: "the macro
// static_assert", "the Objective-C runtime's typedef Category",
// "Foundation's Data", "Swift's Result", "SwiftUI's Image"; in Chinese
// "宏 static_assert", "Objective-C 运行时的 typedef Category",
// "Foundation 的 Data".
std::string describeSdkName(NameLanguage language, const SdkName& found, std::string_view name,
                            TextLanguage text = TextLanguage::English);

}  // namespace qm
