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
#include "run/sample_texts.h"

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
SampleText sample(std::string bytes, JsonTextForm form = JsonTextForm::Document, std::string name = {}) {
  return {[bytes = std::move(bytes)](JsonReader& reader) {
            for (std::size_t at = 0; at < bytes.size(); at += 5)
              if (!reader.write(std::string_view(bytes).substr(at, 5))) break;
            return true;
          },
          form, std::move(name)};
}

ConversionInput inputOf(const OutputStyle* style, Options options) {
  ConversionInput input;
  input.className = "repo";
  input.prefix = "QM";
  input.settings.style = style;
  input.settings.options = options;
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

// The console's failure line names the sample by its place and its name;
// the outcome tells which it is.
TEST(SamplesRun, AFailingSampleEndsTheRunWithNothingWritten) {
  bool fourthFed = false;
  const auto fourth = [&](JsonReader&) { return fourthFed = true; };
  for (const std::string name : {"", "c.json"}) {
    ConversionInput input = inputOf(findOutputStyle("objc"), {});
    input.samples = {sample(kFirst, JsonTextForm::Document, "a.json"), sample(kSecond),
                     sample("{\"id\": 3,\n  \"name\" \"c\"}", JsonTextForm::Document, name),
                     {fourth, JsonTextForm::Document, "d.json"}};
    const Made made = runWith(input);
    const std::string line = name.empty() ? "第 3 个样本" + kParseFailed : "第 3 个样本“c.json”" + kParseFailed;
    EXPECT_THAT(made.lines, ElementsAre(kStart, line));
    EXPECT_THAT(made.files, IsEmpty());
    EXPECT_FALSE(fourthFed);
    ASSERT_TRUE(made.outcome.parseError);
    EXPECT_EQ(*made.outcome.parseError, (JsonParseError{19, JsonErrorReason::ExpectedColon, 2}));
    EXPECT_EQ(made.outcome.failedSample, 2u);

    // A text that cannot be had ends the run alike, with no place to tell.
    input.samples[2] = {[](JsonReader& reader) { return reader.write("{"), false; }, JsonTextForm::Document, name};
    const Made unread = runWith(input);
    EXPECT_THAT(unread.lines, ElementsAre(kStart, kParseFailed));
    EXPECT_FALSE(unread.outcome.parseError);
    EXPECT_FALSE(unread.outcome.failedSample);
    EXPECT_FALSE(fourthFed);
  }
  // A line of JSON Lines is its text's; where no sample holds an object,
  // none of them is at fault.
  ConversionInput log = inputOf(findOutputStyle("objc"), {});
  log.samples = {sample(kFirst), sample("{}\n[1]\n", JsonTextForm::Lines, "log.jsonl")};
  const Made badLine = runWith(log);
  EXPECT_THAT(badLine.lines, ElementsAre(kStart, "第 2 个样本“log.jsonl”" + kParseFailed));
  EXPECT_EQ(badLine.outcome.failedSample, 1u);
  ConversionInput empty = inputOf(findOutputStyle("objc"), {});
  empty.samples = {sample("[]", JsonTextForm::Document, "a.json"), sample("[null]", JsonTextForm::Document, "b.json")};
  const Made none = runWith(empty);
  EXPECT_THAT(none.lines, ElementsAre(kStart, kParseFailed));
  EXPECT_TRUE(none.outcome.parseError);
  EXPECT_FALSE(none.outcome.failedSample);
  // One text is one text: its line is the one line it always was.
  ConversionInput one = inputOf(findOutputStyle("objc"), {});
  one.samples = {sample("{\"a\" 1}", JsonTextForm::Document, "a.json")};
  const Made single = runWith(one);
  EXPECT_THAT(single.lines, ElementsAre(kStart, kParseFailed));
  EXPECT_FALSE(single.outcome.failedSample);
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

// Every front end opens a file by its name as the command line reads it.
TEST(SamplesRun, AFileNameTellsItsForm) {
  for (const char* lines : {"a.jsonl", "logs/2026-12.ndjson", ".jsonl"})
    EXPECT_EQ(formOfFileName(lines), JsonTextForm::Lines) << lines;
  for (const char* document : {"a.json", "a.jsonl.bak", "jsonl", "a.JSONL", "a.ndjson/", ""})
    EXPECT_EQ(formOfFileName(document), JsonTextForm::Document) << document;
}

}  // namespace
}  // namespace qm
