// SPDX-License-Identifier: GPL-3.0-or-later
// A run given several samples: the files of the one array that holds their
// documents, read with every element, and nothing at all when one fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "output/console.h"
#include "output/memory_sink.h"
#include "run/conversion_run.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kStart = "开始解析json字符串";
const std::string kParseFailed = "解析失败，请输入正确的json字符串!";

struct Made {
  ConversionOutcome outcome;
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> files;
};

Made runWith(const ConversionInput& input) {
  MemorySink sink;
  ClassRegistry registry;
  LineConsole console;
  Made made{runConversion(input, sink, registry, console), console.lines, {}};
  for (const CollectedFile& file : sink.files()) made.files.emplace_back(file.name, file.text);
  return made;
}

// A text handed over in pieces of 5 bytes, as a front end streams a file.
SampleText sample(std::string bytes, JsonTextForm form = JsonTextForm::Document) {
  return {[bytes = std::move(bytes)](JsonReader& reader) {
            for (std::size_t at = 0; at < bytes.size(); at += 5)
              if (!reader.write(std::string_view(bytes).substr(at, 5))) break;
            return true;
          },
          form};
}

ConversionInput inputOf(const OutputStyle* style, Options options) {
  ConversionInput input;
  input.className = "repo";
  input.prefix = "QM";
  input.settings = {style, options};
  return input;
}

// What users of such samples ask for: keys only some responses hold, values
// null in one and filled in the next, an array response among them, and a
// log of JSON Lines.
const char* const kFirst = R"({"id": 1, "name": "a", "owner": null, "state": "open"})";
const char* const kSecond = R"({"id": 2, "name": "b", "owner": {"login": "k"}, "state": "closed", "fork": true})";
const char* const kThird = R"([{"id": 3, "name": "c", "state": "open"}, {"id": 4, "name": null, "state": "open"}])";
const char* const kLog = "{\"id\": 5, \"name\": \"e\", \"owner\": {\"login\": \"m\", \"site\": \"https://m.test\"}}\n\n"
                         "{\"id\": 6, \"name\": \"f\", \"state\": \"open\"}\n";
const std::string kAsOneArray = std::string("[") + kFirst + "," + kSecond + ",\n" + std::string(kThird).substr(1, std::string(kThird).size() - 2) +
                                R"(, {"id": 5, "name": "e", "owner": {"login": "m", "site": "https://m.test"}}, {"id": 6, "name": "f", "state": "open"}])";

TEST(SamplesRun, TheFilesOfTheArrayThatHoldsThem) {
  const std::pair<const char*, Options> optionSets[] = {
      {"no options", {}},
      {"judged across samples", {Option::Required, Option::Enums, Option::SpecificTypes, Option::Nullability}},
      {"merged and idiomatic", {Option::MergeClasses, Option::IdiomaticNames}},
  };
  for (const OutputStyle& style : outputStyles()) {
    for (const auto& [what, options] : optionSets) {
      ConversionInput samples = inputOf(&style, options);
      samples.samples = {sample(kFirst), sample(kSecond), sample(kThird), sample(kLog, JsonTextForm::Lines)};
      // Several samples imply every element read.
      ConversionInput array = inputOf(&style, options | Options{Option::AllElements});
      array.json = [](JsonReader& reader) { return reader.write(kAsOneArray), true; };
      const Made fromSamples = runWith(samples);
      const Made fromArray = runWith(array);
      ASSERT_TRUE(fromArray.outcome.completed) << style.id << ", " << what;
      EXPECT_TRUE(fromSamples.outcome.completed) << style.id << ", " << what;
      EXPECT_EQ(fromSamples.lines, fromArray.lines) << style.id << ", " << what;
      EXPECT_EQ(fromSamples.files, fromArray.files) << style.id << ", " << what;
      EXPECT_EQ(fromSamples.outcome.typeWarnings.size(), fromArray.outcome.typeWarnings.size()) << style.id;
      EXPECT_EQ(fromSamples.outcome.nameWarnings.size(), fromArray.outcome.nameWarnings.size()) << style.id;
    }
  }
  // A JSON Lines text alone is samples too.
  ConversionInput log = inputOf(findOutputStyle("swift"), {});
  log.samples = {sample(kLog, JsonTextForm::Lines)};
  EXPECT_TRUE(readsSamples(log.samples));
  EXPECT_TRUE(runWith(log).outcome.completed);
}

// One text of one document is the run's one text, as `json` gives it:
// without every element read, a top-level array is no model.
TEST(SamplesRun, OneTextIsReadAsTheText) {
  for (const std::string& json : {std::string(kSecond), std::string(kThird)}) {
    ConversionInput one = inputOf(findOutputStyle("objc"), {});
    one.samples = {sample(json)};
    EXPECT_FALSE(readsSamples(one.samples));
    ConversionInput text = inputOf(findOutputStyle("objc"), {});
    text.json = [json](JsonReader& reader) { return reader.write(json), true; };
    const Made fromOne = runWith(one);
    const Made fromText = runWith(text);
    EXPECT_EQ(fromOne.lines, fromText.lines) << json;
    EXPECT_EQ(fromOne.files, fromText.files) << json;
    EXPECT_EQ(fromOne.outcome.parseError, fromText.outcome.parseError) << json;
  }
}

TEST(SamplesRun, AFailingSampleEndsTheRunWithNothingWritten) {
  bool fourthFed = false;
  ConversionInput input = inputOf(findOutputStyle("objc"), {});
  input.samples = {sample(kFirst), sample(kSecond), sample("{\"id\": 3,\n  \"name\" \"c\"}"),
                   {[&](JsonReader&) { return fourthFed = true; }, JsonTextForm::Document}};
  const Made made = runWith(input);
  EXPECT_THAT(made.lines, ElementsAre(kStart, kParseFailed));
  EXPECT_THAT(made.files, IsEmpty());
  EXPECT_FALSE(fourthFed);
  ASSERT_TRUE(made.outcome.parseError);
  EXPECT_EQ(*made.outcome.parseError, (JsonParseError{19, JsonErrorReason::ExpectedColon, 2}));

  // A text that cannot be had ends the run alike, with no place to tell.
  input.samples[2] = {[](JsonReader& reader) { return reader.write("{"), false; }, JsonTextForm::Document};
  const Made unread = runWith(input);
  EXPECT_THAT(unread.lines, ElementsAre(kStart, kParseFailed));
  EXPECT_FALSE(unread.outcome.parseError);
  EXPECT_FALSE(fourthFed);
}

// Where a top-level array is read, the reason for a top level that is no
// model says so.
TEST(SamplesRun, TheReasonNamesArraysWhereTheyAreRead) {
  const struct {
    std::string json;
    Options options;
    JsonParseError error;
  } rows[] = {
      {" 42", {}, {1, JsonErrorReason::NotAnObject}},
      {" 42", {Option::AllElements}, {1, JsonErrorReason::NotObjects}},
      {"\n[1, 2]", {}, {1, JsonErrorReason::NotAnObject}},
      {"\n[1, 2]", {Option::AllElements}, {1, JsonErrorReason::NotObjects}},
      {"[]", {Option::AllElements}, {0, JsonErrorReason::NotObjects}},
  };
  for (const auto& row : rows) {
    ConversionInput input = inputOf(findOutputStyle("swift"), row.options);
    input.json = [&](JsonReader& reader) { return reader.write(row.json), true; };
    const Made made = runWith(input);
    ASSERT_TRUE(made.outcome.parseError) << row.json;
    EXPECT_EQ(*made.outcome.parseError, row.error) << row.json;
  }
  // Codable reads every element, so its reason names arrays too.
  ConversionInput codable = inputOf(findOutputStyle("codable"), {});
  codable.json = [](JsonReader& reader) { return reader.write("true"), true; };
  EXPECT_EQ(runWith(codable).outcome.parseError, (JsonParseError{0, JsonErrorReason::NotObjects}));
}

}  // namespace
}  // namespace qm
