// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/handyjson_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/generate/fixtures.h"

namespace qm {
namespace {

using testing::between;
using testing::model;
using testing::prop;

// Runs the writer with its default options on a class fixed as QMThing, because the cut markers in
// the helpers below spell that name out.
std::string swift(std::vector<Property> properties) {
  return HandyJsonWriter::classFile(ClassModel{"QMThing", std::move(properties)});
}
// Cuts out just the property lines. The end marker starts with the newline of the blank line
// before the initializer, so a single Int property gives "    var key : Int?\n", ending in its own
// newline and nothing more.
std::string declarations(std::vector<Property> properties) {
  return between(swift(std::move(properties)), "class QMThing: NSObject, HandyJSON {\n\n",
                 "\n    required override init()");
}
// Everything after the initializer: the mapping function, if any, and "}".
std::string afterInit(std::vector<Property> properties) {
  const std::string text = swift(std::move(properties));
  // The marker includes the blank line after the initializer, so a class without a mapping
  // function leaves exactly "}".
  constexpr std::string_view init = "    required override init() {\n        super.init()\n    }\n\n";
  const auto at = text.find(init);
  // The placeholder matches no expected tail, so a missing initializer shows up as a readable
  // mismatch. Without the check, npos plus init.size() would wrap round to init.size() - 1 and cut
  // at an unrelated place.
  return at == std::string::npos ? "<no initializer>" : text.substr(at + init.size());
}

TEST(SwiftBanner, NamesTheSwiftFileWithoutCopyrightLine) {
  EXPECT_EQ(HandyJsonWriter::banner("Demo"),
            "//\n// Demo.swift\n// Quillmorph\n//\n// Created by kivo on 2022/xx/xx.\n//\n\n");
  // The cut starts after the first "//" line and stops at the next newline, which leaves the file
  // name line alone. An empty name still gets the extension.
  EXPECT_EQ(between(HandyJsonWriter::banner(""), "//\n", "\n"), "// .swift");
  EXPECT_EQ(between(HandyJsonWriter::banner("Ünïcode用户"), "//\n", "\n"),
            "// Ünïcode用户.swift");
  const ClassModel m{"Ünïcode用户", {}};
  // rfind with position 0 can match only at the very start, so this checks that the class file
  // begins with the banner made from the class name.
  EXPECT_EQ(HandyJsonWriter::classFile(m).rfind(HandyJsonWriter::banner(m.name), 0), 0u);
}

// With default options a list keeps its element type only for strings and models; the other
// element types here fall back to Any, while the same types outside a list keep their own.
TEST(SwiftFile, OneDeclarationPerPropertyType) {
  struct Case {
    const char* label;
    PropertyType type;
    std::string line;
  };
  const Case cases[] = {
      {"model", model("QMOther"), "    var key : QMOther?\n"},
      {"list of model", listOf(ModelType{"QMOther"}), "    var key : [QMOther]?\n"},
      {"list of string", listOf(StringType{}), "    var key : [String]?\n"},
      {"list of id", listOf(IdType{}), "    var key : [Any]?\n"},
      {"list of int", listOf(IntType{}), "    var key : [Any]?\n"},
      {"list of float", listOf(FloatType{}), "    var key : [Any]?\n"},
      {"list of bool", listOf(BoolType{}), "    var key : [Any]?\n"},
      {"id", IdType{}, "    var key : Any?\n"},
      {"int", IntType{}, "    var key : Int?\n"},
      {"string", StringType{}, "    var key : String?\n"},
      {"float", FloatType{}, "    var key : Float?\n"},
      {"bool", BoolType{}, "    var key : Bool?\n"},
  };
  for (const auto& c : cases) {
    // The whole declaration block is compared, so a stray extra line fails as well as a wrong
    // type.
    EXPECT_EQ(declarations({Property{"key", c.type}}), c.line) << c.label;
  }
}

TEST(SwiftFile, ArraysTypedByTheirElementsAndDecimalsAsDouble) {
  Options allElements;
  allElements.set(Option::AllElements, true);
  // Copied from allElements, so both options are on and any difference between the two expected
  // columns comes from the idiomatic names alone: [Float] against [Double], at any list depth
  // shown.
  Options idiomatic = allElements;
  idiomatic.set(Option::IdiomaticNames, true);
  struct Case {
    const char* label;
    PropertyType type;
    std::string typed;      // reading all elements
    std::string idiomatic;  // and with idiomatic names
  };
  const Case cases[] = {
      {"list of int", listOf(IntType{}), "[Int]", "[Int]"},
      {"list of float", listOf(FloatType{}), "[Float]", "[Double]"},
      {"list of bool", listOf(BoolType{}), "[Bool]", "[Bool]"},
      {"list of string", listOf(StringType{}), "[String]", "[String]"},
      {"list of model", listOf(ModelType{"QMOther"}), "[QMOther]", "[QMOther]"},
      {"list of any", listOf(IdType{}), "[Any]", "[Any]"},
      {"list of lists of float", listOf(listOf(FloatType{})), "[[Float]]", "[[Double]]"},
      {"list of lists of model", listOf(listOf(ModelType{"QMOther"})), "[[QMOther]]", "[[QMOther]]"},
      {"list of lists of any", listOf(listOf(IdType{})), "[[Any]]", "[[Any]]"},
      {"float", FloatType{}, "Float", "Double"},
      {"int", IntType{}, "Int", "Int"},
  };
  // Unlike declarations(), this passes options through; the names argument stays at its default,
  // so the key is written as it is.
  auto line = [](const PropertyType& type, const Options& options) {
    return between(HandyJsonWriter::classFile(ClassModel{"QMThing", {Property{"key", type}}}, {}, options),
                   "class QMThing: NSObject, HandyJSON {\n\n", "\n    required override init()");
  };
  for (const auto& c : cases) {
    EXPECT_EQ(line(c.type, allElements), "    var key : " + c.typed + "?\n") << c.label;
    EXPECT_EQ(line(c.type, idiomatic), "    var key : " + c.idiomatic + "?\n") << c.label;
  }
  // The default: a list of lists is a list of Any.
  EXPECT_EQ(declarations({prop("key", listOf(listOf(FloatType{})))}), "    var key : [Any]?\n");
  // The same lambda with no options set gives [Any] again, which ties the typed lists above to the
  // options.
  EXPECT_EQ(line(listOf(FloatType{}), {}), "    var key : [Any]?\n");
}

TEST(SwiftFile, DeclaresInModelOrderWithKeysUnchanged) {
  // The key "id" is written as ID and keeps its place, even though a real "ID" follows: both lines
  // appear, one String and one Int. Quotes, spaces and dollar signs go through unescaped.
  EXPECT_EQ(declarations({prop("zeta", IntType{}), prop("id", StringType{}),
                          prop("alpha", BoolType{}), prop("ID", IntType{}),
                          prop("first-name \"x\"", model("$name$"))}),
            "    var zeta : Int?\n"
            "    var ID : String?\n"
            "    var alpha : Bool?\n"
            "    var ID : Int?\n"
            "    var first-name \"x\" : $name$?\n");
}

TEST(SwiftFile, MappingFunctionOnlyForRenamedKeys) {
  // The property is passed under its new name and the JSON key under its old one. The last "}"
  // closes the class, with no newline after it.
  const std::string mapping =
      "    func mapping(mapper: HelpingMapper) {\n"
      "        mapper.specify(property: &ID, name: \"id\")\n"
      "    }\n\n}";
  struct Case {
    const char* label;
    std::vector<Property> properties;
    std::string tail;
  };
  // Only the exact key "id" is renamed, so "ID", "Id" and "uid" leave the function out altogether.
  // A repeated "id" gets one mapper line per property, not one per distinct key.
  const Case cases[] = {
      {"no properties", {}, "}"},
      {"no key id",
       {prop("ID", IntType{}), prop("Id", IntType{}), prop("uid", IntType{}), prop("x", IdType{})},
       "}"},
      {"key id", {prop("name", StringType{}), prop("id", IntType{})}, mapping},
      // The mapper line does not depend on the type.
      {"key id of type id", {prop("id", IdType{})}, mapping},
      {"key id holding a list of objects", {prop("id", listOf(ModelType{"QMX"}))}, mapping},
      {"key id twice", {prop("id", IntType{}), prop("id", listOf(ModelType{"QMX"}))},
       "    func mapping(mapper: HelpingMapper) {\n"
       "        mapper.specify(property: &ID, name: \"id\")\n"
       "        mapper.specify(property: &ID, name: \"id\")\n"
       "    }\n\n}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(afterInit(c.properties), c.tail) << c.label;
  }
}

}  // namespace
}  // namespace qm
