// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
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

// Calls the writers directly, without an output style or options, so the banner is the one with
// kivo and no author.
TEST(ExpectedFiles, WholeTextsMatchByteForByte) {
  // The sample's own user key wants the name the root already has, so its class becomes XY1User,
  // as XYUser.h shows.
  const ClassRegistry user = testing::buildModels(kUserJson, "XY", "user");
  const ClassRegistry demo = testing::buildModels(R"({"id": 7, "tags": ["a"]})", "", "demo");
  const ClassRegistry empty = testing::buildModels("{}", "", "empty");
  // The generators below dereference what find returns, so a missing class has to stop the test
  // here.
  ASSERT_TRUE(user.find("XYUser") && demo.find("Demo") && empty.find("Empty"));

  struct Case {
    const char* file;
    // Runs only in the loop, after the expected file is known to exist. The lambdas capture the
    // registries by reference, so those must outlive the table.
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
    // readExpected gives an empty string for a file it cannot open, so this reports a missing file
    // by name instead of as a mismatch of the whole text.
    ASSERT_FALSE(expected.empty()) << c.file << " is missing";
    EXPECT_EQ(c.generate(), expected) << c.file;
  }
}

// The three options on: every element read, classes of one shape merged
// (owner and author), idiomatic names, and arrays typed by their elements.
TEST(ExpectedFiles, WithTheOptionsOn) {
  // The first line item has qty and the second has note, so QMLineItem holds both only if every
  // element is read. Its unit_price is 9.5 and then 10, which gives a double. In status, 1 and "x"
  // share no type, so that array stays a plain NSArray.
  constexpr std::string_view json = R"({"id": 1, "line_items": [{"unit_price": 9.5, "qty": 1}, {"unit_price": 10, "note": "gift"}],
  "grid": [[1.5, 2], [3]], "tags": ["a"], "owner": {"login": "a"}, "author": {"login": "b"}, "status": [1, "x"]})";
  Options options;
  options = Options{Option::AllElements, Option::MergeClasses, Option::IdiomaticNames};
  const auto parsed = parseJson(json, options);
  ClassRegistry fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "shop", "QM", options));
  // The names are worked out from the finished registry, once for each language, so this has to
  // follow buildModels. ClassNames then picks out those of one class.
  const ValidNames objc(fileMap, NameLanguage::ObjectiveC, options);
  const ValidNames swift(fileMap, NameLanguage::Swift, options);
  // The shop, the line item and one class shared by owner and author. A fourth class would mean
  // those two were not merged. The check also guards the access to the second class below.
  ASSERT_EQ(fileMap.size(), 3u);
  const ClassModel& shop = fileMap.front();
  const ClassModel& item = *std::next(fileMap.begin());
  struct Case {
    const char* file;
    std::string text;
  };
  // The texts are made as the table is built, unlike the deferred ones in the test above.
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
  // The names in the order styleFiles returns them: the classes first, root before nested, then
  // the files that belong to no single class, such as XYJSONValue.swift.
  const std::pair<std::string_view, std::vector<std::string_view>> styles[] = {
      {"objc", {"XYUser.h", "XYUser.m", "XYIssue.h", "XYIssue.m"}},
      {"swift", {"XYUser.swift", "XYIssue.swift", "XYRFC3339DateTransform.swift"}},
      {"codable", {"XYUser.swift", "XYIssue.swift", "XYJSONValue.swift", "XYJSONCoders.swift"}},
  };
  for (const auto& [id, names] : styles) {
    // The adjusted options differ by style and affect parsing and building too, so each style
    // starts again from the JSON text.
    const Options run = optionsFor(testing::styleOf(id), options);
    const auto parsed = parseJson(json, run);
    ClassRegistry registry;
    ASSERT_TRUE(buildModels(registry, std::get<JsonDocument>(parsed).root(), "user", "XY", run)) << id;
    const testing::NamedFiles files = testing::styleFiles(id, registry, run, authorship);
    // Must hold before the loop, which uses one index for both lists.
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

// The types that say what the values are, in each style, with the files of
// the run beside the classes: an enumeration, a date-time with an offset and
// one null once, a URL, a UUID under a renamed key, maps of numbers and of
// objects, a list of URLs, and properties always there beside those that are
// not.
TEST(ExpectedFiles, WithTheTypesOn) {
  // closed_at is null in issue 1, a date in issue 2 and absent from 3 and 4, so it is a nullable
  // date. votes has entries only in issue 1, and its empty objects elsewhere still fit a map of
  // numbers. The keys of releases are versions, so they become map keys, not properties.
  constexpr std::string_view json = R"({"repo": "tide", "issues": [
  {"number": 1, "state": "open", "opened_at": "2024-05-01T12:30:00Z", "url": "https://x.test/1",
   "id": "3fa85f64-5717-4562-b3fc-2c963f66afa6", "closed_at": null, "comments": 2, "votes": {"US": 3, "GB": 1}},
  {"number": 2, "state": "closed", "opened_at": "2024-05-02T08:00:00.250+02:00", "url": "https://x.test/2",
   "id": "3FA85F64-5717-4562-B3FC-2C963F66AFA7", "closed_at": "2024-05-03T00:00:00Z", "comments": 0, "votes": {}},
  {"number": 3, "state": "open", "opened_at": "2024-05-03T08:00:00Z", "url": "https://x.test/3",
   "id": "3fa85f64-5717-4562-b3fc-2c963f66afa8", "votes": {}},
  {"number": 4, "state": "open", "opened_at": "2024-05-04T08:00:00-05:00", "url": "https://x.test/4",
   "id": "3fa85f64-5717-4562-b3fc-2c963f66afa9", "comments": 5, "votes": {}}],
 "releases": {"1.0.0": {"tag": "v1.0.0", "assets": ["https://x.test/1.0.0.tgz"]},
              "1.0.1": {"tag": "v1.0.1", "assets": []}}})";
  // Nullability is not listed, yet the Objective-C headers carry its marks, because Required
  // brings them along.
  const Options options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required};
  for (const std::string style : {"objc", "swift", "codable"}) {
    const Options run = optionsFor(testing::styleOf(style), options);
    const auto parsed = parseJson(json, run);
    ClassRegistry fileMap;
    ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "repo", "QM", run)) << style;
    // Every file the run writes has its expected file, and no other is
    // expected.
    std::set<std::string> written, expected;
    // The directory is listed in no fixed order, so the names are compared as sets.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QM_EXPECTED_DIR) + "/types/" + style))
      expected.insert(entry.path().filename().string());
    // Takes options, not run, since styleFiles adds the style's own itself.
    for (const auto& [name, text] : testing::styleFiles(style, fileMap, options)) {
      written.insert(name);
      // A file with no expected counterpart is compared with an empty string and fails here.
      EXPECT_EQ(text, readExpected("types/" + style + "/" + name)) << style << "/" << name;
    }
    // Catches the opposite case, an expected file that the run no longer writes, which the loop
    // above cannot notice.
    EXPECT_EQ(written, expected) << style;
  }
}

}  // namespace
}  // namespace qm
