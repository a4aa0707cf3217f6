// SPDX-License-Identifier: GPL-3.0-or-later
// Read with every element, a document fits its classes: no key of any
// object is missing from its class, and no value contradicts its type but
// where the type is "any" with a warning. Checked against a tree of the
// document that Boost.JSON parses anew, on small documents and on the
// benchmark's api and Slack-like samples, under every option that shapes
// the classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/support/model_fit.h"

namespace qm {
namespace {

struct OptionSet {
  const char* name;
  Options options;
};

Options with(bool merge, bool strict) {
  Options options;
  options.set(Option::AllElements, true);
  options.set(Option::MergeClasses, merge);
  options.set(Option::StrictTypes, strict);
  return options;
}

const OptionSet kOptionSets[] = {
    {"all elements", with(false, false)},
    {"all elements, merged", with(true, false)},
    {"all elements, merged, strict", with(true, true)},
};

// The document read and built under `options`, checked as a strict decoder
// reads it when `strict` says so.
testing::FitReport fit(std::string_view json, const Options& options, bool strict) {
  const auto parsed = parseJson(json, options);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  ClassRegistry fileMap;
  if (!document || !buildModels(fileMap, document->root(), "Root", "", options)) {
    testing::FitReport unusable;
    unusable.problems.push_back("unusable");
    unusable.problemCount = 1;
    return unusable;
  }
  Options check = options;
  check.set(Option::StrictTypes, strict);
  return testing::checkFit(json, fileMap, check);
}

testing::FitReport fit(std::string_view json, const Options& options) {
  return fit(json, options, options.has(Option::StrictTypes));
}

using Problems = std::vector<std::string>;

TEST(ModelFit, SmallDocumentsFitTheirClasses) {
  const char* documents[] = {
      // later keys, and keys only in later elements, nested too
      R"({"hourly": [{"pop": 0}, {"pop": 0.07, "rain": {"1h": 0.2}}, {"rain": {"3h": 1}}]})",
      // null first, absent keys, empty arrays
      R"({"f": [{"felt": null, "cdi": null}, {"felt": 3, "cdi": 2.5, "alert": "green"}, {}], "e": []})",
      // kinds that clash, at the top and inside arrays
      R"({"a": [{"v": 1}, {"v": "1"}, {"v": [1, "x"]}, {"v": {"w": false}}], "b": [[1, true], [null]]})",
      // nested arrays of objects and of scalars
      R"({"c": [[{"z": 1}], [{"z": 2.5, "y": [[1], [2, 3.5]]}], []], "d": [[[true]], [[false, null]]]})",
      // integers beyond the signed 64-bit range, and beyond 64 bits
      R"({"n": [1, 9223372036854775808, -3], "m": [18446744073709551615], "k": 123456789012345678901234})",
      // repeated keys in one object: the last one counts
      R"({"r": 1, "r": "one", "s": [{"t": 1, "t": 2.5}]})",
      // identical shapes under different keys, and a shape that refers to itself
      R"({"author": {"id": 1, "login": "a"}, "owner": {"id": 2, "login": "b"},
          "node": {"value": 1, "next": {"value": 2, "next": {"value": 3, "next": null}}}})",
      // a top-level array of objects, with a null among them
      R"([{"id": 1, "tags": ["a"]}, null, {"id": 2, "name": "b", "tags": []}])",
  };
  for (const OptionSet& set : kOptionSets) {
    for (const char* json : documents) {
      const testing::FitReport report = fit(json, set.options);
      EXPECT_EQ(report.problems, Problems{}) << set.name << ": " << json;
      EXPECT_GT(report.values, 0u) << json;
    }
  }
}

// The check sees the faults of reading only the first element, which the
// default still does, so that a clean report means something.
TEST(ModelFit, TheFirstElementAloneDoesNotFit) {
  struct Row {
    const char* json;
    Problems problems;
  };
  const Row rows[] = {
      {R"({"items": [{"a": 1}, {"a": 2, "b": 3}]})", {"$.items[1].b is no property of Items"}},
      {R"({"items": [{"a": 0}, {"a": 0.5}]})", {"$.items[1].a does not fit its type, an integer"}},
      {R"({"items": [{"a": null}, {"a": "x"}]})", {"$.items[1].a is typed \"any\" with no warning of kinds that clash"}},
  };
  for (const Row& row : rows) {
    const Options defaults;
    EXPECT_EQ(fit(row.json, defaults).problems, row.problems) << row.json;
    EXPECT_EQ(fit(row.json, kOptionSets[0].options).problems, Problems{}) << row.json;
  }
  // Types that hold every value, but not as a strict decoder reads them,
  // unless they are built for one.
  const char* json = R"({"n": [1, null], "m": [9223372036854775808]})";
  EXPECT_EQ(fit(json, kOptionSets[1].options, true).problems,
            (Problems{"$.n[1] is null in a list whose elements cannot be", "$.m[0] does not fit its type, an integer"}));
  EXPECT_EQ(fit(json, kOptionSets[2].options, true).problems, Problems{});
}

std::string readSample(std::string_view name) {
  const std::filesystem::path path = std::filesystem::path(QM_SAMPLES_DIR) / (std::string(name) + ".json");
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ModelFit, SamplesFitTheirClasses) {
  struct Sample {
    const char* name;
    // The sample holds what reading the first element misses, as the Slack
    // one does, so that its clean reports below say something.
    bool firstElementsMiss;
  };
  for (const auto [name, firstElementsMiss] : {Sample{"api-1m", false}, Sample{"slack", true}}) {
    const std::string json = readSample(name);
    ASSERT_FALSE(json.empty()) << name;
    const testing::FitReport first = fit(json, Options{});
    EXPECT_EQ(first.problemCount > 0, firstElementsMiss) << name;
    std::printf("%s, first elements: %zu problems\n", name, first.problemCount);
    for (const OptionSet& set : kOptionSets) {
      const testing::FitReport report = fit(json, set.options);
      EXPECT_EQ(report.problems, Problems{}) << name << ", " << set.name << ": " << report.problemCount << " problems";
      std::printf("%s, %s: %zu objects and %zu values fit, %zu problems\n", name, set.name, report.objects,
                  report.values, report.problemCount);
    }
  }
}

}  // namespace
}  // namespace qm
