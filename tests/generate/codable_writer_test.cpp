// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/codable_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generate/handyjson_writer.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/generate/fixtures.h"

namespace qm {
namespace {

using testing::between;
using testing::model;
using testing::prop;
using testing::readExpected;
using testing::styleOf;

// A registry of hand-made models, in the order given, of classes named
// with `prefix`.
ClassRegistry registry(std::vector<ClassModel> models, std::string prefix = "") {
  ClassRegistry fileMap;
  // The prefix is kept apart from the class names, which go in exactly as given. The writer puts
  // it in front of the name of the JSON value type: the class XYA under the prefix XY gives
  // XYJSONValue.
  fileMap.clear(std::move(prefix));
  for (ClassModel& m : models) {
    // A model is stored under its name, then filled in through the reference that insert gives
    // back. Just the name and the properties are carried over, so any other field set on a
    // hand-made model would not reach the writer.
    ClassModel& added = fileMap.insert(m.name);
    added.properties = std::move(m.properties);
  }
  return fileMap;
}

// The models of a document, built as a Codable run builds them.
ClassRegistry codableModels(std::string_view json, std::string_view prefix, std::string_view root) {
  // Parsing and building share these options, since they decide how numbers and nulls are typed. A
  // test that then writes such models passes the same options to the writer.
  const Options options = styleOf("codable").implied;
  ClassRegistry fileMap;
  const auto parsed = parseJson(json, options);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  // A failed parse leaves the pointer null, and the && then keeps the builder from running. The
  // expectation does not stop the test: the registry comes back as it stands, possibly empty. The
  // builder takes the root name before the prefix, the reverse of this function's parameters, and
  // as both are string views a swap would still compile.
  EXPECT_TRUE(document && buildModels(fileMap, document->root(), root, prefix, options)) << json;
  return fileMap;
}

// Without options the writer runs with none at all, not with those the style implies; tests of
// built documents pass the implied ones themselves.
CodableWriter writer(const ClassRegistry& fileMap, const Options& options = {}) {
  return CodableWriter(styleOf("codable"), fileMap, options);
}

// The name must be one the registry holds, as the result of the lookup is dereferenced at once. It
// is the name in the registry, which may differ from the one written in Swift.
std::string codable(const ClassRegistry& fileMap, std::string_view name) {
  return writer(fileMap).classFile(*fileMap.find(name));
}

// The body of the one class of a registry, between its opening line and
// the closing brace.
std::string body(std::vector<Property> properties) {
  // The empty QMOther is there so that a property of that type refers to a class of the run.
  const ClassRegistry fileMap = registry({ClassModel{"QMThing", std::move(properties)}, ClassModel{"QMOther", {}}});
  const std::string text = codable(fileMap, "QMThing");
  constexpr std::string_view open = "struct QMThing: Codable {\n";
  const auto from = text.find(open);
  // This text equals no expected body, so a final class, or a file that does not end with its
  // closing brace, shows up as a plain mismatch in the calling test.
  if (from == std::string::npos || !text.ends_with("}\n")) return "<not a struct>";
  // The length leaves out the last two characters, the brace and its newline. With the
  // 26-character opening found at 40 in a text of 100, the body starts at 66 and has 32
  // characters, ending at 98. A struct without properties gives an empty body.
  return text.substr(from + open.size(), text.size() - 2 - from - open.size());
}

// Whole files are compared with stored ones, header and blank lines included, so a change in the
// layout of the output needs those files updated too.
TEST(CodableFile, ExpectedFilesOfTheReadmeExampleAndEveryKind) {
  struct Case {
    std::string_view json, root, prefix;
    std::vector<std::string_view> files;
  };
  const Case cases[] = {
      {R"({"id": 7, "profile": {"nick": "k"}})", "user", "XY", {"XYUser", "XYProfile"}},
      {R"({"id": 1, "name": "n", "price": 9.5, "big": 123456789012345678901234567890, "active": true,
           "nothing": null, "tags": ["a"], "scores": [1, 2], "ratios": [0.5], "flags": [true], "empty": [],
           "owner": {"login": "x"}, "items": [{"sku": "a"}, {"sku": "b", "qty": 2}], "default": 1,
           "first-name": "x", "description": "d", "grid": [[1, 2], [3.5]], "cells": [[{"x": 1}]],
           "mixed": [1, "a"]})",
       "kinds",
       "",
       {"Kinds", "Owner", "Items", "Cells", "JSONValue"}},
  };
  for (const Case& c : cases) {
    const ClassRegistry fileMap = codableModels(c.json, c.prefix, c.root);
    const CodableWriter run = writer(fileMap, styleOf("codable").implied);
    std::vector<std::pair<std::string, std::string>> made;  // file name, text
    for (const ClassModel& m : fileMap) made.emplace_back(run.names().className(m.name), run.classFile(m));
    // The JSON value type comes after the classes, so a case has to list it last. The first
    // document has no value that needs it and lists two classes alone.
    if (run.needsJsonValue()) made.emplace_back(run.jsonValueName(), run.jsonValueFile());
    // The loop below indexes the expected names by position, so a differing count has to stop the
    // test here.
    ASSERT_EQ(made.size(), c.files.size()) << c.root;
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i].first, c.files[i]);
      const std::string expected = readExpected("codable/" + std::string(c.files[i]) + ".swift");
      ASSERT_FALSE(expected.empty()) << c.files[i] << " is missing";
      EXPECT_EQ(made[i].second, expected) << c.files[i];
    }
  }
}

// The key is also a valid Swift name, so no CodingKeys follow and the body is one line. The last
// question mark belongs to the property; those further in come from the second argument of listOf,
// which marks elements that may be null. Set on both levels of a list of lists of strings, it
// gives [[String?]?]?.
TEST(CodableFile, OneOptionalPropertyPerType) {
  struct Case {
    const char* label;
    PropertyType type;
    std::string line;
  };
  const Case cases[] = {
      {"model", model("QMOther"), "    var key: QMOther?\n"},
      {"list of model", listOf(ModelType{"QMOther"}), "    var key: [QMOther]?\n"},
      {"list of string", listOf(StringType{}), "    var key: [String]?\n"},
      {"list of int", listOf(IntType{}), "    var key: [Int]?\n"},
      {"list of float", listOf(FloatType{}), "    var key: [Double]?\n"},
      {"list of bool", listOf(BoolType{}), "    var key: [Bool]?\n"},
      {"list of id", listOf(IdType{}), "    var key: [JSONValue]?\n"},
      {"list of lists of int", listOf(listOf(IntType{})), "    var key: [[Int]]?\n"},
      {"list of lists of model", listOf(listOf(listOf(ModelType{"QMOther"}))), "    var key: [[[QMOther]]]?\n"},
      {"list of int or null", listOf(IntType{}, true), "    var key: [Int?]?\n"},
      {"list of model or null", listOf(ModelType{"QMOther"}, true), "    var key: [QMOther?]?\n"},
      {"list of lists of int, or null", listOf(listOf(IntType{}), true), "    var key: [[Int]?]?\n"},
      {"list of lists of float or null", listOf(listOf(FloatType{}, true)), "    var key: [[Double?]]?\n"},
      {"both", listOf(listOf(StringType{}, true), true), "    var key: [[String?]?]?\n"},
      {"id", IdType{}, "    var key: JSONValue?\n"},
      {"int", IntType{}, "    var key: Int?\n"},
      {"string", StringType{}, "    var key: String?\n"},
      {"float", FloatType{}, "    var key: Double?\n"},
      {"bool", BoolType{}, "    var key: Bool?\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(body({prop("key", c.type)}), c.line) << c.label;
}

// What JSONDecoder refuses in a type, the run's options keep out of it: a
// null element where the element is not optional, and an integer beyond
// Int's range in an Int.
TEST(CodableFile, NullElementsAreOptionalAndIntegersBeyondIntAreDouble) {
  // The value of big is one more than the largest Int, so it becomes a Double, while small is
  // exactly that limit and stays an Int. In bigs a single large element turns the whole list into
  // Doubles. Elements typed JSONValue get no question mark, since that type holds null itself.
  const ClassRegistry fileMap = codableModels(R"({"ints": [1, null], "grid": [[0.5, null], null], "nulls": [null],
      "mixed": [1, "a", null], "big": 9223372036854775808, "bigs": [1, 18446744073709551615],
      "small": 9223372036854775807, "negative": -9223372036854775808})",
                                        "", "root");
  const CodableWriter run = writer(fileMap, styleOf("codable").implied);
  EXPECT_EQ(between(run.classFile(fileMap.front()), "Codable {\n", "}"),
            "    var ints: [Int?]?\n"
            "    var grid: [[Double?]?]?\n"
            "    var nulls: [JSONValue]?\n"
            "    var mixed: [JSONValue]?\n"
            "    var big: Double?\n"
            "    var bigs: [Double]?\n"
            "    var small: Int?\n"
            "    var negative: Int?\n");
}

// A String enum case without a value takes its own name as its raw value, and the backticks are
// not part of that name. That is why `in` needs no text after it and still reads the key "in".
TEST(CodableFile, CodingKeysOnlyWhereANameDiffersFromItsKey) {
  EXPECT_EQ(body({}), "");
  EXPECT_EQ(body({prop("name", StringType{}), prop("count", IntType{})}),
            "    var name: String?\n    var count: Int?\n");
  // A keyword between backticks keeps its key as its name.
  EXPECT_EQ(body({prop("default", IntType{})}), "    var `default`: Int?\n");
  // Once one name differs, every property is listed, or it would not be
  // decoded at all.
  EXPECT_EQ(body({prop("id", IntType{}), prop("first-name", StringType{}), prop("in", BoolType{})}),
            "    var ID: Int?\n"
            "    var firstName: String?\n"
            "    var `in`: Bool?\n"
            "\n"
            "    enum CodingKeys: String, CodingKey {\n"
            "        case ID = \"id\"\n"
            "        case firstName = \"first-name\"\n"
            "        case `in`\n"
            "    }\n");
  // The quote and the backslash cannot stand in a Swift name, so they are dropped and the letter
  // after each is capitalised, giving aBC. In the string literal both stay, each escaped with a
  // backslash.
  EXPECT_EQ(between(body({prop("a\"b\\c", IntType{})}), "case ", "\n"), "aBC = \"a\\\"b\\\\c\"");
}

TEST(CodableFile, NamesOfStructsNotOfNSObject) {
  // NSObject's members are fine names in a struct; CodingKeys and the
  // types the code refers to are not.
  EXPECT_EQ(body({prop("description", StringType{}), prop("hash", IntType{})}),
            "    var description: String?\n    var hash: Int?\n");
  // The name is taken by the nested enum that maps the keys, hence the underscore.
  EXPECT_EQ(between(body({prop("CodingKeys", IntType{})}), "    var ", ":"), "CodingKeys_");
  // Both classes carry names that the generated code itself uses, as a protocol and as a number
  // type. The property has to follow the renaming of its class, or it would be declared as a plain
  // number.
  const ClassRegistry fileMap = registry({ClassModel{"Codable", {prop("double", model("Double"))}}, ClassModel{"Double", {}}});
  const CodableWriter run = writer(fileMap);
  EXPECT_EQ(run.names().className("Codable"), "Codable_");
  EXPECT_EQ(between(run.classFile(*fileMap.find("Codable")), "var double: ", "?"), "Double_");
}

// A Swift struct cannot contain itself in place, not even through an optional, because its size
// would have no end. An array keeps its elements elsewhere and so breaks the ring. Models on the
// ring become classes, while one that merely leads into it, like Root, stays a struct.
TEST(CodableFile, AClassWhereAStructWouldHoldItself) {
  struct Case {
    const char* label;
    std::vector<ClassModel> models;
    std::vector<std::string_view> classes;
  };
  const Case cases[] = {
      {"a tree", {{"A", {prop("b", model("B")), prop("c", model("C"))}}, {"B", {prop("c", model("C"))}}, {"C", {}}},
       {}},
      {"itself", {{"Node", {prop("next", model("Node")), prop("value", IntType{})}}}, {"Node"}},
      {"through another", {{"A", {prop("b", model("B"))}}, {"B", {prop("a", model("A"))}}}, {"A", "B"}},
      {"through two, beside a struct that holds the ring",
       {{"Root", {prop("a", model("A"))}}, {"A", {prop("b", model("B"))}}, {"B", {prop("c", model("C"))}},
        {"C", {prop("a", model("A"))}}},
       {"A", "B", "C"}},
      {"through an array only", {{"Tree", {prop("children", listOf(ModelType{"Tree"}))}}}, {}},
      {"an array out of the ring, a struct in it",
       {{"A", {prop("b", model("B"))}}, {"B", {prop("list", listOf(ModelType{"A"}))}}}, {}},
  };
  for (const Case& c : cases) {
    const ClassRegistry fileMap = registry(c.models);
    const CodableWriter run = writer(fileMap);
    for (const ClassModel& m : fileMap) {
      const bool expected = std::find(c.classes.begin(), c.classes.end(), m.name) != c.classes.end();
      EXPECT_EQ(run.isClass(m), expected) << c.label << ": " << m.name;
      const std::string text = run.classFile(m);
      // The newline in front ties the match to the start of a line. The registry's name is
      // searched for unchanged, so the cases must use names the writer does not have to rename.
      EXPECT_NE(text.find((expected ? "\nfinal class " : "\nstruct ") + m.name + ": Codable {\n"),
                std::string::npos)
          << c.label << ": " << text;
    }
  }
}

// Deep nesting is the builder's everyday output (one model per level), so
// the walk must neither recurse nor go over the stack again per model.
TEST(CodableFile, ChainsOfAHundredThousandModels) {
  constexpr int kChain = 100000;
  for (const bool ring : {false, true}) {
    std::vector<ClassModel> models;
    for (int i = 0; i < kChain; ++i) {
      models.push_back({"M" + std::to_string(i), {}});
      // Without the ring the last model gets no property and the chain ends there. With it, (99999
      // + 1) % 100000 is 0, so the last model points back to M0 and the whole chain is one cycle.
      if (ring || i + 1 < kChain) models.back().properties.push_back(prop("next", model("M" + std::to_string((i + 1) % kChain))));
    }
    const ClassRegistry fileMap = registry(std::move(models));
    const CodableWriter run = writer(fileMap);
    EXPECT_EQ(run.isClass(*fileMap.find("M0")), ring);
    // This name is the last one of the chain and has to change along with kChain.
    EXPECT_EQ(run.isClass(*fileMap.find("M99999")), ring);
  }
}

TEST(CodableWriter, JsonValueOnlyWhenAPropertyNeedsIt) {
  const ClassRegistry none = registry({ClassModel{"A", {prop("x", IntType{}), prop("l", listOf(StringType{}))}}});
  EXPECT_FALSE(writer(none).needsJsonValue());
  for (const PropertyType& type :
       {PropertyType{IdType{}}, PropertyType{listOf(IdType{})}, PropertyType{listOf(listOf(IdType{}))}}) {
    // The type that needs the JSON value sits in the second class, so a check that looked at the
    // first class alone would fail here, as would one that did not look inside nested lists.
    const ClassRegistry fileMap = registry({ClassModel{"A", {prop("x", IntType{})}}, ClassModel{"B", {prop("y", type)}}});
    EXPECT_TRUE(writer(fileMap).needsJsonValue());
  }
}

// A character not allowed in a Swift name is dropped from the prefix, so X- gives XJSONValue. When
// the name is taken, the number goes after the prefix; without a prefix it goes at the end, since
// a Swift name cannot begin with a digit.
TEST(CodableWriter, JsonValueTakesThePrefixAndAFreeName) {
  const ClassRegistry plain = registry({ClassModel{"XYA", {prop("x", IdType{})}}}, "XY");
  EXPECT_EQ(writer(plain).jsonValueName(), "XYJSONValue");
  const ClassRegistry badPrefix = registry({ClassModel{"X-A", {prop("x", IdType{})}}}, "X-");
  EXPECT_EQ(writer(badPrefix).jsonValueName(), "XJSONValue");
  const ClassRegistry taken = registry({ClassModel{"XYJSONValue", {prop("x", IdType{})}}}, "XY");
  EXPECT_EQ(writer(taken).jsonValueName(), "XY1JSONValue");
  const ClassRegistry takenBare = registry({ClassModel{"JSONValue", {prop("x", IdType{})}}});
  EXPECT_EQ(writer(takenBare).jsonValueName(), "JSONValue1");

  const CodableWriter run = writer(plain);
  const std::string text = run.jsonValueFile();
  // Searching backwards from position 0, rfind can match nowhere but at the very start, so this
  // checks how the file begins.
  EXPECT_EQ(text.rfind("//\n// XYJSONValue.swift\n// Quillmorph\n//\n\nimport Foundation\n\nenum XYJSONValue: Codable {\n", 0),
            0u);
  // The type refers to itself for nested values, and those references need the prefix as well.
  EXPECT_NE(text.find("case object([String: XYJSONValue])"), std::string::npos);
  EXPECT_TRUE(text.ends_with("}\n"));
}

}  // namespace
}  // namespace qm
