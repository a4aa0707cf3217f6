// SPDX-License-Identifier: GPL-3.0-or-later
// The types that say what the values are: specific text forms, maps,
// enumerations and properties that are always there, each decided by the
// builder from what the reader noted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/support/type_text.h"

namespace qm {
namespace {

using testing::describe;

// The type of the root's property `key`, built under `options`.
std::string typeOf(std::string_view json, const Options& options, std::string_view key = "v") {
  // The same options go to the reader and then to the builder, because the reader has to note what
  // the builder later decides on. A document that does not parse, or that yields no models, comes
  // back as a plain text. No row expects such a text, so a bad input shows up as a readable
  // mismatch and not as a crash.
  const auto parsed = parseJson(json, options);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  if (!document) return "does not parse";
  ClassRegistry registry;
  if (!buildModels(registry, document->root(), "Root", "", options)) return "unusable";
  // The class at the front of the registry is taken to be the root. Nested classes show only by
  // name: "[V]" says that the property is an array of the class V and nothing about the properties
  // inside V.
  for (const Property& p : registry.front().properties)
    if (p.key == key) return describe(p.type);
  return "no property " + std::string(key);
}

// Leaves out Required, which has a test of its own below. Tests that need one rule alone pass
// their own smaller set.
const Options kAll{Option::AllElements, Option::SpecificTypes, Option::Maps, Option::Enums};

// In the expected texts, brackets are an array, braces a map and "V" a class named after the key
// "v". A specific type needs every text that is not null to have the form: one odd value turns the
// whole array back to string.
TEST(ValueTypes, TextsOfOneFormAcrossEveryValue) {
  struct Row {
    std::string_view json, type;
  };
  const Row rows[] = {
      {R"({"v": "2024-05-01T12:30:00Z"})", "date"},
      {R"({"v": [{"t": "2024-05-01T12:30:00Z"}, {"t": "2024-05-01T12:30:00.5+02:00"}]})", "[V]"},
      {R"({"v": ["2024-05-01T12:30:00Z", "2024-05-02T12:30:00.25Z"]})", "[date]"},
      {R"({"v": ["2024-05-01T12:30:00Z", "2024-05-02"]})", "[string]"},  // one value a date alone
      {R"({"v": ["https://a.test", "http://b.test/x"]})", "[url]"},
      {R"({"v": ["https://a.test", ""]})", "[string]"},                  // an empty text is no URL
      {R"({"v": ["3fa85f64-5717-4562-b3fc-2c963f66afa6", null]})", "[uuid]"},  // null aside
      {R"({"v": ["3fa85f64-5717-4562-b3fc-2c963f66afa6", "3fa85f64"]})", "[string]"},
      {R"({"v": "x"})", "string"},
  };
  // These rows carry no label, so the JSON itself names the one that failed.
  for (const Row& row : rows) EXPECT_EQ(typeOf(row.json, kAll), row.type) << row.json;
  // Without the option, and read from the first element alone.
  EXPECT_EQ(typeOf(R"({"v": "2024-05-01T12:30:00Z"})", Options{}), "string");
  // With AllElements the "no" would make this "[string]", as the day without a time does in the
  // rows above. Without it, the date in front decides for the whole array.
  EXPECT_EQ(typeOf(R"({"v": ["2024-05-01T12:30:00Z", "no"]})", Options{Option::SpecificTypes}), "[date]");
}

// Two things make an object a map here: keys that look like data, or at least sixteen plain names
// whose values have one shape. Either way the values must also join into one type.
TEST(ValueTypes, ObjectsThatAreMapsAndObjectsThatAreNot) {
  struct Row {
    const char* label;
    std::string_view json, type;
  };
  // The rows pin the limits from both sides. Six version keys out of eight make a map, two number
  // keys out of four do not, and two country codes beside one name do not either. Sixteen plain
  // names make a map, fifteen do not. Values are joined as array elements are: 3 and 4.5 give
  // float, while a text, a number and a bool have no common type, so that object stays a class.
  const Row rows[] = {
      {"versions", R"({"v": {"1.0.0": {"a": 1}, "1.0.1": {"a": 2, "b": "x"}}})", "{V}"},
      {"numbers", R"({"v": {"103": "a", "104": "b"}})", "{string}"},
      {"one number", R"({"v": {"103": 1}})", "{int}"},
      {"dates", R"({"v": {"2024-05-01": 3, "2024-05-02": 4.5}})", "{float}"},
      {"ids", R"({"v": {"cus_NffrFeUfNV2Hib": true, "cus_NffrFeUfNV2Hic": false}})", "{bool}"},
      {"versions and two names", R"({"v": {"created": "2011-01-01T00:00:00Z", "modified": "2011-01-01T00:00:00Z",
           "1.0.0": "2011-01-01T00:00:00Z", "1.0.1": "2011-01-02T00:00:00Z", "1.0.2": "2011-01-03T00:00:00Z",
           "1.0.3": "2011-01-04T00:00:00Z", "1.0.4": "2011-01-05T00:00:00Z", "1.0.5": "2011-01-06T00:00:00Z"}})",
       "{date}"},
      {"country codes", R"({"v": {"US": {"link": "x"}, "GB": {"link": "y"}}})", "{V}"},
      {"many names of one shape", R"({"v": {"a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7, "h": 8,
           "i": 9, "j": 10, "k": 11, "l": 12, "m": 13, "n": 14, "o": 15, "p": 16}})", "{int}"},
      {"a map of maps", R"({"v": {"1": {"2": "a"}, "3": {"4": "b"}}})", "{{string}}"},
      {"a map inside an array", R"({"v": [{"1": "a"}, {"2": "b"}]})", "[{string}]"},
      // Near-misses: classes.
      {"three keys of names", R"({"v": {"first": "a", "last": "b", "email": "c"}})", "V"},
      {"numbers of kinds that clash", R"({"v": {"1": "a", "2": 3, "3": true}})", "V"},
      {"one country code", R"({"v": {"US": {"link": "x"}}})", "V"},
      {"codes and a name", R"({"v": {"US": 1, "GB": 2, "name": 3}})", "V"},
      {"half the keys data", R"({"v": {"1": 1, "2": 2, "a": 3, "b": 4}})", "V"},
      {"fifteen names of one shape", R"({"v": {"a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7, "h": 8,
           "i": 9, "j": 10, "k": 11, "l": 12, "m": 13, "n": 14, "o": 15}})", "V"},
      {"many names of many shapes", R"({"v": {"a": {"x": 1}, "b": {"y": 1}, "c": {"z": 1}, "d": {"w": 1},
           "e": {"x": 1}, "f": {"y": 1}, "g": {"z": 1}, "h": {"w": 1}, "i": {"x": 1}, "j": {"y": 1}, "k": {"z": 1},
           "l": {"w": 1}, "m": {"x": 1}, "n": {"y": 1}, "o": {"z": 1}, "p": {"w": 1}}})", "V"},
      {"no keys", R"({"v": {}})", "V"},
  };
  for (const Row& row : rows) EXPECT_EQ(typeOf(row.json, kAll), row.type) << row.label;
  // Reading every element is not enough: without Maps the same object that gave "{string}" above
  // stays a class.
  EXPECT_EQ(typeOf(R"({"v": {"103": "a", "104": "b"}})", Options{Option::AllElements}), "V");
  // The first element alone reads a map too.
  EXPECT_EQ(typeOf(R"({"v": {"103": "a", "104": "b"}})", Options{Option::Maps}), "{string}");
}

// An enumeration needs few distinct values, enough repeats and texts that look like fixed words.
// Failing one of these leaves a plain string.
TEST(ValueTypes, ValueSetsThatAreEnumerationsAndThatAreNot) {
  struct Row {
    const char* label;
    std::string_view json, type;
  };
  // Two values over four texts and three over six pass, three over four fail, so values have to
  // come twice on average. Eleven values over twenty-two texts meet that ratio and still fail,
  // which leaves their number as the reason. Free text, ids, names and dates have two values over
  // four texts as well, and fail by how they look. The values are listed in the order they first
  // appear, not sorted.
  const Row rows[] = {
      {"two values over four", R"({"v": ["open", "closed", "open", "open"]})", "[enum(open|closed)]"},
      {"upper-case words", R"({"v": ["OWNER", "MEMBER", "NONE", "MEMBER", "NONE", "NONE"]})", "[enum(OWNER|MEMBER|NONE)]"},
      {"three values over four", R"({"v": ["OWNER", "MEMBER", "NONE", "MEMBER"]})", "[string]"},
      {"in objects", R"({"v": [{"s": "a"}, {"s": "b"}, {"s": "a"}, {"s": "b"}]})", "[V]"},
      // Near-misses.
      {"a value seen once", R"({"v": ["open"]})", "[string]"},
      {"three times", R"({"v": ["open", "open", "open"]})", "[string]"},
      {"as many values as texts", R"({"v": ["a", "b", "c", "d"]})", "[string]"},
      {"free text", R"({"v": ["not now", "not now", "later", "later"]})", "[string]"},
      {"ids", R"({"v": ["a1234", "a1234", "b5678", "b5678"]})", "[string]"},
      {"names", R"({"v": ["Alice Smith", "Bob Jones", "Alice Smith", "Bob Jones"]})", "[string]"},
      {"dates", R"({"v": ["2024-05-01", "2024-05-01", "2024-05-02", "2024-05-02"]})", "[string]"},
      {"eleven values", R"({"v": ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "a", "b", "c", "d", "e",
           "f", "g", "h", "i", "j", "k"]})", "[string]"},
  };
  for (const Row& row : rows) EXPECT_EQ(typeOf(row.json, kAll), row.type) << row.label;
  // The key says its values are names, however they repeat.
  EXPECT_EQ(typeOf(R"({"v": [{"login": "ann"}, {"login": "bob"}, {"login": "ann"}, {"login": "bob"}]})", kAll), "[V]");
  // The text "[V]" is the same whether login is an enumeration or not, so the models are built
  // again here to look inside V.
  const auto parsed = parseJson(R"({"v": [{"login": "ann"}, {"login": "bob"}, {"login": "ann"}, {"login": "bob"}]})", kAll);
  ClassRegistry registry;
  ASSERT_TRUE(buildModels(registry, std::get<JsonDocument>(parsed).root(), "Root", "", kAll));
  // Two logins over four texts is the ratio that made "open" and "closed" an enumeration. The
  // property is at index 0 because login is the one key of these objects.
  EXPECT_EQ(describe(registry.find("V")->properties[0].type), "string");
  // The option implies every element: a value repeats only among them.
  EXPECT_EQ(typeOf(R"({"v": ["open", "closed", "open", "open"]})", Options{Option::Enums}), "[enum(open|closed)]");
}

// Presence is counted over every object at one place, across arrays and
// the objects of merged arrays alike.
TEST(ValueTypes, PresenceCountedAcrossElements) {
  // Required stands alone, yet all three items are counted. From the first item alone, note would
  // pass as always there, although the second item lacks it.
  const Options required{Option::Required};
  const auto parsed = parseJson(R"({"items": [
      {"id": 1, "name": "a", "note": "x", "tag": "t", "parent": {"id": 1}, "dup": 1, "dup": 2},
      {"id": 2, "name": null, "tag": "t", "parent": {"id": 2, "extra": true}, "dup": 3},
      {"id": 3, "name": "c", "note": "z", "tag": "t", "parent": {"id": 3}, "dup": null, "dup": 4}],
      "root_only": 1, "empty": null})",
                                required);
  ClassRegistry registry;
  ASSERT_TRUE(buildModels(registry, std::get<JsonDocument>(parsed).root(), "Root", "", required));
  // Writes the keys in property order, with "!" after a required one and a blank after each, so
  // the expected texts end in a blank. The class must be in the registry, since the result of find
  // is used at once.
  const auto always = [&](std::string_view className) {
    std::string out;
    for (const Property& p : registry.find(className)->properties) out += p.key + (p.required ? "! " : " ");
    return out;
  };
  // The root is a single object, so one value is enough to be required. The key "empty" is there,
  // but null does not count as presence.
  EXPECT_EQ(always("Root"), "items! root_only! empty ");
  // A key null once or missing once is not always there; one repeated in
  // an object counts once, for its value that is not null.
  EXPECT_EQ(always("Items"), "id! name note tag! parent! dup! ");
  // The three parent objects sit in three different items and are counted together: id is in three
  // of three, extra in one of three.
  EXPECT_EQ(always("Parent"), "id! extra ");
  // Without the option nothing is counted.
  const auto plain = parseJson(R"({"id": 1})", Options{Option::AllElements});
  ClassRegistry unasked;
  ASSERT_TRUE(buildModels(unasked, std::get<JsonDocument>(plain).root(), "Root", "", Options{Option::AllElements}));
  // The id is in the one object there is, so with Required it would be marked. The flag keeps its
  // default here.
  EXPECT_FALSE(unasked.front().properties[0].required);
}

}  // namespace
}  // namespace qm
