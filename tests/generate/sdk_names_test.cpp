// SPDX-License-Identifier: GPL-3.0-or-later
// What a class or property name would hide of the SDK, by the compilers'
// tables and the listed ones; sdk_names_current holds the tables against
// the compilers.
#include "generate/sdk_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include <optional>
#include <string>
#include <vector>

#include "generate/sdk_listed_names.h"
#include "generate/sdk_names.inc"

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
      {"TRUE", "the macro TRUE"},      // CoreFoundation's
      {"__LINE__", "the macro __LINE__"},  // clang's own, which -dM leaves out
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

TEST(SdkNames, DescribedInChineseToo) {
  const auto chinese = [](NameLanguage language, std::string_view name) {
    const auto found = findSdkName(language, name);
    return found ? describeSdkName(language, *found, name, TextLanguage::Chinese) : std::string();
  };
  EXPECT_EQ(chinese(ObjC, "Category"), "Objective-C 运行时的 typedef Category");
  EXPECT_EQ(chinese(ObjC, "NSString"), "Foundation 的类 NSString");
  EXPECT_EQ(chinese(ObjC, "NSLog"), "Foundation 的函数 NSLog");
  EXPECT_EQ(chinese(ObjC, "static_assert"), "宏 static_assert");
  EXPECT_EQ(chinese(ObjC, "FILE"), "C 库的 typedef FILE");
  EXPECT_EQ(chinese(Swift, "Data"), "Foundation 的 Data");
  EXPECT_EQ(chinese(Swift, "Result"), "Swift 的 Result");
  EXPECT_EQ(chinese(Codable, "Image"), "SwiftUI 的 Image");
}

// The generated tables as the lookup reads them: sorted by byte, every
// entry found again, and every listed one too, each as what it is or as a
// kind a declaration meets before it.
TEST(SdkNames, EveryEntryIsFound) {
  const auto names = [](std::string_view text, std::size_t count) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
      const std::size_t length = static_cast<unsigned char>(text[0]);
      out.push_back(text.substr(3, length));
      text.remove_prefix(3 + length);
    }
    EXPECT_EQ(out.size(), count);
    return out;
  };
  const struct {
    NameLanguage language;
    std::vector<std::string_view> names;
  } tables[] = {
      {ObjC, names({sdk::kObjcNames, sizeof sdk::kObjcNames - 1}, sdk::kObjcNamesCount)},
      {Swift, names({sdk::kSwiftNames, sizeof sdk::kSwiftNames - 1}, sdk::kSwiftNamesCount)},
  };
  for (const auto& table : tables) {
    EXPECT_TRUE(std::is_sorted(table.names.begin(), table.names.end()));
    EXPECT_EQ(std::adjacent_find(table.names.begin(), table.names.end()), table.names.end());
    for (const std::string_view name : table.names) EXPECT_TRUE(findSdkName(table.language, name)) << name;
  }
  using Listed = std::pair<NameLanguage, std::span<const sdk::ListedName>>;
  for (const auto& [language, listed] : {Listed{ObjC, sdk::kAppleObjcNames}, Listed{Swift, sdk::kAppleSwiftNames}})
    for (const sdk::ListedName& entry : listed) {
      const auto found = findSdkName(language, entry.name);
      ASSERT_TRUE(found) << entry.name;
      EXPECT_LE(found->kind, entry.kind) << entry.name;
    }
}

}  // namespace
}  // namespace qm
