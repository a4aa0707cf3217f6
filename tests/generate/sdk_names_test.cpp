// SPDX-License-Identifier: GPL-3.0-or-later
// What a class or property name would hide of the SDK, by the compilers'
// tables and the listed ones; sdk_names_current holds the tables against
// the compilers.
#include "generate/sdk_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm {
namespace {

constexpr auto ObjC = NameLanguage::ObjectiveC;
constexpr auto Swift = NameLanguage::Swift;
constexpr auto Codable = NameLanguage::SwiftCodable;
const std::optional<std::string> None;

std::optional<std::string> hiddenByClass(NameLanguage language, std::string_view name) {
  const auto found = sdkNameHiddenByClass(language, name);
  return found ? std::optional(describeSdkName(language, *found, name)) : std::nullopt;
}

std::optional<std::string> hiddenByProperty(NameLanguage language, std::string_view name) {
  const auto found = sdkNameHiddenByProperty(language, name);
  return found ? std::optional(describeSdkName(language, *found, name)) : std::nullopt;
}

TEST(SdkNames, ObjectiveCClassNames) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      // Clang refuses each of these redeclared as a class.
      {"Category", "the Objective-C runtime's typedef Category"},
      {"Method", "the Objective-C runtime's typedef Method"},
      {"NSString", "Foundation's class NSString"},
      {"NSLog", "Foundation's function NSLog"},
      {"NSOrderedSame", "Foundation's constant NSOrderedSame"},
      {"NSDefaultRunLoopMode", "Foundation's variable NSDefaultRunLoopMode"},
      {"NSInteger", "Foundation's typedef NSInteger"},
      {"FILE", "the C library's typedef FILE"},
      {"Protocol", "the compiler's class Protocol"},
      {"id", "the compiler's typedef id"},
      {"YES", "the macro YES"},
      {"EOF", "the macro EOF"},
      {"linux", "the macro linux"},
      // Apple's, which GNUstep lacks: MacTypes.h and objc/runtime.h.
      {"Duration", "Foundation's typedef Duration"},
      {"Point", "Foundation's typedef Point"},
      {"Size", "Foundation's typedef Size"},
      {"objc_AssociationPolicy", "the Objective-C runtime's typedef objc_AssociationPolicy"},
      {"NSURLSession", "Foundation's class NSURLSession"},
      // A protocol or a tag lives apart from class names.
      {"NSCopying", None},
      {"timeval", None},
      // Near misses.
      {"category", None},
      {"CATEGORY", None},
      {"Categories", None},
      {"NSStrin", None},
      {"NSStringX", None},
      {"Data", None},
      {"Image", None},
      {"", None},
      {"Category\xC3\xA9", None},
      {std::string_view("Cat\0gory", 8), None},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(hiddenByClass(ObjC, name), expected) << name;
}

TEST(SdkNames, ObjectiveCPropertyNamesMeetOnlyMacrosThatReplaceThem) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"static_assert", "the macro static_assert"},  // <assert.h>, through Foundation
      {"errno", "the macro errno"},
      {"EOF", "the macro EOF"},
      {"nil", "the macro nil"},
      {"stdout", "the macro stdout"},  // Darwin's; glibc's names itself
      // A function-like macro replaces only a name followed by "(".
      {"assert", None},
      {"MAX", None},
      // Declarations live apart from property names.
      {"Category", None},
      {"NSLog", None},
      {"description", None},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(hiddenByProperty(ObjC, name), expected) << name;
}

TEST(SdkNames, SwiftTypeNames) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"Data", "Foundation's Data"},
      {"URL", "Foundation's URL"},
      {"Date", "Foundation's Date"},
      {"JSONDecoder", "Foundation's JSONDecoder"},
      {"URLSession", "Foundation's URLSession"},  // FoundationNetworking here
      {"AttributedString", "Foundation's AttributedString"},
      {"Result", "Swift's Result"},
      {"Codable", "Swift's Codable"},
      {"Identifiable", "Swift's Identifiable"},
      {"Duration", "Swift's Duration"},
      {"Task", "Swift's Task"},      // _Concurrency
      {"Regex", "Swift's Regex"},    // _StringProcessing
      {"DispatchQueue", "Dispatch's DispatchQueue"},
      {"Image", "SwiftUI's Image"},
      {"View", "SwiftUI's View"},
      {"UIImage", "UIKit's UIImage"},
      // Near misses: case, plurals, longer names, members and functions.
      {"data", None},
      {"DATA", None},
      {"Datum", None},
      {"DataModel", None},
      {"ImageView", None},
      {"Images", None},
      {"Index", None},   // a member type (Array.Index), not one at the top
      {"print", None},
      {"Category", None},
      {"", None},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(hiddenByClass(Swift, name), expected) << name;
    EXPECT_EQ(hiddenByClass(Codable, name), expected) << name;
    // A property hides no type.
    EXPECT_EQ(hiddenByProperty(Swift, name), None) << name;
  }
}

}  // namespace
}  // namespace qm
