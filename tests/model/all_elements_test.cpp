// SPDX-License-Identifier: GPL-3.0-or-later
// Reading every element of every array: classes hold the union of their
// objects' keys, and every type is unified over all the values seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/support/type_text.h"

namespace qm {
namespace {

using testing::describe;

// The kinds that clashed, as letters in the order of ValueKind, and the
// depth they stood at.
std::string clash(const Property& property) {
  if (property.mixedKinds.empty()) return "";
  std::string out = " !";
  property.mixedKinds.forEach([&](ValueKind kind) { out += "ncqdsoa"[static_cast<int>(kind)]; });
  return out + "@" + std::to_string(property.mixedDepth);
}

// One line per class: "Name: key type, key type".
std::vector<std::string> classes(const ClassRegistry& fileMap) {
  std::vector<std::string> out;
  for (const ClassModel& model : fileMap) {
    std::string line = model.name + ":";
    for (const Property& p : model.properties) line += " " + p.key + " " + describe(p.type) + clash(p) + ",";
    if (line.back() == ',') line.pop_back();
    out.push_back(line);
  }
  return out;
}

using Lines = std::vector<std::string>;

Options allElements() {
  Options options;
  options.set(Option::AllElements, true);
  return options;
}

// The classes of a document read with all elements, or {"unusable"}.
Lines build(std::string_view json, const Options& options = allElements()) {
  const auto parsed = parseJson(json, options);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  if (!document) return {"does not parse"};
  ClassRegistry fileMap;
  if (!buildModels(fileMap, document->root(), "root", "", options)) return {"unusable"};
  return classes(fileMap);
}

TEST(AllElements, ClassesHoldTheUnionOfKeysInOrderOfFirstAppearance) {
  EXPECT_EQ(build(R"({"items": [{"a": 1, "b": 2}, {"c": 3, "a": 4}, {"d": 5, "b": 6}]})"),
            (Lines{"Root: items [Items]", "Items: a int, b int, c int, d int"}));
  // Only in later elements, and nested in them.
  EXPECT_EQ(build(R"({"hourly": [{"pop": 0}, {"pop": 0.07, "rain": {"1h": 0.2}}, {"rain": {"3h": 1}}]})"),
            (Lines{"Root: hourly [Hourly]", "Hourly: pop float, rain Rain", "Rain: 1h float, 3h int"}));
  // The default reads the first element only.
  EXPECT_EQ(build(R"({"items": [{"a": 1}, {"b": 2}]})", {}), (Lines{"Root: items [Items]", "Items: a int"}));
}

TEST(AllElements, TypesUnifyOverEveryValue) {
  struct Row {
    const char* values;  // the elements of the array under "v" of each object
    const char* type;
  };
  const Row rows[] = {
      {"1, 2", "int"},
      {"1, 2.5", "float"},  // integer and decimal give a decimal
      {"2.5, 1", "float"},
      {"null, 1", "int"},   // null gives the others' type
      {"1, null", "int"},
      {"null, null", "any"},
      {"\"a\", null", "string"},
      {"true, false", "bool"},
      {"[1], [2.5]", "[float]"},  // arrays unify their elements
      {"[1], [], null", "[int]"},
      {"[], []", "[any]"},
      {"[[1]], [[true, null]]", "[[any]] !cq@2"},
      {"{\"x\": 1}, {\"y\": \"s\"}", "V"},
      // Near misses: kinds that share no type.
      {"1, \"1\"", "any !qs@0"},
      {"1, true", "any !cq@0"},
      {"2.5, \"x\"", "any !ds@0"},
      {"{}, false", "any !co@0"},
      {"[1], 1", "any !qa@0"},
      {"[1, \"a\"], [2]", "[any] !qs@1"},
  };
  for (const Row& row : rows) {
    std::string json = "{\"list\": [";
    std::string values = row.values;
    for (std::size_t start = 0, depth = 0, i = 0; i <= values.size(); ++i) {
      if (i < values.size() && (values[i] == '[' || values[i] == '{')) ++depth;
      if (i < values.size() && (values[i] == ']' || values[i] == '}')) --depth;
      if (i == values.size() || (values[i] == ',' && depth == 0)) {
        json += (start ? ", {\"v\": " : "{\"v\": ") + values.substr(start, i - start) + "}";
        start = i + 1;
      }
    }
    json += "]}";
    const Lines lines = build(json);
    ASSERT_GE(lines.size(), 2u) << json;
    EXPECT_EQ(lines[1], std::string("List: v ") + row.type) << json;
  }
}

// Strict types, as a strict decoder needs them: null elements are noted
// at every depth of lists, and integers beyond the signed 64-bit range are
// decimals; without them, the types stay as they are.
TEST(AllElements, StrictTypesNoteNullElementsAndIntegersBeyondInt64) {
  struct Row {
    const char* value;  // of the root's "v"
    const char* type;   // reading all elements
    const char* strict; // with strict types too
  };
  const Row rows[] = {
      {"[1, null, 2]", "[int]", "[int?]"},
      {"[null, 1.5]", "[float]", "[float?]"},
      {"[{\"a\": 1}, null]", "[V]", "[V?]"},
      {"[[1, null], [2]]", "[[int]]", "[[int?]]"},
      {"[[1], null]", "[[int]]", "[[int]?]"},
      {"[[1, null], null, []]", "[[int]]", "[[int?]?]"},
      {"[[[\"a\", null]], [[]]]", "[[[string]]]", "[[[string?]]]"},
      // Near misses: no null, or null alone or among kinds that clash,
      // which "any" holds itself.
      {"[1, 2]", "[int]", "[int]"},
      {"[null, null]", "[any]", "[any]"},
      {"[[null], []]", "[[any]]", "[[any]]"},
      {"[]", "[any]", "[any]"},
      {"[1, \"a\", null]", "[any] !qs@1", "[any] !qs@1"},
      {"null", "any", "any"},
      // Integers: the signed 64-bit range's ends, and past them.
      {"9223372036854775807", "int", "int"},
      {"-9223372036854775808", "int", "int"},
      {"9223372036854775808", "int", "float"},
      {"18446744073709551615", "int", "float"},
      {"18446744073709551616", "float", "float"},
      {"[1, 9223372036854775808]", "[int]", "[float]"},
      {"[9223372036854775808, 2.5]", "[float]", "[float]"},
      {"[null, 18446744073709551615]", "[int]", "[float?]"},
      {"[[1], [9223372036854775808]]", "[[int]]", "[[float]]"},
      // A large integer is an integer to the warning.
      {"[9223372036854775808, \"a\"]", "[any] !qs@1", "[any] !qs@1"},
      {"[1, 9223372036854775808, true]", "[any] !cq@1", "[any] !cq@1"},
  };
  Options strict = allElements();
  strict.set(Option::StrictTypes, true);
  Options firstOnly;
  firstOnly.set(Option::StrictTypes, true);
  for (const Row& row : rows) {
    const std::string json = std::string(R"({"v": )") + row.value + "}";
    EXPECT_EQ(build(json).front(), std::string("Root: v ") + row.type) << row.value;
    EXPECT_EQ(build(json, strict).front(), std::string("Root: v ") + row.strict) << row.value;
  }
  // Only where all elements are read.
  EXPECT_EQ(build(R"({"v": [1, null], "n": 9223372036854775808})", firstOnly), (Lines{"Root: v [int], n int"}));
  // The objects of an array, and its members, alike; a top-level array's
  // null elements describe no class.
  EXPECT_EQ(build(R"([{"n": 1, "l": [null, {"x": 1}]}, null, {"n": 18446744073709551615}])", strict),
            (Lines{"Root: n float, l [L?]", "L: x int"}));
}

TEST(AllElements, ObjectsMergeRecursivelyAndAbsentKeysTakeTheOthersType) {
  EXPECT_EQ(build(R"({"users": [{"id": 1, "profile": {"bio": "x", "links": [{"url": "u"}]}},
                               {"id": 2, "profile": {"age": 3, "links": [{"title": "t"}, {"url": null}]}},
                               {"profile": null}]})"),
            (Lines{"Root: users [Users]", "Users: id int, profile Profile", "Profile: bio string, links [Links], age int",
                   "Links: url string, title string"}));
}

TEST(AllElements, ArraysOfArrays) {
  EXPECT_EQ(build(R"({"grid": [[1, 2], [3.5]], "names": [["a"], []], "points": [[{"z": 1}], [{"z": 2, "y": "a"}]],
                      "deep": [[[{"k": true}]]], "empty": [], "holes": [null]})"),
            (Lines{"Root: grid [[float]], names [[string]], points [[Points]], deep [[[Deep]]], empty [any], holes [any]",
                   "Points: z int, y string", "Deep: k bool"}));
}

TEST(AllElements, ATopLevelArrayOfObjectsDescribesTheRootClass) {
  struct Row {
    const char* json;
    Lines classes;
  };
  const Row rows[] = {
      {R"([{"a": 1}, {"b": "x"}])", {"Root: a int, b string"}},
      {R"([null, {"a": 1}, null])", {"Root: a int"}},
      {R"([{"user": {"id": 1}}, {"user": {"id": 2.5}}])", {"Root: user User", "User: id float"}},
      // Any other top-level array is no document the run can use.
      {R"([])", {"unusable"}},
      {R"([null])", {"unusable"}},
      {R"([1, 2])", {"unusable"}},
      {R"([{"a": 1}, 2])", {"unusable"}},
      {R"([[{"a": 1}]])", {"unusable"}},
  };
  for (const Row& row : rows) EXPECT_EQ(build(row.json), row.classes) << row.json;
  // Without all elements, no top-level array is.
  EXPECT_EQ(build(R"([{"a": 1}])", {}), (Lines{"unusable"}));
  EXPECT_EQ(build(R"({"a": 1})", {}), (Lines{"Root: a int"}));
}

TEST(AllElements, ClassesKnowWhereTheyWereMet) {
  const auto parsed = parseJson(R"({"items": [{"owner": {}}], "grid": [[{}]], "one": {}})", allElements());
  ClassRegistry fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "Shop", "XY", allElements()));
  std::vector<std::string> seen;
  for (const ClassModel& m : fileMap)
    seen.push_back(m.name + " " + m.key + " " + (m.parent.empty() ? "-" : m.parent) +
                   (m.fromArray ? " element" : ""));
  EXPECT_EQ(seen, (std::vector<std::string>{"XYShop Shop -", "XYItems items XYShop element", "XYOwner owner XYItems",
                                            "XYGrid grid XYShop element", "XYOne one XYShop"}));
}

}  // namespace
}  // namespace qm
