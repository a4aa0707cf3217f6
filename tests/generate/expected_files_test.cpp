// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generate/objc_util.h"
#include "generate/swift_util.h"
#include "generate/valid_names.h"
#include "model/file_map.h"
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
  const FileMap user = testing::buildModels(kUserJson, "XY", "user");
  const FileMap demo = testing::buildModels(R"({"id": 7, "tags": ["a"]})", "", "demo");
  const FileMap empty = testing::buildModels("{}", "", "empty");
  ASSERT_TRUE(user.find("XYUser") && demo.find("Demo") && empty.find("Empty"));

  struct Case {
    const char* file;
    std::function<std::string()> generate;
  };
  const Case cases[] = {
      {"XYUser.h", [&] { return ObjcUtil::makeHeaderFile(*user.find("XYUser")); }},
      {"XYUser.m", [&] { return ObjcUtil::makeImplementationFile(*user.find("XYUser")); }},
      {"Demo.swift", [&] { return SwiftUtil::makeSwiftFile(*demo.find("Demo")); }},
      {"Empty.h", [&] { return ObjcUtil::makeHeaderFile(*empty.find("Empty")); }},
      {"Empty.m", [&] { return ObjcUtil::makeImplementationFile(*empty.find("Empty")); }},
      {"Empty.swift", [&] { return SwiftUtil::makeSwiftFile(*empty.find("Empty")); }},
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
  ModelOptions options;
  options.allElements = options.mergeClasses = options.idiomaticNames = true;
  const auto parsed = parseJson(json, options);
  FileMap fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "shop", "QM", options));
  const ValidNames objc(fileMap, NameLanguage::ObjectiveC, "QM", options);
  const ValidNames swift(fileMap, NameLanguage::Swift, "QM", options);
  ASSERT_EQ(fileMap.size(), 3u);
  const FileModel& shop = fileMap.front();
  const FileModel& item = *std::next(fileMap.begin());
  struct Case {
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {"options/QMShop.h", ObjcUtil::makeHeaderFile(shop, &objc, options)},
      {"options/QMShop.m", ObjcUtil::makeImplementationFile(shop, &objc, options)},
      {"options/QMShop.swift", SwiftUtil::makeSwiftFile(shop, &swift, options)},
      {"options/QMLineItem.h", ObjcUtil::makeHeaderFile(item, &objc, options)},
      {"options/QMLineItem.swift", SwiftUtil::makeSwiftFile(item, &swift, options)},
  };
  for (const auto& c : cases) {
    const std::string expected = readExpected(c.file);
    ASSERT_FALSE(expected.empty()) << c.file << " is missing";
    EXPECT_EQ(c.text, expected) << c.file;
  }
}

}  // namespace
}  // namespace qm
