// SPDX-License-Identifier: GPL-3.0-or-later
// The output made with the options on, through the real checks: clang with
// GNUstep under -Wall -Werror for Objective-C, swiftc for both Swift
// styles (the Codable one always reading every element, as it does). The
// document holds what the options change: arrays whose elements differ,
// arrays of arrays, kinds that clash, shapes met twice, plural and
// snake_case keys, and keys that would not compile; and with the types
// that say what the values are, a document of their cases and real API
// responses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generate/codable_writer.h"
#include "generate/objc_writer.h"
#include "generate/handyjson_writer.h"
#include "generate/valid_names.h"
#include "model/json_reader.h"
#include "tests/generate/fixtures.h"
#include "model/model_builder.h"
#include "objc_check_command.h"
#include "tests/generate/run_shell.h"
#include "tests/generate/swift_compiler.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Runs each row of kCombinations through two tests that share one fixture. SetUp takes the row's
// JSON, parses it and builds the class registry, and makes a scratch folder that TearDown removes.
// The Objective-C test writes that registry out as files and compiles them in one shell command.
// The Swift test writes the same registry as HandyJSON classes, then parses the text a second time
// to build a separate registry for the Codable style, and type-checks both as modules of their
// own. A row passes when the compilers end with status 0.
constexpr std::string_view kDocument = R"({
  "id": 1, "created_at": "2024", "payment_intent": {"amount": 100, "currency": "usd"},
  "hourly": [{"dt": 1, "pop": 0}, {"dt": 2, "pop": 0.07, "rain": {"1h": 0.2}}],
  "features": [{"type": "Feature", "geometry": {"type": "Point", "coordinates": [-122.1, 37.4]},
                "properties": {"mag": 1.5, "felt": null}},
               {"type": "Feature", "geometry": {"type": "Polygon", "coordinates": [[[1.5, 2], [3, 4.25]]]},
                "properties": {"mag": 2, "felt": 3, "alert": "green"}}],
  "grid": [[1, 2], [3.5]], "labels": [["a"], []], "cells": [[{"x": 1}], [{"x": 2, "y": "b"}]],
  "flags": [true, false], "mixed": [1, "a", null], "value": [{"v": 1}, {"v": "s"}, {"v": {"deep": true}}],
  "author": {"login": "a", "id": 1}, "owner": {"login": "b", "id": 2},
  "issue": {"user": {"login": "c", "site_admin": false}, "labels": [{"name": "bug"}]},
  "categories": [{"name": "x"}], "addresses": [{"street": "s"}], "data": [{"k": 1}], "news": [{"k": "n"}],
  "default": 1, "description": "d", "new_value": "n", "anaconda-cloud": {"x": 1}, "200": {"ok": 1},
  "class": "c", "double": {"NSNumber": {}}, "": 1, "copy": [{"init": {}}]
})";

// What the options that type values read: date-times with a fraction and
// without, with an offset and in UTC; URLs, UUIDs; maps under versions,
// country codes and ids; enumerations, one inside an array and one of a
// map's values; presence, some keys missing once or null once; and names
// that clash with the enumerations' nested types.
constexpr std::string_view kTypesDocument = R"({
  "items": [
    {"id": 1, "state": "open", "kind": "BUG", "created_at": "2024-05-01T12:30:00Z", "url": "https://x.test/1",
     "guid": "3fa85f64-5717-4562-b3fc-2c963f66afa6", "tags": ["a", "b"], "links": ["https://x.test/a"],
     "seen": ["2024-05-01T12:30:00.125+02:00"], "regions": {"US": {"n": 1}, "GB": {"n": 2}}, "note": null,
     "State": {"s": 1}, "default": "in_progress"},
    {"id": 2, "state": "closed", "kind": "FEATURE", "created_at": "2024-05-02T00:00:00.5Z", "url": "https://x.test/2",
     "guid": "3FA85F64-5717-4562-B3FC-2C963F66AFA7", "tags": ["b", "a"], "links": [], "seen": [],
     "regions": {"FR": {"n": 3}}, "note": "n", "State": {"s": 2}, "default": "done"},
    {"id": 3, "state": "open", "kind": "BUG", "created_at": "2024-05-03T08:00:00-05:00", "url": "https://x.test/3",
     "guid": "3fa85f64-5717-4562-b3fc-2c963f66afa8", "tags": [], "links": [], "seen": [], "regions": {},
     "State": {"s": 3}, "default": "done"},
    {"id": 4, "state": "open", "kind": "BUG", "created_at": "2024-05-04T08:00:00Z", "url": "https://x.test/4",
     "guid": "3fa85f64-5717-4562-b3fc-2c963f66afa9", "tags": ["a"], "links": [], "seen": [], "regions": {},
     "State": {"s": 4}, "default": "in_progress"}
  ],
  "versions": {"1.0.0": {"name": "a", "time": "2024-01-01T00:00:00Z"}, "1.0.1": {"name": "b", "time": "2024-01-02T00:00:00Z"}},
  "by_id": {"cus_NffrFeUfNV2Hib": {"n": 1}, "cus_NffrFeUfNV2Hic": {"n": 2}},
  "counts": {"2024-05-01": 3, "2024-05-02": 4},
  "grid": {"1": {"2": "2024-05-01T12:30:00Z"}}
})";

// An author whose name would end a comment if it were written as given.
const Authorship kAuthorship{"Ann\nint broken = ;\u2028Lee", {2026, 12, 25}};

// One row of the table. A row that leaves out the document gets kDocument; a row that names a
// response passes {} in its place, which is an empty text and not the default, so SetUp has to
// look at the response first.
struct Combination {
  const char* name;
  Options options;
  std::string_view document = kDocument;
  // Or one of the API responses of tests/generate/responses/.
  const char* response = nullptr;
};

// Defined above kCombinations because the table copies both sets while it is initialized, and
// objects of one source file are initialized in the order they are defined.
const Options kTypes{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required, Option::ValidNames};
const Options kTypesIdiomatic{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required,
                              Option::IdiomaticNames, Option::MergeClasses};

// The switches go by position: options(true, false, false, true) turns on AllElements and
// ValidNames and sets the other two off.
Options options(bool allElements, bool merge, bool idiomatic, bool valid) {
  Options o;
  o.set(Option::AllElements, allElements);
  o.set(Option::MergeClasses, merge);
  o.set(Option::IdiomaticNames, idiomatic);
  o.set(Option::ValidNames, valid);
  return o;
}

// A row's name becomes the last part of its test's name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
const Combination kCombinations[] = {
    {"AllElementsValidNames", options(true, false, false, true)},
    {"AllElementsMergeValidNames", options(true, true, false, true)},
    {"AllThree", options(true, true, true, false)},
    {"IdiomaticNamesAlone", options(false, false, true, false)},
    {"Types", Options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required, Option::ValidNames},
     kTypesDocument},
    {"TypesIdiomaticMergedNullable",
     Options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required, Option::IdiomaticNames,
             Option::MergeClasses, Option::Nullability},
     kTypesDocument},
    {"TypesFirstElementsOnly", Options{Option::SpecificTypes, Option::Maps, Option::ValidNames, Option::Nullability},
     kTypesDocument},
    {"TypesOfTheFirstDocument",
     Options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required, Option::ValidNames}},
    // Every declaration option, with every type option, on both documents.
    {"DeclarationsOfTypes",
     Options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required, Option::ValidNames, Option::Let,
             Option::Public, Option::Equatable, Option::Hashable, Option::Sendable, Option::Identifiable,
             Option::Nullability},
     kTypesDocument},
    {"DeclarationsIdiomaticMerged",
     Options{Option::AllElements, Option::IdiomaticNames, Option::MergeClasses, Option::Public, Option::Equatable,
             Option::Hashable, Option::Sendable, Option::Identifiable, Option::Nullability}},
    {"VarPublicHashable", Options{Option::AllElements, Option::ValidNames, Option::Public, Option::Hashable}},
    {"GitHubIssues", kTypes, {}, "github_issues.json"},
    {"GitHubIssuesIdiomatic", kTypesIdiomatic, {}, "github_issues.json"},
    {"NpmPackage", kTypes, {}, "npm_package.json"},
    {"NpmPackageIdiomatic", kTypesIdiomatic, {}, "npm_package.json"},
    {"TmdbWatchProviders", kTypes, {}, "tmdb_watch_providers.json"},
    {"StripeCustomers", kTypesIdiomatic, {}, "stripe_customers.json"},
    {"NotionDatabaseQuery", kTypes, {}, "notion_database_query.json"},
    {"NotionDatabaseQueryNullable", Options{Option::SpecificTypes, Option::Maps, Option::ValidNames, Option::Nullability},
     {}, "notion_database_query.json"},
    {"GitHubIssuesDeclared",
     Options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required, Option::IdiomaticNames,
             Option::MergeClasses, Option::Let, Option::Public, Option::Equatable, Option::Hashable, Option::Sendable,
             Option::Identifiable},
     {}, "github_issues.json"},
};

// Keeps the text as well as the registry made from it, because SwiftTypeChecks has to parse it
// again under changed options. The folder path stays empty until the folder exists, which is what
// TearDown goes by.
class OptionsCompile : public ::testing::TestWithParam<Combination> {
 protected:
  // A failed ASSERT here leaves the method at once, and GoogleTest then skips the test body but
  // still calls TearDown. The folder comes first, so a failure further down still has it removed.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-options-XXXXXX").string();
    // mkdtemp overwrites the six X's in place with the name it picked, so it needs the string's
    // own writable buffer, and the path is worth keeping only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    if (GetParam().response) {
      std::ifstream in(std::string(QM_RESPONSES_DIR) + "/" + GetParam().response, std::ios::binary);
      document_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // A file that could not be opened reads as no characters and raises no error by itself, so
      // this check is what reports a missing response, by name.
      ASSERT_FALSE(document_.empty()) << GetParam().response;
    } else {
      document_ = GetParam().document;
    }
    // The pointer taken from this variant points into it, so the variant has to stay alive until
    // buildModels has returned.
    const auto parsed = parseJson(document_, GetParam().options);
    const auto* document = std::get_if<JsonDocument>(&parsed);
    // get_if gives null when the parse produced anything but a document; stopping here keeps the
    // next line from dereferencing it.
    ASSERT_TRUE(document);
    ASSERT_TRUE(buildModels(fileMap_, document->root(), "shop", "QM", GetParam().options));
  }
  void TearDown() override {
    // Skipped when SetUp could not make the folder, since there is then no path to remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Returns the path ready to be appended to a command: a leading space, then the path in single
  // quotes, so "Root.m" gives " '<folder>/Root.m'". Spaces in the path do no harm, but a single
  // quote in it would end the quoting early.
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before any compiler is started.
    std::ofstream(path, std::ios::binary) << text;
    return " '" + path.string() + "'";
  }

  std::string document_;
  ClassRegistry fileMap_;
  fs::path dir_;
};

// Every file of the run, the shared types and the hooks included.
TEST_P(OptionsCompile, ObjectiveCCompiles) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  std::string command(kObjcCheckCommand);
  // Headers are written but not named on the command; they reach the compiler through the #import
  // lines, which look first in the folder of the importing file. All the .m files go into one run.
  for (const auto& [name, text] : testing::styleFiles("objc", fileMap_, GetParam().options, kAuthorship)) {
    const std::string written = write(name, text);
    if (name.ends_with(".m")) command += written;
  }
  const Outcome outcome = runShell(command);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

TEST_P(OptionsCompile, SwiftTypeChecks) {
  // A copy, because the Codable half below replaces it with that style's own options.
  Options o = GetParam().options;
  testing::SwiftModules swift;
  // The number is read before the file is added, so the first file is C0.swift, the next C1.swift.
  // Counting gives 0 while the module's folder does not exist yet.
  for (const auto& [name, text] : testing::styleFiles("swift", fileMap_, o, kAuthorship))
    swift.add("HandyJSONModels", "C" + std::to_string(swift.count("HandyJSONModels")) + ".swift", text);
  // One exported import serves the whole module, so the generated classes need no import line for
  // HandyJSON themselves.
  swift.add("HandyJSONModels", "Imports.swift", testing::kHandyJsonImports);

  const OutputStyle& style = testing::styleOf("codable");
  // The registry from SetUp was built under the row's options and cannot serve here: Codable's may
  // read more elements and so give other types. The changed options go to the parse, the build and
  // the writer alike.
  o = optionsFor(style, o);
  const auto parsed = parseJson(document_, o);
  ClassRegistry codable;
  ASSERT_TRUE(buildModels(codable, std::get<JsonDocument>(parsed).root(), "shop", "QM", o));
  for (const auto& [name, text] : testing::styleFiles("codable", codable, o, kAuthorship))
    swift.add("CodableModels", "C" + std::to_string(swift.count("CodableModels")) + ".swift", text);

  // This status is the script's own and tells only whether it could do its work; what the compiler
  // said about each module is read afterwards, so both have to be checked.
  const Outcome outcome = swift.typecheck();
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  // EXPECT, so that an error in one module does not keep the other's log from being shown. A
  // module without a status file reads as -1 and fails too.
  for (const std::string_view module : {"HandyJSONModels", "CodableModels"})
    EXPECT_EQ(swift.module(module).status, 0) << module << "\n" << swift.module(module).log;
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsCompile, ::testing::ValuesIn(kCombinations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
