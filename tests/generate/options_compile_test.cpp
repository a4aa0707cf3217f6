// SPDX-License-Identifier: GPL-3.0-or-later
// The output made with the options on, through the real checks: clang with
// GNUstep under -Wall -Werror for Objective-C, swiftc for both Swift
// styles (the Codable one always reading every element, as it does). The
// document holds what the options change: arrays whose elements differ,
// arrays of arrays, kinds that clash, shapes met twice, plural and
// snake_case keys, and keys that would not compile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

struct Combination {
  const char* name;
  Options options;
};

Options options(bool allElements, bool merge, bool idiomatic, bool valid) {
  Options o;
  o.set(Option::AllElements, allElements);
  o.set(Option::MergeClasses, merge);
  o.set(Option::IdiomaticNames, idiomatic);
  o.set(Option::ValidNames, valid);
  return o;
}

const Combination kCombinations[] = {
    {"AllElementsValidNames", options(true, false, false, true)},
    {"AllElementsMergeValidNames", options(true, true, false, true)},
    {"AllThree", options(true, true, true, false)},
    {"IdiomaticNamesAlone", options(false, false, true, false)},
};

class OptionsCompile : public ::testing::TestWithParam<Combination> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-options-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const auto parsed = parseJson(kDocument, GetParam().options);
    const auto* document = std::get_if<JsonDocument>(&parsed);
    ASSERT_TRUE(document);
    ASSERT_TRUE(buildModels(fileMap_, document->root(), "shop", "QM", GetParam().options));
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return " '" + path.string() + "'";
  }

  ClassRegistry fileMap_;
  fs::path dir_;
};

TEST_P(OptionsCompile, ObjectiveCCompiles) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  const Options& o = GetParam().options;
  const ValidNames names(fileMap_, NameLanguage::ObjectiveC, o);
  std::string command(kObjcCheckCommand);
  for (const ClassModel& m : fileMap_) {
    const std::string name = names.of(m).className;
    write(name + ".h", ObjcWriter::headerFile(m, ClassNames(names, m), o));
    command += write(name + ".m", ObjcWriter::implementationFile(m, ClassNames(names, m)));
  }
  const Outcome outcome = runShell(command);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

TEST_P(OptionsCompile, SwiftTypeChecks) {
  Options o = GetParam().options;
  testing::SwiftModules swift;
  const ValidNames names(fileMap_, NameLanguage::Swift, o);
  for (const ClassModel& m : fileMap_)
    swift.add("HandyJSONModels", "C" + std::to_string(swift.count("HandyJSONModels")) + ".swift",
              HandyJsonWriter::classFile(m, ClassNames(names, m), o));
  swift.add("HandyJSONModels", "Imports.swift", testing::kHandyJsonImports);

  o.set(Option::AllElements, true);
  o.set(Option::ValidNames, true);
  const auto parsed = parseJson(kDocument, o);
  ClassRegistry codable;
  ASSERT_TRUE(buildModels(codable, std::get<JsonDocument>(parsed).root(), "shop", "QM", o));
  const CodableWriter run(testing::styleOf("codable"), codable, o);
  for (const ClassModel& m : codable)
    swift.add("CodableModels", "C" + std::to_string(swift.count("CodableModels")) + ".swift", run.classFile(m));
  ASSERT_TRUE(run.needsJsonValue());
  swift.add("CodableModels", "JSONValue.swift", run.jsonValueFile());

  const Outcome outcome = swift.typecheck();
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  for (const std::string_view module : {"HandyJSONModels", "CodableModels"})
    EXPECT_EQ(swift.module(module).status, 0) << module << "\n" << swift.module(module).log;
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsCompile, ::testing::ValuesIn(kCombinations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
