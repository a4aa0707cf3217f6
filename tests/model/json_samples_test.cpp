// SPDX-License-Identifier: GPL-3.0-or-later
// Several samples read as the elements of one array: the classes, the
// presence counts and the texts' forms are those of the array that holds
// them, and a failure names its text and its place there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/support/type_text.h"

namespace qm {
namespace {

using testing::describe;

struct Text {
  JsonTextForm form;
  std::string bytes;
};
Text doc(std::string bytes) { return {JsonTextForm::Document, std::move(bytes)}; }
Text lines(std::string bytes) { return {JsonTextForm::Lines, std::move(bytes)}; }

// The options whose facts samples must carry across: presence, the forms of
// texts and the repeats of enumerations, all read over every element.
const Options kJudged{Option::AllElements, Option::Required, Option::SpecificTypes, Option::Enums};

// Every text fed whole, or in pieces of `piece` bytes, as a front end hands
// its files over one after another.
JsonParseResult readSamples(const std::vector<Text>& texts, std::size_t piece = 0) {
  JsonReader reader(kJudged, JsonReader::Input::Samples);
  for (const Text& text : texts) {
    reader.beginText(text.form);
    const std::string_view bytes = text.bytes;
    const std::size_t size = piece == 0 ? std::max<std::size_t>(bytes.size(), 1) : piece;
    for (std::size_t at = 0; at < bytes.size(); at += size) reader.write(bytes.substr(at, size));
    if (!reader.endText()) break;
  }
  return reader.finish();
}

const std::size_t kPieces[] = {0, 1, 7, 65535};

// Each class with its properties: "Root: id:int! tag:string", "!" marking
// a property always there.
std::string classesOf(const JsonParseResult& parsed) {
  const auto* document = std::get_if<JsonDocument>(&parsed);
  if (!document) return "does not parse";
  ClassRegistry registry;
  if (!buildModels(registry, document->root(), "Root", "", kJudged)) return "unusable";
  std::string out;
  for (const ClassModel& model : registry) {
    out += (out.empty() ? "" : "; ") + model.name + ":";
    for (const Property& p : model.properties) out += " " + p.key + ":" + describe(p.type) + (p.required ? "!" : "");
  }
  return out;
}

TEST(JsonSamples, ReadAsTheElementsOfOneArray) {
  struct Row {
    const char* what;
    std::vector<Text> samples;
    std::string array;  // the same documents as one array's elements
    std::string classes;
  };
  const Row rows[] = {
      {"keys only in the second sample",
       {doc(R"({"id": 1, "name": "a"})"), doc(R"({"id": 2, "name": "b", "extra": true})")},
       R"([{"id": 1, "name": "a"}, {"id": 2, "name": "b", "extra": true}])",
       "Root: id:int! name:string! extra:bool"},
      {"null in one sample and a value in the other",
       {doc(R"({"id": 1, "avatar": null, "user": null})"),
        doc(R"({"id": 2, "avatar": "https://a.test/x.png", "user": {"nick": "k"}})")},
       R"([{"id": 1, "avatar": null, "user": null}, {"id": 2, "avatar": "https://a.test/x.png", "user": {"nick": "k"}}])",
       "Root: id:int! avatar:url user:User; User: nick:string!"},
      {"a top-level array inside one sample, with a null among its elements",
       {doc(R"({"state": "open"})"), doc(R"([{"state": "closed"}, null, {"state": "open", "n": 1.5}])"),
        doc(R"({"state": "open"})")},
       R"([{"state": "open"}, {"state": "closed"}, null, {"state": "open", "n": 1.5}, {"state": "open"}])",
       "Root: state:enum(open|closed)! n:float"},
      {"an empty array adds no element",
       {doc("[]"), doc(R"({"a": 1})")}, R"([{"a": 1}])", "Root: a:int!"},
      {"JSON Lines, with blank lines, CR LF ends and no end to the last line, beside a file",
       {lines("{\"id\": 1, \"at\": \"2024-05-01T12:30:00Z\"}\r\n\n  \n{\"id\": 2}\r\n[{\"id\": 3}]"),
        doc(R"({"id": 4, "at": "2024-05-02T08:00:00+02:00"})")},
       R"([{"id": 1, "at": "2024-05-01T12:30:00Z"}, {"id": 2}, {"id": 3}, {"id": 4, "at": "2024-05-02T08:00:00+02:00"}])",
       "Root: id:int! at:date"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(classesOf(parseJson(row.array, kJudged)), row.classes) << row.what;
    for (const std::size_t piece : kPieces)
      EXPECT_EQ(classesOf(readSamples(row.samples, piece)), row.classes) << row.what << ", pieces of " << piece;
  }
}

// One object per sample over a thousand samples, each with a key of its
// own: every key is one member of the merged shape, counted once per sample.
TEST(JsonSamples, AThousandSamplesMergeIntoOneShape) {
  std::vector<Text> samples;
  for (int i = 0; i < 1000; ++i) samples.push_back(doc(R"({"id": )" + std::to_string(i) + R"(, "k)" + std::to_string(i % 3) + R"(": 1})"));
  const JsonParseResult parsed = readSamples(samples);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  ASSERT_TRUE(document);
  const auto element = document->root().firstElement();
  ASSERT_TRUE(element);
  EXPECT_EQ(element->objectCount(), 1000u);
  const auto members = element->members();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].first, "id");
  EXPECT_EQ(members[0].second.presentCount(), 1000u);
  EXPECT_EQ(members[3].second.presentCount(), 333u);  // k2, in every third sample from the third on
}

// Keys of every length up to 20, and their near misses by one byte at its
// start, its middle and its end: the same key merges into one member, the
// others stay apart.
TEST(JsonSamples, KeysMergeOnlyWhenTheSame) {
  for (std::size_t n = 1; n <= 20; ++n) {
    std::string key;
    for (std::size_t i = 0; i < n; ++i) key += static_cast<char>('a' + i % 26);
    const auto membersOf = [](const std::vector<Text>& samples) {
      const JsonParseResult parsed = readSamples(samples);
      return std::get<JsonDocument>(parsed).root().firstElement()->members().size();
    };
    const auto sample = [](const std::string& k) { return doc("{\"" + k + "\": 1}"); };
    EXPECT_EQ(membersOf({sample(key), sample(key)}), 1u) << key;
    for (const std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
      std::string near = key;
      near[at] = 'Z';
      EXPECT_EQ(membersOf({sample(key), sample(near)}), 2u) << key << " against " << near;
    }
    EXPECT_EQ(membersOf({sample(key), sample(key + "a")}), 2u) << key;
  }
}

TEST(JsonSamples, AFailureNamesItsTextAndItsPlaceThere) {
  using R = JsonErrorReason;
  struct Row {
    const char* what;
    std::vector<Text> samples;
    JsonParseError error;
  };
  const Row rows[] = {
      {"a failing third file", {doc(R"({"a": 1})"), doc(R"({"a": 2})"), doc("{\"a\": 3,\n \"b\" 4}")}, {14, R::ExpectedColon, 2}},
      {"an empty second file", {doc("{}"), doc(""), doc("{}")}, {0, R::EmptyText, 1}},
      {"a file of blanks", {doc("{}"), doc(" \n ")}, {3, R::EmptyText, 1}},
      {"more after a file's document", {doc("{}"), doc("{} {}")}, {3, R::ExtraData, 1}},
      {"a bad line", {lines("{\"a\": 1}\n{\"a\": }\n{\"a\": 3}")}, {15, R::ExpectedValue, 0}},
      {"a document that goes on past its line", {doc("{}"), lines("{\"a\":\n1}")}, {5, R::UnexpectedEnd, 1}},
      {"a string that goes on past its line", {lines("{\"a\": \"x\n\"}")}, {8, R::UnterminatedString, 0}},
      {"two documents on one line", {lines("{}\n{} {}\n")}, {6, R::ExtraData, 0}},
      {"JSON Lines of blank lines alone", {lines("\n  \r\n")}, {5, R::EmptyText, 0}},
      {"a scalar sample", {doc("{}"), doc(" 7")}, {1, R::NotObjects, 1}},
      {"a scalar line", {lines("{}\n  \"x\"\n")}, {5, R::NotObjects, 0}},
      {"a number among a sample's elements", {doc("{}"), doc(" [{}, 1]")}, {1, R::NotObjects, 1}},
      {"an array among a sample's elements", {doc("[[{}]]")}, {0, R::NotObjects, 0}},
      // Only the first failure counts: nothing after it is read.
      {"two failing files", {doc("{"), doc("}")}, {1, R::UnexpectedEnd, 0}},
  };
  for (const Row& row : rows) {
    for (const std::size_t piece : kPieces) {
      const JsonParseResult parsed = readSamples(row.samples, piece);
      const auto* error = std::get_if<JsonParseError>(&parsed);
      ASSERT_TRUE(error) << row.what << ", pieces of " << piece;
      EXPECT_EQ(*error, row.error) << row.what << ", pieces of " << piece << ": offset " << error->offset << ", text "
                                   << error->text << ", reason " << static_cast<int>(error->reason);
    }
  }
  // Their near misses read.
  for (const auto& samples : {std::vector<Text>{doc("[null, {}]")}, {doc("[]"), doc("{}")}, {lines("{}\n{}\n\n")},
                              {doc("{} \n"), lines("[]\n{}")}}) {
    EXPECT_TRUE(std::holds_alternative<JsonDocument>(readSamples(samples))) << samples.front().bytes;
  }
}

// A document larger than the reader's block, in a file and on a line of
// JSON Lines between others: its failure is told at its place in its text.
TEST(JsonSamples, DocumentsAcrossBlockBounds) {
  std::string big = "{\"items\": [";
  while (big.size() < 3 * JsonReader::kBlockSize) big += "{\"name\": \"a text\"},";
  big += "{\"name\": \"last\"}]}";
  const std::string bad = big.substr(0, big.size() - 2) + "}}";  // "]" due where "}" stands
  const std::string prefix = "{\"n\": 1}\n";
  for (const std::size_t piece : kPieces) {
    EXPECT_EQ(classesOf(readSamples({doc(big), lines(prefix + big + "\n" + big)}, piece)),
              "Root: items:[Items] n:int; Items: name:string!")
        << piece;
    const JsonParseResult parsed = readSamples({doc(big), lines(prefix + big + "\n" + bad + "\n{}")}, piece);
    const auto* error = std::get_if<JsonParseError>(&parsed);
    ASSERT_TRUE(error) << piece;
    EXPECT_EQ(*error, (JsonParseError{prefix.size() + 2 * big.size() + 1 - 2, JsonErrorReason::ExpectedCommaOrBracket, 1}))
        << piece;
  }
}

}  // namespace
}  // namespace qm
