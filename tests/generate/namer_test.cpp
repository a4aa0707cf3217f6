// SPDX-License-Identifier: GPL-3.0-or-later
// The identifier rules of each language, and the names derived from names
// that break them. The Objective-C check cannot see ARC's rule (GNUstep's
// headers do not compile under ARC), so the rules are pinned here, word by
// word; hostile_names_test.cpp holds the Swift tables against swiftc.
#include "generate/namer.h"

#include <gtest/gtest.h>

#include "generate/name_tables.h"

namespace qm {
namespace {

constexpr auto ObjC = NameLanguage::ObjectiveC;
constexpr auto Swift = NameLanguage::Swift;
using P = NameProblem;

// A problem, or none (Ok), for one name in one language.
constexpr std::optional<NameProblem> Ok = std::nullopt;

std::optional<NameProblem> propertyProblem(NameLanguage language, std::string_view name,
                                           bool holdsObject = true) {
  const auto issue = Namer(language).checkPropertyName(name, holdsObject);
  return issue ? std::optional(issue->problem) : std::nullopt;
}

TEST(Namer, PropertyNamesAgainstBothLanguages) {
  struct Case {
    std::string_view name;
    std::optional<NameProblem> objc, swift;
  };
  const Case cases[] = {
      {"name", Ok, Ok},
      {"user_name", Ok, Ok},
      {"_id", Ok, Ok},
      {"ID", Ok, Ok},
      {"", P::Empty, P::Empty},
      {"@type", P::BadCharacter, P::BadCharacter},
      {"+1", P::BadCharacter, P::BadCharacter},
      {"anaconda-cloud", P::BadCharacter, P::BadCharacter},
      {"first name", P::BadCharacter, P::BadCharacter},
      {"$ref", P::BadCharacter, P::BadCharacter},
      {"a.b", P::BadCharacter, P::BadCharacter},
      {"200", P::BadFirst, P::BadFirst},
      {"1st", P::BadFirst, P::BadFirst},
      {"x1", Ok, Ok},
      // Letters outside ASCII, marks after a letter, and emoji compile in
      // both; a mark first does not. An invisible joiner and a circled
      // digit fail clang under -Werror; swiftc takes every character of
      // its ranges, but not a no-break space or a private-use one.
      {"é", Ok, Ok},
      {"中文", Ok, Ok},
      {"x\u0301", Ok, Ok},
      {"\u0301x", P::BadFirst, P::BadFirst},
      {"a\u200Bb", P::BadCharacter, Ok},
      {"\u2460", P::BadCharacter, Ok},
      {"\u0660", P::BadFirst, Ok},  // an Arabic-Indic digit
      {"a\u00A0b", P::BadCharacter, P::BadCharacter},
      {"a\uE000", P::BadCharacter, P::BadCharacter},
      // swiftc 6.0.3 ends its letters at U+FFF8: the replacement character
      // and the object replacement character are "invalid in source".
      {"a\uFFFDb", P::BadCharacter, P::BadCharacter},
      {"a\uFFFCb", P::BadCharacter, P::BadCharacter},
      {"a\uFFF9b", P::BadCharacter, P::BadCharacter},
      {"a\uFFF8b", P::BadCharacter, Ok},
      {"\U0001F600", Ok, Ok},
      {"\u01C3", P::BadCharacter, Ok},  // clang warns: a homoglyph of "!"
      {"\xFF", P::BadCharacter, P::BadCharacter},
      // Keywords of one language are names in the other.
      {"default", P::Keyword, P::Keyword},
      {"class", P::NSObjectMember, P::Keyword},
      {"int", P::Keyword, Ok},
      {"typeof", P::Keyword, Ok},
      {"_Bool", P::Keyword, Ok},
      {"__strong", P::Keyword, Ok},
      {"in", Ok, P::Keyword},
      {"func", Ok, P::Keyword},
      {"Type", Ok, P::Keyword},
      {"Protocol", Ok, P::Keyword},
      {"Any", Ok, P::Keyword},
      {"_", Ok, P::Keyword},
      {"get", Ok, Ok},  // Swift keeps it only inside accessors
      {"open", Ok, Ok},  // and these in front of a declaration or parameter
      {"borrowing", Ok, Ok},
      {"await", Ok, Ok},
      {"YES", P::Macro, Ok},
      {"bool", P::Macro, Ok},
      {"true", P::Macro, P::Keyword},
      {"nil", P::Macro, P::Keyword},
      {"errno", P::Macro, Ok},
      {"linux", P::Macro, Ok},
      {"description", P::NSObjectMember, P::NSObjectMember},
      {"debugDescription", P::NSObjectMember, P::NSObjectMember},
      {"hash", P::NSObjectMember, P::NSObjectMember},
      {"hashValue", Ok, P::NSObjectMember},
      {"superclass", P::NSObjectMember, P::NSObjectMember},
      {"zone", P::NSObjectMember, Ok},
      {"self", P::NSObjectMember, P::Keyword},
      {"descriptions", Ok, Ok},
      {"Description", Ok, Ok},
      // ARC's families bite on whole camel-case words only.
      {"newValue", P::OwnershipRule, Ok},
      {"new", P::OwnershipRule, Ok},
      {"new_id", P::OwnershipRule, Ok},
      {"new2", P::OwnershipRule, Ok},
      {"_newValue", P::OwnershipRule, Ok},
      {"copy", P::OwnershipRule, P::NSObjectMember},
      {"copyURL", P::OwnershipRule, Ok},
      {"mutableCopyItems", P::OwnershipRule, Ok},
      {"allocSize", P::OwnershipRule, Ok},
      {"initUser", P::OwnershipRule, Ok},
      {"init", P::OwnershipRule, P::Keyword},
      {"copyright", Ok, Ok},
      {"newsletter", Ok, Ok},
      {"initial", Ok, Ok},
      {"initialize", Ok, Ok},
      {"allocation", Ok, Ok},
      {"mutableCopying", Ok, Ok},
      {"News", Ok, Ok},
      {"renew", Ok, Ok},
      // The headers' macros beyond the table above, by the SDK's tables; a
      // function-like macro and a declaration do not replace a property.
      {"static_assert", P::Macro, Ok},
      {"EOF", P::Macro, Ok},
      {"assert", Ok, Ok},
      {"static_asserts", Ok, Ok},
      {"Category", Ok, Ok},
      {"Data", Ok, Ok},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(propertyProblem(ObjC, c.name), c.objc) << "Objective-C: \"" << c.name << "\"";
    EXPECT_EQ(propertyProblem(Swift, c.name), c.swift) << "Swift: \"" << c.name << "\"";
  }
}

TEST(Namer, OwnershipRuleOnlyForPropertiesHoldingObjects) {
  EXPECT_EQ(propertyProblem(ObjC, "newCount", false), Ok);
  EXPECT_EQ(propertyProblem(ObjC, "newCount", true), P::OwnershipRule);
  // An NSObject clash stays one whatever the type.
  EXPECT_EQ(propertyProblem(ObjC, "copy", false), P::NSObjectMember);
}

TEST(Namer, EveryTableWordIsRefused) {
  const Namer objc(ObjC), swift(Swift);
  for (auto word : names::kCKeywords) EXPECT_TRUE(objc.checkPropertyName(word, false)) << word;
  for (auto word : names::kObjcMacros) EXPECT_TRUE(objc.checkPropertyName(word, false)) << word;
  for (auto word : names::kNSObjectMembers) EXPECT_TRUE(objc.checkPropertyName(word, false)) << word;
  for (auto word : names::kSwiftKeywords) EXPECT_TRUE(swift.checkPropertyName(word, false)) << word;
  for (auto word : names::kSwiftUnescapable) EXPECT_TRUE(swift.checkPropertyName(word, false)) << word;
  for (auto word : names::kSwiftNSObjectMembers) EXPECT_TRUE(swift.checkPropertyName(word, false)) << word;
  for (auto word : names::kObjcUsedNames) EXPECT_TRUE(objc.checkClassName(word)) << word;
  for (auto word : names::kSwiftUsedNames) EXPECT_TRUE(swift.checkClassName(word)) << word;
}

// A table word with one letter more is no table word: the lookup compares
// whole words, not what the packed tables hold next to them.
TEST(Namer, TableWordsWithALetterMoreAreAccepted) {
  const Namer objc(ObjC), swift(Swift);
  const auto longer = [](std::string_view word) { return std::string(word) + "Q"; };
  for (auto word : names::kCKeywords) {
    if (word[0] != '_') {
      EXPECT_FALSE(objc.checkPropertyName(longer(word), false)) << word;
    }
  }
  for (auto word : names::kObjcMacros) EXPECT_FALSE(objc.checkPropertyName(longer(word), false)) << word;
  for (auto word : names::kSwiftKeywords) {
    if (word[0] != '_' && word[0] != '#') {
      EXPECT_FALSE(swift.checkPropertyName(longer(word), false)) << word;
    }
  }
}

TEST(Namer, ClassNames) {
  const Namer objc(ObjC), swift(Swift);
  EXPECT_FALSE(objc.checkClassName("XYUser"));
  EXPECT_FALSE(objc.checkClassName("XY1Data"));
  EXPECT_EQ(objc.checkClassName("1Data")->problem, P::BadFirst);
  EXPECT_EQ(objc.checkClassName("Anaconda-Cloud")->problem, P::BadCharacter);
  EXPECT_EQ(objc.checkClassName("NSObject")->problem, P::UsedName);
  EXPECT_EQ(swift.checkClassName("String")->problem, P::UsedName);
  EXPECT_EQ(swift.checkClassName("Self")->problem, P::Keyword);
  EXPECT_EQ(swift.checkClassName("Type")->problem, P::Keyword);
  // Class names are never NSObject's members: a class "Description" is fine.
  EXPECT_FALSE(objc.checkClassName("Description"));
  EXPECT_FALSE(swift.checkClassName("Description"));
  EXPECT_EQ(objc.checkClassName("")->problem, P::Empty);
}

// A class may hide a type of the SDK in Swift (Data, Result, Image) and
// may not redeclare one in Objective-C (Category); a type the generated
// code uses is told as that, whose warning is older.
TEST(Namer, ClassNamesOfTheSdk) {
  struct Case {
    std::string_view name;
    std::optional<NameProblem> objc, swift, codable;
  };
  constexpr auto Codable = NameLanguage::SwiftCodable;
  const Case cases[] = {
      {"Data", Ok, P::SdkName, P::SdkName},
      {"Result", Ok, P::SdkName, P::SdkName},
      {"Image", Ok, P::SdkName, P::SdkName},
      {"Date", Ok, P::SdkName, P::SdkName},
      {"Category", P::SdkName, Ok, Ok},
      {"Method", P::SdkName, Ok, Ok},
      {"Size", P::SdkName, Ok, Ok},  // Apple's MacTypes.h
      {"NSData", P::SdkName, P::SdkName, P::SdkName},  // swift-corelibs-foundation declares NS types
      {"NSString", P::UsedName, P::SdkName, P::SdkName},
      {"String", Ok, P::UsedName, P::UsedName},
      {"Double", Ok, P::SdkName, P::UsedName},
      // An Objective-C protocol lives apart from classes; a Swift one does not.
      {"NSCopying", Ok, P::SdkName, P::SdkName},
      // Near misses.
      {"Datum", Ok, Ok, Ok},
      {"DataModel", Ok, Ok, Ok},
      {"RootData", Ok, Ok, Ok},
      {"Images", Ok, Ok, Ok},
      {"Categories", Ok, Ok, Ok},
      {"XYCategory", Ok, Ok, Ok},
  };
  const auto problem = [](NameLanguage language, std::string_view name) {
    const auto issue = Namer(language).checkClassName(name);
    return issue ? std::optional(issue->problem) : std::nullopt;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(problem(ObjC, c.name), c.objc) << "Objective-C: " << c.name;
    EXPECT_EQ(problem(Swift, c.name), c.swift) << "Swift: " << c.name;
    EXPECT_EQ(problem(Codable, c.name), c.codable) << "Codable: " << c.name;
  }
  const auto issue = Namer(Swift).checkClassName("Data");
  ASSERT_TRUE(issue && issue->sdk);
  EXPECT_EQ(issue->sdk->language, Swift);
  EXPECT_EQ(issue->sdk->found.owner, SdkOwner::Foundation);
}

TEST(Namer, UsablePropertyNames) {
  struct Case {
    std::string_view name;
    DeclaredName objc, swift;
  };
  const Case cases[] = {
      {"name", {"name", "name"}, {"name", "name"}},
      {"@type", {"type", "type"}, {"type", "type"}},
      {"+1", {"_1", "_1"}, {"_1", "_1"}},
      {"200", {"_200", "_200"}, {"_200", "_200"}},
      {"anaconda-cloud", {"anacondaCloud", "anacondaCloud"}, {"anacondaCloud", "anacondaCloud"}},
      {"first name", {"firstName", "firstName"}, {"firstName", "firstName"}},
      {"a--b", {"aB", "aB"}, {"aB", "aB"}},
      {"", {"unnamed", "unnamed"}, {"unnamed", "unnamed"}},
      {"@@", {"unnamed", "unnamed"}, {"unnamed", "unnamed"}},
      // A derived name keeps only what both compilers take: swiftc takes
      // a circled digit and a zero-width space, clang does not.
      {"\u2460", {"unnamed", "unnamed"}, {"unnamed", "unnamed"}},
      {"a\u200Bb", {"aB", "aB"}, {"aB", "aB"}},
      {"a\uFFFDb", {"aB", "aB"}, {"aB", "aB"}},
      {"\u00A0", {"unnamed", "unnamed"}, {"unnamed", "unnamed"}},
      {"\u0301x", {"x", "x"}, {"x", "x"}},
      {"default", {"default_", "default_"}, {"`default`", "default"}},
      {"class", {"class_", "class_"}, {"`class`", "class"}},
      {"Type", {"Type", "Type"}, {"Type_", "Type_"}},
      {"self", {"self_", "self_"}, {"self_", "self_"}},
      {"description", {"description_", "description_"}, {"description_", "description_"}},
      {"YES", {"YES_", "YES_"}, {"YES", "YES"}},
      {"newValue", {"theNewValue", "theNewValue"}, {"newValue", "newValue"}},
      {"copy", {"theCopy", "theCopy"}, {"copy_", "copy_"}},
      {"init", {"theInit", "theInit"}, {"init_", "init_"}},
      {"new-value", {"theNewValue", "theNewValue"}, {"newValue", "newValue"}},
      {"é-ü", {"éÜ", "éÜ"}, {"éÜ", "éÜ"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Namer(ObjC).usablePropertyName(c.name, true), c.objc) << "Objective-C: \"" << c.name << "\"";
    EXPECT_EQ(Namer(Swift).usablePropertyName(c.name, true), c.swift) << "Swift: \"" << c.name << "\"";
  }
  // Whatever comes out is usable.
  for (const Case& c : cases) {
    EXPECT_FALSE(Namer(ObjC).checkPropertyName(c.objc.bare, true)) << c.objc.bare;
    EXPECT_FALSE(Namer(Swift).checkPropertyName(c.swift.bare, true) && c.swift.text == c.swift.bare)
        << c.swift.text;
  }
}

TEST(Namer, UsableClassNamesKeepTheBuildersShape) {
  struct Case {
    std::string_view prefix;
    std::uint64_t number;
    std::string_view cap;
    std::string_view expected;
  };
  const Case cases[] = {
      {"XY", 0, "Data", "XYData"},
      {"XY", 2, "Data", "XY2Data"},  // the counter where the builder puts it
      {"", 0, "Data", "Data"},
      {"", 1, "Data", "Data1"},  // never first with an empty prefix
      {"", 1, "Item2", "Item2_1"},
      {"", 0, "200", "_200"},
      {"", 3, "200", "_200_3"},
      {"", 0, "Anaconda-Cloud", "AnacondaCloud"},
      {"", 0, "@Type", "Type"},
      {"X-", 0, "Data", "XData"},
      {"", 0, "", "Unnamed"},
      {"", 2, "", "Unnamed2"},
      {"XY", 1, "", "XY1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Namer(ObjC).usableClassName(c.prefix, c.number, c.cap), c.expected)
        << '"' << c.prefix << "\" " << c.number << " \"" << c.cap << '"';
  }
  EXPECT_EQ(Namer(ObjC).usableClassName("NS", 0, "Object"), "NSObject_");
  EXPECT_EQ(Namer(Swift).usableClassName("", 0, "String"), "String_");
  EXPECT_EQ(Namer(Swift).usableClassName("", 0, "Self"), "Self_");
}

// Idiomatic names: a word where the others get a "_", and "value" in
// front of a digit.
TEST(Namer, IdiomaticPropertyNames) {
  struct Case {
    std::string_view name, word;
    std::string_view objc, swift;
  };
  const Case cases[] = {
      {"self", "Link", "selfLink", "selfLink"},
      {"self", "Text", "selfText", "selfText"},
      {"description", "Text", "descriptionText", "descriptionText"},
      {"hash", "Text", "hashText", "hashText"},
      {"default", "Value", "defaultValue", "`default`"},  // backticks wherever Swift takes them
      {"class", "Text", "classText", "`class`"},
      {"super", "Value", "super", "superValue"},
      {"init", "Object", "theInit", "initObject"},  // ARC's family first in Objective-C
      {"YES", "Value", "YESValue", "YES"},
      {"static_assert", "Value", "static_assertValue", "static_assert"},
      {"48x48", "Link", "value48x48", "value48x48"},
      {"200", "Value", "value200", "value200"},
      {"2nd", "Text", "value2nd", "value2nd"},
      // Near misses, usable as they are.
      {"selfie", "Text", "selfie", "selfie"},
      {"descriptions", "Text", "descriptions", "descriptions"},
      {"x48", "Value", "x48", "x48"},
      {"value", "Value", "value", "value"},
  };
  const Options idiomatic{Option::IdiomaticNames};
  for (const Case& c : cases) {
    EXPECT_EQ(Namer(ObjC, idiomatic).usablePropertyName(c.name, true, c.word).text, c.objc) << c.name;
    EXPECT_EQ(Namer(Swift, idiomatic).usablePropertyName(c.name, true, c.word).text, c.swift) << c.name;
  }
  // The valid-names mode keeps its "_".
  EXPECT_EQ(Namer(Swift).usablePropertyName("self", true, "Link").text, "self_");
  EXPECT_EQ(Namer(ObjC).usablePropertyName("48x48", true, "Link").text, "_48x48");
}

// A class name that hides a type takes its parent's name in front, or a
// word after it without a parent; with idiomatic names so does a keyword,
// a type the code uses and a digit first.
TEST(Namer, ClassNamesThatWouldHideATypeTakeTheirParentsName) {
  const Options idiomatic{Option::IdiomaticNames};
  struct Case {
    NameLanguage language;
    bool idiomatic;
    std::string_view name, instead, expected;
  };
  const Case cases[] = {
      {Swift, false, "Data", "RedditData", "RedditData"},
      {Swift, false, "Data", "", "DataModel"},
      {ObjC, false, "Data", "RedditData", "Data"},
      {ObjC, false, "Category", "BlogCategory", "BlogCategory"},
      {ObjC, false, "Category", "", "CategoryModel"},
      {Swift, false, "Datum", "RedditDatum", "Datum"},
      // The valid-names mode keeps its "_" for the rest.
      {Swift, false, "String", "RootString", "String_"},
      {Swift, false, "Type", "RootType", "Type_"},
      {ObjC, false, "2nd", "Root2nd", "_2nd"},
      // Idiomatic names.
      {Swift, true, "String", "RootString", "RootString"},
      {Swift, true, "Type", "RootType", "RootType"},
      {Swift, true, "Self", "", "SelfModel"},
      {ObjC, true, "NSObject", "RootNSObject", "RootNSObject"},
      {ObjC, true, "2nd", "Root2nd", "Root2nd"},
      {ObjC, true, "2nd", "", "Model2nd"},
      {Swift, true, "Type2", "RootType2", "Type2"},
  };
  for (const Case& c : cases) {
    const Namer namer(c.language, c.idiomatic ? idiomatic : Options{});
    EXPECT_EQ(namer.usableClassName(c.name, c.instead), c.expected) << c.name << " / " << c.instead;
  }
  // The builder's pieces: a counter makes Data usable.
  EXPECT_EQ(Namer(Swift).usableClassName("", 0, "Data", "RootData"), "RootData");
  EXPECT_EQ(Namer(Swift).usableClassName("", 1, "Data", "RootData"), "Data1");
  EXPECT_EQ(Namer(Swift).usableClassName("XY", 0, "Data", "XYRootData"), "XYData");
  EXPECT_EQ(Namer(ObjC).usableClassName("NS", 0, "Data", "NSRootData"), "NSRootData");
}

// Clang gives a synthesized property the instance variable "_" and its
// name, and will not synthesize a later property of that name.
TEST(Namer, InstanceVariablesOfObjectiveCProperties) {
  EXPECT_TRUE(Namer(ObjC).isIvarOf("__", "_"));
  EXPECT_TRUE(Namer(ObjC).isIvarOf("_a", "a"));
  EXPECT_TRUE(Namer(ObjC).isIvarOf("_id", "id"));
  EXPECT_FALSE(Namer(ObjC).isIvarOf("a", "_a"));  // the other way round, both synthesize
  EXPECT_FALSE(Namer(ObjC).isIvarOf("_A", "a"));
  EXPECT_FALSE(Namer(ObjC).isIvarOf("__a", "a"));
  EXPECT_FALSE(Namer(ObjC).isIvarOf("_", ""));
  EXPECT_FALSE(Namer(Swift).isIvarOf("__", "_"));
}

TEST(Namer, SetterClashesOnlyInObjectiveC) {
  EXPECT_EQ(Namer(ObjC).clashKey("type"), Namer(ObjC).clashKey("Type"));
  EXPECT_NE(Namer(Swift).clashKey("type"), Namer(Swift).clashKey("Type"));
  EXPECT_NE(Namer(ObjC).clashKey("é"), Namer(ObjC).clashKey("É"));  // clang upper-cases ASCII only
}

}  // namespace
}  // namespace qm
