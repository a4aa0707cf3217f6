// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/json_reader.h"
#include "model/model_builder.h"

namespace qm {
namespace {

// The two overloads call each other, one step for each level of nested lists, so this one has to
// be declared before the list branch below uses it.
std::string describe(const ArrayItemType& type);
std::string describe(const PropertyType& type) {
  if (const auto* model = std::get_if<ModelType>(&type)) return model->className;
  // The question mark stands inside the brackets of the list whose nullableItems is set.
  // "[[int?]]" has nulls among the inner list's elements, "[[int]?]" among the outer list's.
  if (const auto* list = std::get_if<ListType>(&type))
    return "[" + describe(*list->item) + (list->nullableItems ? "?" : "") + "]";
  if (std::holds_alternative<IntType>(type)) return "int";
  if (std::holds_alternative<FloatType>(type)) return "float";
  if (std::holds_alternative<StringType>(type)) return "string";
  if (std::holds_alternative<BoolType>(type)) return "bool";
  // Whatever no branch above caught ends here, so a new alternative of PropertyType would read as
  // "any" until it gets a branch.
  return "any";
}
std::string describe(const ArrayItemType& type) {
  // Each alternative is wrapped in a PropertyType, so items and properties share one chain of
  // branches. An alternative that PropertyType cannot be built from does not compile.
  return std::visit([](const auto& kind) { return describe(PropertyType(kind)); }, type);
}

using Lines = std::vector<std::string>;

Lines classes(const ClassRegistry& fileMap) {
  Lines out;
  for (const ClassModel& model : fileMap) {
    std::string line = model.name + ":";
    for (const Property& p : model.properties) line += " " + p.key + " " + describe(p.type) + ",";
    // Only a line with properties ends in a comma. A class without any keeps its colon, as in
    // "A:".
    if (line.back() == ',') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Builds with MergeClasses on and checks the registry before listing it. The checks are EXPECT
// because gtest's ASSERT macros need a function that returns void. Input that cannot be used gives
// a one-line placeholder, which fails the caller's comparison.
Lines merged(std::string_view json, bool allElements = false, bool strictTypes = false) {
  Options options;
  options.set(Option::AllElements, allElements);
  options.set(Option::StrictTypes, strictTypes);
  options.set(Option::MergeClasses, true);
  const auto parsed = parseJson(json, options);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  if (!document) return {"does not parse"};
  ClassRegistry fileMap;
  if (!buildModels(fileMap, document->root(), "root", "", options)) return {"unusable"};
  // Merging removes classes, so each one left must still be found under its own name, at its own
  // address, and its parent must be a class that is still there.
  for (const ClassModel& model : fileMap) {
    EXPECT_EQ(fileMap.find(model.name), &model);
    // The root is told by its address, not by an empty parent, and is left out because it has no
    // parent to look up.
    if (&model != &fileMap.front()) {
      EXPECT_TRUE(fileMap.contains(model.parent)) << model.name;
    }
  }
  EXPECT_EQ(fileMap.front().parent, "") << json;
  return classes(fileMap);
}

TEST(MergeClasses, OneShapeOneClassNamedAsTheFirst) {
  struct Row {
    const char* label;
    const char* json;
    Lines classes;
  };
  // In "parents of children", the "c" of p and of q are both {v int} and become C. P and Q then
  // both read {c C} and merge too. R refers to C as well, but under the key "d", so it stays. In
  // "children apart" the second "c" keeps its own class, named 1C because C is taken.
  const Row rows[] = {
      {"three of one shape", R"({"author": {"login": "a", "id": 1}, "owner": {"login": "b", "id": 2}, "x": {"sender": {"login": "c", "id": 3}}})",
       {"Root: author Author, owner Author, x X", "Author: login string, id int", "X: sender Author"}},
      {"an object and the objects of a list", R"({"user": {"id": 1}, "users": [{"id": 2}]})",
       {"Root: user User, users [User]", "User: id int"}},
      {"numbered names merge into the plain one", R"({"data": {"a": 1}, "x": {"data": {"a": 2}}})",
       {"Root: data Data, x X", "Data: a int", "X: data Data"}},
      {"empty classes", R"({"a": {}, "b": {}})", {"Root: a A, b A", "A:"}},
      // The empty key gives an empty class name, which is no parent of the root's.
      {"a class named empty merges away", R"({"data": {}, "x": [{"": {}}]})",
       {"Root: data Data, x [X]", "Data:", "X:  Data"}},
      // Shapes compare down to the classes they refer to, whatever their names.
      {"parents of children of one shape", R"({"p": {"c": {"v": 1}}, "q": {"c": {"v": 2}}, "r": {"d": {"v": 3}}})",
       {"Root: p P, q P, r R", "P: c C", "C: v int", "R: d C"}},
      // Near misses: one property apart.
      {"a key apart", R"({"a": {"x": 1}, "b": {"y": 1}})", {"Root: a A, b B", "A: x int", "B: y int"}},
      {"a type apart", R"({"a": {"x": 1}, "b": {"x": 1.5}})", {"Root: a A, b B", "A: x int", "B: x float"}},
      {"an order apart", R"({"a": {"x": 1, "y": 2}, "b": {"y": 2, "x": 1}})",
       {"Root: a A, b B", "A: x int, y int", "B: y int, x int"}},
      {"a property more", R"({"a": {"x": 1}, "b": {"x": 1, "y": 2}})", {"Root: a A, b B", "A: x int", "B: x int, y int"}},
      {"children apart", R"({"p": {"c": {"v": 1}}, "q": {"c": {"v": "s"}}})",
       {"Root: p P, q Q", "P: c C", "C: v int", "Q: c 1C", "1C: v string"}},
      {"a list and an object apart", R"({"a": {"v": [{"x": 1}]}, "b": {"v": {"x": 1}}})",
       {"Root: a A, b B", "A: v [V]", "V: x int", "B: v V"}},
  };
  for (const Row& row : rows) EXPECT_EQ(merged(row.json), row.classes) << row.label;
}

TEST(MergeClasses, ShapesCompareAfterTheElementsMerged) {
  // The elements {x} and {y} first join to {x int, y string}. That equals the shape of "item", in
  // the same key order, so Item gives way to the earlier Items.
  EXPECT_EQ(merged(R"({"items": [{"x": 1}, {"y": "s"}], "item": {"x": 2, "y": "t"}})", true),
            (Lines{"Root: items [Items], item Items", "Items: x int, y string"}));
  // Read by the first element only, the two differ.
  EXPECT_EQ(merged(R"({"items": [{"x": 1}, {"y": "s"}], "item": {"x": 2, "y": "t"}})", false),
            (Lines{"Root: items [Items], item Item", "Items: x int", "Item: x int, y string"}));
}

// Strict types decode a null element only where the list says it may be
// one, and a large integer only as a decimal: classes apart there stay
// apart, while without them they are one shape.
TEST(MergeClasses, StrictTypesKeepNullElementsAndLargeIntegersApart) {
  struct Row {
    const char* label;
    const char* json;
    Lines strict, loose;
  };
  // 9223372036854775808 is 2^63, one past the largest signed 64-bit integer, so it is a float
  // under strict types and an int without them. In "a null inner element" both lists hold a null,
  // but at different depths, which is enough to keep A and B apart.
  const Row rows[] = {
      {"a null element", R"({"a": {"l": [1, null]}, "b": {"l": [2]}})",
       {"Root: a A, b B", "A: l [int?]", "B: l [int]"}, {"Root: a A, b A", "A: l [int]"}},
      {"a null inner element", R"({"a": {"l": [[1, null]]}, "b": {"l": [[2], null]}})",
       {"Root: a A, b B", "A: l [[int?]]", "B: l [[int]?]"}, {"Root: a A, b A", "A: l [[int]]"}},
      {"a large integer", R"({"a": {"n": 1}, "b": {"n": 9223372036854775808}})",
       {"Root: a A, b B", "A: n int", "B: n float"}, {"Root: a A, b A", "A: n int"}},
      // Hits: nulls in both, wherever they stand.
      {"null elements in both", R"({"a": {"l": [null, 1]}, "b": {"l": [2, null, 3]}})",
       {"Root: a A, b A", "A: l [int?]"}, {"Root: a A, b A", "A: l [int]"}},
      {"a class of null elements", R"({"a": {"l": [{"x": 1}, null]}, "b": {"l": [null, {"x": 2}]}})",
       {"Root: a A, b A", "A: l [L?]", "L: x int"}, {"Root: a A, b A", "A: l [L]", "L: x int"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(merged(row.json, true, true), row.strict) << row.label;
    EXPECT_EQ(merged(row.json, true), row.loose) << row.label;
  }
}

TEST(MergeClasses, ClashingKindsOfTheMergedJoin) {
  Options options;
  options.set(Option::AllElements, true);
  options.set(Option::MergeClasses, true);
  // A's "any" comes from null alone; the elements of x clash, which gives
  // them A's shape. Merged into A, they leave A's property their clash.
  const auto parsed = parseJson(R"({"a": {"v": null}, "b": {"v": true}, "x": [{"v": null}, {"v": "s"}, {"v": 1}]})", options);
  ClassRegistry fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "root", "", options));
  // The listing leaves clashes out, so x showing A says only that the shapes matched. It is an
  // ASSERT because the next line dereferences what find returns for "A".
  ASSERT_EQ(classes(fileMap), (Lines{"Root: a A, b B, x [A]", "A: v any", "B: v bool"}));
  const Property& v = fileMap.find("A")->properties.front();
  // Null is no part of the clash: of null, "s" and 1 only the last two kinds are kept. The depth
  // is 0 because it counts from the value of "v", not from the array x around the objects.
  EXPECT_EQ(v.mixedKinds, (KindSet{ValueKind::Integer, ValueKind::String}));
  EXPECT_EQ(v.mixedDepth, 0);
}

TEST(MergeClasses, AHundredThousandModels) {
  // 100,000 objects, each under a key of its own, of four shapes: two kinds
  // of child times two types of "n".
  std::string json = "{";
  // The shape repeats every four keys. Odd i gives the child an integer and even i a string; i % 4
  // of 0 or 1 gives "n" an integer, 2 or 3 a boolean.
  for (int i = 0; i < 100000; ++i) {
    json += "\"k" + std::to_string(i) + "\": {\"child\": {\"v\": " + (i % 2 ? "1" : "\"s\"") + "}, \"n\": " +
            (i % 4 < 2 ? "1" : "true") + "},";
  }
  // Overwrites the comma after the last entry, which JSON does not allow, with the closing brace.
  json.back() = '}';
  Options options;
  options.set(Option::MergeClasses, true);
  const auto parsed = parseJson(json, options);
  ClassRegistry fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "root", "", options));
  // The root, the four shapes, and the two kinds of child they share.
  EXPECT_EQ(fileMap.size(), 1u + 4u + 2u);
  const ClassModel& root = fileMap.front();
  // Must hold before the lines below index up to 99999.
  ASSERT_EQ(root.properties.size(), 100000u);
  EXPECT_EQ(describe(root.properties[0].type), "K0");
  EXPECT_EQ(describe(root.properties[1].type), "K1");
  EXPECT_EQ(describe(root.properties[2].type), "K2");
  EXPECT_EQ(describe(root.properties[4].type), "K0");
  // 99999 % 4 is 3, so the last key has the shape first met under "k3".
  EXPECT_EQ(describe(root.properties[99999].type), "K3");
  EXPECT_EQ(classes(fileMap)[1], "K0: child Child, n int");
}

}  // namespace
}  // namespace qm
