// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generate/objc_writer.h"
#include "generate/handyjson_writer.h"
#include "generate/valid_names.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/generate/fixtures.h"

namespace qm {
namespace {

using testing::readExpected;


// The sample document with prefix XY and root name user.
constexpr std::string_view kUserJson = R"({
  "id": 7,
  "profile": {"nick": "kivo"},
  "friends": [{"name": "ann"}, {"name": "bob", "age": 30}],
  "tags": ["swift", "objc"],
  "score": 9.5,
  "vip": true,
  "note": null,
  "user": {}
})";

TEST(ExpectedFiles, WholeTextsMatchByteForByte) {
  const ClassRegistry user = testing::buildModels(kUserJson, "XY", "user");
  const ClassRegistry demo = testing::buildModels(R"({"id": 7, "tags": ["a"]})", "", "demo");
  const ClassRegistry empty = testing::buildModels("{}", "", "empty");
  ASSERT_TRUE(user.find("XYUser") && demo.find("Demo") && empty.find("Empty"));

  struct Case {
    const char* file;
    std::function<std::string()> generate;
  };
  const Case cases[] = {
      {"XYUser.h", [&] { return ObjcWriter::headerFile(*user.find("XYUser")); }},
      {"XYUser.m", [&] { return ObjcWriter::implementationFile(*user.find("XYUser")); }},
      {"Demo.swift", [&] { return HandyJsonWriter::classFile(*demo.find("Demo")); }},
      {"Empty.h", [&] { return ObjcWriter::headerFile(*empty.find("Empty")); }},
      {"Empty.m", [&] { return ObjcWriter::implementationFile(*empty.find("Empty")); }},
      {"Empty.swift", [&] { return HandyJsonWriter::classFile(*empty.find("Empty")); }},
  };
  for (const auto& c : cases) {
    const std::string expected = readExpected(c.file);
    ASSERT_FALSE(expected.empty()) << c.file << " is missing";
    EXPECT_EQ(c.generate(), expected) << c.file;
  }
}

// The three options on: every element read, classes of one shape merged
// (owner and author), idiomatic names, and arrays typed by their elements.
TEST(ExpectedFiles, WithTheOptionsOn) {
  constexpr std::string_view json = R"({"id": 1, "line_items": [{"unit_price": 9.5, "qty": 1}, {"unit_price": 10, "note": "gift"}],
  "grid": [[1.5, 2], [3]], "tags": ["a"], "owner": {"login": "a"}, "author": {"login": "b"}, "status": [1, "x"]})";
  Options options;
  options = Options{Option::AllElements, Option::MergeClasses, Option::IdiomaticNames};
  const auto parsed = parseJson(json, options);
  ClassRegistry fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "shop", "QM", options));
  const ValidNames objc(fileMap, NameLanguage::ObjectiveC, options);
  const ValidNames swift(fileMap, NameLanguage::Swift, options);
  ASSERT_EQ(fileMap.size(), 3u);
  const ClassModel& shop = fileMap.front();
  const ClassModel& item = *std::next(fileMap.begin());
  struct Case {
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {"options/QMShop.h", ObjcWriter::headerFile(shop, ClassNames(objc, shop), options)},
      {"options/QMShop.m", ObjcWriter::implementationFile(shop, ClassNames(objc, shop))},
      {"options/QMShop.swift", HandyJsonWriter::classFile(shop, ClassNames(swift, shop), options)},
      {"options/QMLineItem.h", ObjcWriter::headerFile(item, ClassNames(objc, item), options)},
      {"options/QMLineItem.swift", HandyJsonWriter::classFile(item, ClassNames(swift, item), options)},
  };
  for (const auto& c : cases) {
    const std::string expected = readExpected(c.file);
    ASSERT_FALSE(expected.empty()) << c.file << " is missing";
    EXPECT_EQ(c.text, expected) << c.file;
  }
}

// Every option on, in every style, for one document: the types and the
// declarations the options make, and an author with a fixed date.
TEST(ExpectedFiles, WithEveryOptionOn) {
  const std::string json = readExpected("every_option/user.json");
  const Options options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required, Option::Nullability,
                        Option::IdiomaticNames, Option::MergeClasses, Option::Let, Option::Public,
                        Option::Equatable, Option::Hashable, Option::Sendable, Option::Identifiable};
  const Authorship authorship{"Ann Lee", {2026, 12, 25}};
  const std::pair<std::string_view, std::vector<std::string_view>> styles[] = {
      {"objc", {"XYUser.h", "XYUser.m", "XYIssue.h", "XYIssue.m"}},
      {"swift", {"XYUser.swift", "XYIssue.swift", "XYRFC3339DateTransform.swift"}},
      {"codable", {"XYUser.swift", "XYIssue.swift", "XYJSONValue.swift", "XYJSONCoders.swift"}},
  };
  for (const auto& [id, names] : styles) {
    const Options run = optionsFor(testing::styleOf(id), options);
    const auto parsed = parseJson(json, run);
    ClassRegistry registry;
    ASSERT_TRUE(buildModels(registry, std::get<JsonDocument>(parsed).root(), "user", "XY", run)) << id;
    const testing::NamedFiles files = testing::styleFiles(id, registry, run, authorship);
    ASSERT_EQ(files.size(), names.size()) << id;
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(files[i].first, names[i]) << id;
      const std::string path = "every_option/" + std::string(id) + "/" + files[i].first;
      const std::string expected = readExpected(path);
      ASSERT_FALSE(expected.empty()) << path << " is missing";
      EXPECT_EQ(files[i].second, expected) << path;
    }
  }
}

}  // namespace
}  // namespace qm
