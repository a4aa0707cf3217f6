// SPDX-License-Identifier: GPL-3.0-or-later
// What the declaration options write in each style: the author's banner,
// let, public, the conformances and Objective-C's nullability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/generate/fixtures.h"

namespace qm {
namespace {

// The text of `file` of a run of `json` in the style `style`.
std::string fileOf(std::string_view json, std::string_view style, const Options& chosen, std::string_view file,
                   const Authorship& authorship = {}) {
  // The parser, the model builder and styleFiles all get the same adjusted options. styleFiles
  // passes them through optionsFor once more.
  const Options options = optionsFor(testing::styleOf(style), chosen);
  // Kept in a local because the build below reads the document's root from it. If the parse fails,
  // std::get throws and the test fails with that exception, not with one of the returned notes.
  const auto parsed = parseJson(json, options);
  ClassRegistry registry;
  // Root name user and prefix XY are why the rows ask for XYUser files.
  if (!buildModels(registry, std::get<JsonDocument>(parsed).root(), "user", "XY", options)) return "unusable";
  for (const auto& [name, text] : testing::styleFiles(style, registry, options, authorship))
    if (name == file) return text;
  // Both notes come back as ordinary text, so a piece in holds is not found and the note is
  // printed with the failure. A piece in lacks would pass against a note, which is why each row
  // has at least one piece in holds.
  return "no file " + std::string(file);
}

// One key for each case the rows need: a string, an integer, an object that becomes XYProfile, and
// an array of mixed values that makes Codable write XYJSONValue. It has no id key, and the
// Identifiable row depends on that.
constexpr std::string_view kUser = R"({"name": "ann", "count": 3, "profile": {"nick": "a"}, "mixed": [1, "a"]})";
// A fixed date keeps the banner the same on any day. The one-digit month and day show the padding:
// 2026, 1, 5 is written 2026/01/05.
const Authorship kAnn{"Ann", {2026, 1, 5}};

TEST(Declarations, EachOptionsTextInEachStyle) {
  struct Row {
    const char* label;
    std::string_view style;
    // The options beyond the style's own, so {} leaves the style as it is.
    Options options;
    Authorship authorship;
    std::string_view file;
    // Each piece may stand anywhere in the text, and the order of the pieces is not checked. Line
    // breaks and indentation inside a piece must match exactly.
    std::vector<std::string_view> holds;
    // The default lets a row leave this list out.
    std::vector<std::string_view> lacks = {};
  };
  // The name kivo stands in the banner of the expected files generated without an author, so the
  // rows with a banner check that it is gone. In the row with line breaks in the author, both the
  // newline and U+2028 become spaces. Otherwise var x = 1 would start a line of its own, outside
  // the comment, and be read as Swift code.
  const Row rows[] = {
      {"the author's banner, naming the header", "objc", {}, kAnn, "XYUser.h",
       {"//\n// XYUser.h\n// Quillmorph\n//\n// Created by Ann on 2026/01/05.\n"
        "// Copyright © 2026 Ann. All rights reserved.\n//\n\n#import <Foundation/Foundation.h>\n"},
       {"kivo"}},
      {"the author's banner, naming the implementation", "objc", {}, kAnn, "XYUser.m",
       {"//\n// XYUser.m\n// Quillmorph\n//\n// Created by Ann on 2026/01/05.\n"}, {"kivo"}},
      {"the author's banner in HandyJSON's style", "swift", {}, kAnn, "XYUser.swift",
       {"//\n// XYUser.swift\n// Quillmorph\n//\n// Created by Ann on 2026/01/05.\n//\n\nimport UIKit\n"}, {"kivo"}},
      {"Codable names no one without an author", "codable", {}, {}, "XYUser.swift",
       {"//\n// XYUser.swift\n// Quillmorph\n//\n\nimport Foundation\n", "}\n"}, {"kivo", "Created"}},
      {"Codable with the author", "codable", {}, kAnn, "XYJSONValue.swift",
       {"//\n// XYJSONValue.swift\n// Quillmorph\n//\n// Created by Ann on 2026/01/05.\n//\n\n"}},
      {"an author on one line whatever it holds", "swift", {}, {"Ann\nvar x = 1\u2028Lee", {2026, 1, 5}},
       "XYUser.swift", {"// Created by Ann var x = 1 Lee on 2026/01/05.\n"}, {"\nvar x"}},
      {"let in Codable", "codable", {Option::Let}, {}, "XYUser.swift", {"    let name: String?\n"}, {"var name"}},
      {"HandyJSON keeps var", "swift", {Option::Let}, {}, "XYUser.swift", {"    var name : String?\n"}},
      {"public in Codable", "codable", {Option::Public}, {}, "XYUser.swift",
       {"public struct XYUser: Codable {\n", "    public var name: String?\n",
        "\n    public init(name: String? = nil, count: Int? = nil, profile: XYProfile? = nil, mixed: [XYJSONValue]? = "
        "nil) {\n        self.name = name\n        self.count = count\n"}},
      {"public in Codable's JSONValue", "codable", {Option::Public}, {}, "XYJSONValue.swift",
       {"public enum XYJSONValue: Codable {\n", "    public init(from decoder: Decoder) throws {\n",
        "    public func encode(to encoder: Encoder) throws {\n"}},
      {"public in HandyJSON", "swift", {Option::Public}, {}, "XYUser.swift",
       {"public class XYUser: NSObject, HandyJSON {\n", "    public var name : String?\n",
        "    public required override init() {\n"}},
      {"conformances in Codable", "codable", {Option::Equatable, Option::Hashable, Option::Sendable}, {},
       "XYProfile.swift", {"struct XYProfile: Codable, Equatable, Hashable, Sendable {\n"}},
      {"conformances in JSONValue", "codable", {Option::Hashable, Option::Sendable}, {}, "XYJSONValue.swift",
       {"enum XYJSONValue: Codable, Hashable, Sendable {\n"}},
      {"Identifiable only with an id", "codable", {Option::Identifiable}, {}, "XYUser.swift",
       {"struct XYUser: Codable {\n"}, {"Identifiable"}},
      {"HandyJSON's NSObject classes are Equatable and Hashable already", "swift",
       {Option::Equatable, Option::Hashable, Option::Sendable}, {}, "XYUser.swift",
       {"class XYUser: NSObject, HandyJSON {\n"}, {"Sendable", "Equatable"}},
      {"nullability in Objective-C", "objc", {Option::Nullability}, {}, "XYUser.h",
       {"NS_ASSUME_NONNULL_BEGIN\n\n@interface", "@property (copy, nonatomic, nullable) NSString *name;\n",
        "@property (assign, nonatomic) NSInteger count;\n", "@end\n\nNS_ASSUME_NONNULL_END"}},
      {"nullability with presence counted", "objc", {Option::Required}, {}, "XYUser.h",
       {"@property (copy, nonatomic) NSString *name;\n", "@property (assign, nonatomic) NSInteger count;\n",
        "NS_ASSUME_NONNULL_END"}},
  };
  for (const Row& row : rows) {
    const std::string text = fileOf(kUser, row.style, row.options, row.file, row.authorship);
    // EXPECT, not ASSERT, so that one failing row does not hide the rows after it.
    for (const std::string_view piece : row.holds) EXPECT_NE(text.find(piece), std::string::npos) << row.label << "\n" << text;
    for (const std::string_view piece : row.lacks) EXPECT_EQ(text.find(piece), std::string::npos) << row.label << "\n" << text;
  }
  // A number that may be missing is an object where nullability is known.
  const std::string partly = fileOf(R"([{"count": 1}, {}])", "objc", {Option::Required}, "XYUser.h");
  // Only the first of the two objects has count, and an NSInteger cannot be nil, so the property
  // becomes a nullable NSNumber. In the last row above, count is in the only object and stays an
  // NSInteger.
  EXPECT_NE(partly.find("@property (strong, nonatomic, nullable) NSNumber *count;\n"), std::string::npos) << partly;
}

// A class that holds itself writes its comparison and hash, and is
// Sendable with let properties only.
TEST(Declarations, AClassComparesAndHashesEveryProperty) {
  ClassRegistry registry;
  // The model is filled in through the reference into the registry, with no JSON involved. The
  // name is used as given, without a prefix.
  ClassModel& node = registry.insert("Node");
  // next has the type of the class it belongs to. A Swift struct cannot store itself, hence the
  // final class expected below.
  node.properties = {testing::prop("value", IntType{}), testing::prop("next", testing::model("Node"))};
  // Equatable is not asked for, yet == is expected: Hashable requires it, and Swift synthesizes
  // neither for a class. Let is not asked for either; the let properties come with Sendable.
  const Options options = optionsFor(testing::styleOf("codable"), {Option::Hashable, Option::Sendable});
  const testing::NamedFiles files = testing::styleFiles("codable", registry, options);
  // ASSERT, because files[0] is read next. With no mixed value in the model, no JSONValue file is
  // expected beside the class.
  ASSERT_EQ(files.size(), 1u);
  const std::string& text = files[0].second;
  for (const std::string_view piece :
       {"final class Node: Codable, Hashable, Sendable {\n    let value: Int?\n    let next: Node?\n",
        "\n    static func == (lhs: Node, rhs: Node) -> Bool {\n        lhs.value == rhs.value && lhs.next == rhs.next\n    }\n",
        "\n    func hash(into hasher: inout Hasher) {\n        hasher.combine(value)\n        hasher.combine(next)\n    }\n"})
    EXPECT_NE(text.find(piece), std::string::npos) << text;
}

}  // namespace
}  // namespace qm
