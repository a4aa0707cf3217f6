// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/objc_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/generate/fixtures.h"

namespace qm {
namespace {

using testing::between;
using testing::model;
using testing::prop;

constexpr std::string_view kCopyright = "// Copyright \xC2\xA9 2022 kivo. All rights reserved.\n";

// The class name QMThing is fixed here and again in the markers that propertyLines and blocks cut
// at, so renaming it means changing them together.
std::string header(std::vector<Property> properties) {
  return ObjcWriter::headerFile(ClassModel{"QMThing", std::move(properties)});
}
// The end marker starts with a newline, so the blank line before @end is consumed by the marker
// while the last property keeps its own newline. One property therefore yields exactly one line
// ending in \n.
std::string propertyLines(std::vector<Property> properties) {
  return between(header(std::move(properties)), "@interface QMThing : NSObject\n\n", "\n@end");
}
// Without imports the blank line follows the Foundation import directly, and the result is the
// empty string. With imports, the lines come back including their newlines.
std::string importLines(std::vector<Property> properties) {
  return between(header(std::move(properties)), "#import <Foundation/Foundation.h>\n",
                 "\n@interface");
}
// Everything between the implementation line and "@end": the blocks.
std::string blocks(std::vector<Property> properties) {
  // Here the end marker has no leading newline, so the blank line closing a method stays in the
  // result. That is why kClose ends in two newlines, and why a class without blocks gives an empty
  // string.
  return between(ObjcWriter::implementationFile(ClassModel{"QMThing", std::move(properties)}),
                 "@implementation QMThing\n\n", "@end");
}

TEST(ObjcBanner, NamesTheHeaderAndCarriesTheCopyrightLine) {
  EXPECT_EQ(ObjcWriter::banner("XYUser"),
            std::string("//\n// XYUser.h\n// Quillmorph\n//\n// Created by kivo on 2022/xx/xx.\n") +
                std::string(kCopyright) + "//\n\n");
  // The cut runs from the first "//" line to the next newline, so these checks see just the file
  // name line. An empty class name still gets its extension, leaving "// .h".
  EXPECT_EQ(between(ObjcWriter::banner(""), "//\n", "\n"), "// .h");
  EXPECT_EQ(between(ObjcWriter::banner("Ünïcode用户"), "//\n", "\n"), "// Ünïcode用户.h");
  // A name is a value, never part of the template it goes into.
  EXPECT_EQ(between(ObjcWriter::banner("$name$"), "//\n", "\n"), "// $name$.h");
}

// The implementation file carries the same banner text as the header, so its title line names the
// .h file as well.
TEST(ObjcBanner, HeaderAndImplementationOpenAlike) {
  for (const std::string name : {"XYUser", "", "Ünïcode用户"}) {
    const ClassModel m{name, {prop("id", IntType{})}};
    const std::string banner = ObjcWriter::banner(name);
    // The prefix is as long as the banner itself. If the file were shorter, substr would return
    // what there is and the comparison would fail instead of throwing.
    EXPECT_EQ(ObjcWriter::headerFile(m).substr(0, banner.size()), banner) << name;
    EXPECT_EQ(ObjcWriter::implementationFile(m).substr(0, banner.size()), banner) << name;
  }
}

// Strings and lists are declared copy, numbers and booleans assign, and model objects and id
// strong. With default options a list names its element type for models and strings, and stays a
// plain NSArray for id and scalars.
TEST(ObjcHeader, OneLinePerPropertyType) {
  struct Case {
    const char* label;
    PropertyType type;
    std::string line;
  };
  const Case cases[] = {
      {"string", StringType{}, "@property (copy, nonatomic) NSString *key;\n"},
      {"int", IntType{}, "@property (assign, nonatomic) NSInteger key;\n"},
      {"float", FloatType{}, "@property (assign, nonatomic) double key;\n"},
      {"bool", BoolType{}, "@property (assign, nonatomic) BOOL key;\n"},
      {"id", IdType{}, "@property (strong, nonatomic) id key;\n"},
      {"model", model("QMOther"), "@property (strong, nonatomic) QMOther *key;\n"},
      {"list of model", listOf(ModelType{"QMOther"}),
       "@property (copy, nonatomic) NSArray <QMOther*> *key;\n"},
      {"list of string", listOf(StringType{}),
       "@property (copy, nonatomic) NSArray <NSString*> *key;\n"},
      {"list of id", listOf(IdType{}), "@property (copy, nonatomic) NSArray *key;\n"},
      {"list of int", listOf(IntType{}), "@property (copy, nonatomic) NSArray *key;\n"},
      {"list of float", listOf(FloatType{}), "@property (copy, nonatomic) NSArray *key;\n"},
      {"list of bool", listOf(BoolType{}), "@property (copy, nonatomic) NSArray *key;\n"},
  };
  for (const auto& c : cases) {
    // One property per header, so the text between the markers must be that single line; a stray
    // extra line would fail the case too. The label tells which row failed, since the rows share
    // one assertion.
    EXPECT_EQ(propertyLines({Property{"key", c.type}}), c.line) << c.label;
  }
}

Options allElements() {
  Options options;
  options.set(Option::AllElements, true);
  return options;
}

// Passing {} for the options selects the defaults, so the same helper can also produce the
// ordinary spelling for comparison.
std::string typedHeader(std::vector<Property> properties, const Options& options = allElements()) {
  return ObjcWriter::headerFile(ClassModel{"QMThing", std::move(properties)}, {}, options);
}

// Objective-C type arguments must be object types, so int, float and bool elements all appear as
// NSNumber. Nesting is spelled from the inside out: a list of lists of int becomes
// NSArray<NSArray<NSNumber *> *>. An element of type id adds no argument at its level, so a list
// of lists of any ends as NSArray<NSArray *>.
TEST(ObjcHeader, ArraysTypedByTheirElementsReadingAllElements) {
  struct Case {
    const char* label;
    PropertyType type;
    std::string line;
  };
  const ArrayItemType listOfInt = listOf(IntType{});
  const Case cases[] = {
      {"list of int", listOf(IntType{}), "@property (copy, nonatomic) NSArray<NSNumber *> *key;\n"},
      {"list of float", listOf(FloatType{}), "@property (copy, nonatomic) NSArray<NSNumber *> *key;\n"},
      {"list of bool", listOf(BoolType{}), "@property (copy, nonatomic) NSArray<NSNumber *> *key;\n"},
      {"list of string", listOf(StringType{}), "@property (copy, nonatomic) NSArray<NSString *> *key;\n"},
      {"list of model", listOf(ModelType{"QMOther"}), "@property (copy, nonatomic) NSArray<QMOther *> *key;\n"},
      {"list of any", listOf(IdType{}), "@property (copy, nonatomic) NSArray *key;\n"},
      {"list of lists of int", listOf(listOfInt),
       "@property (copy, nonatomic) NSArray<NSArray<NSNumber *> *> *key;\n"},
      {"list of lists of model", listOf(listOf(ModelType{"QMOther"})),
       "@property (copy, nonatomic) NSArray<NSArray<QMOther *> *> *key;\n"},
      {"list of lists of any", listOf(listOf(IdType{})), "@property (copy, nonatomic) NSArray<NSArray *> *key;\n"},
      {"int", IntType{}, "@property (assign, nonatomic) NSInteger key;\n"},
      {"float", FloatType{}, "@property (assign, nonatomic) double key;\n"},
      {"model", model("QMOther"), "@property (strong, nonatomic) QMOther *key;\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(between(typedHeader({Property{"key", c.type}}), "@interface QMThing : NSObject\n\n", "\n@end"), c.line)
        << c.label;
  }
  // The default keeps its spelling; a list of lists is a plain array there.
  EXPECT_EQ(propertyLines({prop("key", listOf(listOfInt))}), "@property (copy, nonatomic) NSArray *key;\n");
  // Whole files are compared here, so explicit default options must match omitted ones in the
  // banner and imports as well as in the property line.
  EXPECT_EQ(typedHeader({prop("key", listOf(StringType{}))}, {}),
            header({prop("key", listOf(StringType{}))}));
  // A class deep in lists is imported too.
  EXPECT_EQ(between(typedHeader({prop("grid", listOf(listOf(ModelType{"QMCell"})))}), "<Foundation/Foundation.h>\n",
                    "\n@interface"),
            "#import \"QMCell.h\"\n");
}

// The order zeta, id, alpha, ID would change under any sorting. The key id is declared as ID, and
// the key ID keeps its name, so both lines appear, told apart by their types.
TEST(ObjcHeader, DeclaresPropertiesInModelOrderUnderTheirDeclaredNames) {
  EXPECT_EQ(propertyLines({prop("zeta", IntType{}), prop("id", StringType{}),
                           prop("alpha", BoolType{}), prop("ID", IntType{})}),
            "@property (assign, nonatomic) NSInteger zeta;\n"
            "@property (copy, nonatomic) NSString *ID;\n"
            "@property (assign, nonatomic) BOOL alpha;\n"
            "@property (assign, nonatomic) NSInteger ID;\n");
  // Keys and class names go in as they stand, template markers included.
  EXPECT_EQ(propertyLines({prop("first name", model("$name$ Q\"x"))}),
            "@property (strong, nonatomic) $name$ Q\"x *first name;\n");
}

TEST(ObjcHeader, ImportsEachReferencedClassOnceInOrderOfFirstReference) {
  EXPECT_EQ(importLines({}), "");
  EXPECT_EQ(importLines({prop("a", StringType{}), prop("b", listOf(StringType{})),
                         prop("c", IdType{}), prop("d", listOf(IdType{}))}),
            "");
  // Direct references and list elements count alike. Property a brings in QMB, b brings in QMA,
  // and c, d and f repeat those two, so the next new import is QMC from g.
  EXPECT_EQ(importLines({prop("a", model("QMB")), prop("b", listOf(ModelType{"QMA"})),
                         prop("c", model("QMB")), prop("d", listOf(ModelType{"QMB"})),
                         prop("e", StringType{}), prop("f", model("QMA")),
                         prop("g", listOf(ModelType{"QMC"}))}),
            "#import \"QMB.h\"\n#import \"QMA.h\"\n#import \"QMC.h\"\n");
  // Class names compare as whole texts: neither a prefix nor a case variant
  // counts as already imported, and an empty name is a name too.
  EXPECT_EQ(importLines({prop("a", model("QMA")), prop("b", model("QMAB")),
                         prop("c", model("qma")), prop("d", model("")), prop("e", model(""))}),
            "#import \"QMA.h\"\n#import \"QMAB.h\"\n#import \"qma.h\"\n#import \".h\"\n");
}

TEST(ObjcHeader, ImportsStayUniqueAndOrderedForThousandsOfProperties) {
  std::vector<Property> properties;
  std::string expected;
  for (int i = 0; i < 6000; ++i) {
    const std::string className = "QM" + std::to_string(i % 2000);
    // Class names repeat after 2000 properties: p0, p2000 and p4000 all refer to QM0. Just the
    // first round adds imports, so the expected text has 2000 lines in numeric order.
    if (i < 2000) expected += "#import \"" + className + ".h\"\n";
    properties.push_back(prop("p" + std::to_string(i),
                              i % 2 ? model(className) : listOf(ModelType{className})));
  }
  EXPECT_EQ(importLines(std::move(properties)), expected);
}

// MJExtension asks a class for this dictionary to learn which JSON key fills a property: the
// property name is on the left, the key on the right.
constexpr std::string_view kRenameOpen =
    "+ (NSDictionary *)mj_replacedKeyFromPropertyName {\n    return @{\n";
constexpr std::string_view kArrayClassOpen =
    "+ (NSDictionary *)mj_objectClassInArray {\n    return @{\n";
constexpr std::string_view kClose = "    };\n}\n\n";

// Entries bring their own eight-space indent, trailing comma and newline. The views are turned
// into strings first because operator+ does not join a string with a string_view.
std::string block(std::string_view open, std::string_view entries) {
  return std::string(open) + std::string(entries) + std::string(kClose);
}

TEST(ObjcImplementation, RenameAndArrayClassBlocks) {
  // The same rename entry is expected whatever the type of the key id, since it depends on the
  // name alone.
  const std::string renameId = block(kRenameOpen, "        @\"ID\" : @\"id\",\n");
  struct Case {
    const char* label;
    std::vector<Property> properties;
    std::string blocks;
  };
  // An empty expectation means the method is left out altogether, not written with an empty
  // dictionary. In the model order case, the direct reference "one" gets no entry, while QMZeta is
  // listed twice because entries go by property, not by class.
  const Case cases[] = {
      {"no properties", {}, ""},
      {"nothing special",
       {prop("name", StringType{}), prop("profile", model("QMProfile")),
        prop("tags", listOf(StringType{})), prop("holes", listOf(IdType{})),
        prop("counts", listOf(IntType{})), prop("ratios", listOf(FloatType{})),
        prop("flags", listOf(BoolType{})), prop("friends", IdType{})},
       ""},
      {"key ID is declared as itself", {prop("ID", IntType{})}, ""},
      {"key id of type int", {prop("id", IntType{})}, renameId},
      {"key id of type model", {prop("id", model("QMOther"))}, renameId},
      {"key id of type list of string", {prop("id", listOf(StringType{}))}, renameId},
      {"key id of type id", {prop("id", IdType{})}, renameId},
      {"key id twice", {prop("id", IntType{}), prop("id", StringType{})},
       block(kRenameOpen, "        @\"ID\" : @\"id\",\n        @\"ID\" : @\"id\",\n")},
      {"lists of objects in model order",
       {prop("zeta", listOf(ModelType{"QMZeta"})), prop("one", model("QMOne")),
        prop("alpha", listOf(ModelType{"QMAlpha"})), prop("again", listOf(ModelType{"QMZeta"}))},
       block(kArrayClassOpen,
             "        @\"zeta\" : NSStringFromClass(QMZeta.class),\n"
             "        @\"alpha\" : NSStringFromClass(QMAlpha.class),\n"
             "        @\"again\" : NSStringFromClass(QMZeta.class),\n")},
      {"both blocks, renames first",
       {prop("friends", listOf(ModelType{"QMFriends"})), prop("id", IntType{})},
       renameId + block(kArrayClassOpen,
                        "        @\"friends\" : NSStringFromClass(QMFriends.class),\n")},
      // MJExtension finds element classes by declared property name.
      {"key id holding a list of objects",
       {prop("id", listOf(ModelType{"QMItem"}))},
       renameId + block(kArrayClassOpen, "        @\"ID\" : NSStringFromClass(QMItem.class),\n")},
      {"keys and class names unescaped",
       {prop("a\"b c", listOf(ModelType{"Q$name$"}))},
       block(kArrayClassOpen, "        @\"a\"b c\" : NSStringFromClass(Q$name$.class),\n")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(blocks(c.properties), c.blocks) << c.label;
  }
}

// An entry names the class of a list's direct elements. The elements of grid are themselves lists,
// so QMCell is not named although it is a model class, and names has no model class at all; items
// alone remains.
TEST(ObjcImplementation, MJExtensionIsToldOnlyTheClassesItCanFill) {
  const ClassModel m{"QMThing",
                    {prop("items", listOf(ModelType{"QMItem"})), prop("grid", listOf(listOf(ModelType{"QMCell"}))),
                     prop("names", listOf(listOf(StringType{})))}};
  EXPECT_EQ(between(ObjcWriter::implementationFile(m), "@implementation QMThing\n\n", "@end"),
            block(kArrayClassOpen, "        @\"items\" : NSStringFromClass(QMItem.class),\n"));
}

}  // namespace
}  // namespace qm
