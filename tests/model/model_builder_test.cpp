// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/model_builder.h"

#include <gtest/gtest.h>

#include "model/capitalize.h"
#include "model/json_reader.h"

namespace qm {
namespace {

// Parses JSON texts with parseJson, runs ModelBuilder over the root value and checks the classes
// that end up in a ClassRegistry: their names, their order, and the keys and types of their
// properties. Most tests go through build(), which hands back a fresh registry, so no numbering
// carries over from one case to the next. names() and typeOf() then reduce that registry to the
// part a test compares. The registry test at the end drives the builder itself, because it has to
// reuse one registry.
ClassRegistry build(const std::string& json, const std::string& root = "Root",
              const std::string& prefix = "") {
  ClassRegistry fileMap;
  auto parsed = parseJson(json);
  // doc points into parsed, so parsed has to outlive the buildModel call below.
  auto* doc = std::get_if<JsonDocument>(&parsed);
  // A text that does not parse fails the test here but does not stop it: the registry comes back
  // empty, and a caller that takes front() relies on its JSON being valid.
  EXPECT_TRUE(doc) << json;
  if (doc) ModelBuilder(fileMap, prefix).buildModel(root, doc->root());
  return fileMap;
}

std::vector<std::string> names(const ClassRegistry& fileMap) {
  std::vector<std::string> out;
  for (const ClassModel& model : fileMap) out.push_back(model.name);
  return out;
}

using Names = std::vector<std::string>;

// A word is a run of letters: its first letter goes to upper case and the rest to lower, so
// "userName" loses its inner capital. Digits and punctuation end a word, which is why "item2list"
// gives "Item2List".
TEST(Capitalized, WordRule) {
  const std::pair<const char*, const char*> rows[] = {
      {"user", "User"},
      {"userName", "Username"},
      {"USER_ID", "User_Id"},
      {"user_name", "User_Name"},
      {"first-name", "First-Name"},
      {"user name", "User Name"},
      {"item2list", "Item2List"},
      {"2nd", "2Nd"},
      {"userInfo", "Userinfo"},
      {"", ""},
      {"a", "A"},
      {"_x", "_X"},
      {"ÉCOLE", "École"},        // letters outside ASCII change case too
      {"élan vital", "Élan Vital"},
      {"σοφία", "Σοφία"},
      {"straße", "Straße"},      // ß has no simple upper-case form: stays, still a letter
      {"用户name", "用户name"},  // a letter without case still starts the word
      {"x用户", "X用户"},
      {"1用户", "1用户"},
  };
  for (const auto& [key, expected] : rows) EXPECT_EQ(capitalized(key), expected) << key;
}

// The type inferred for the value of the single member "v".
PropertyType typeOf(const std::string& valueJson) {
  ClassRegistry fileMap = build("{\"v\":" + valueJson + "}");
  // The root's class is registered before those nested in it, so front() is the root even when "v"
  // brings a class of its own.
  return fileMap.front().properties.at(0).type;
}

// The first element alone types a list: [1, "a"] is a list of integers and ["a", 1] one of
// strings. A leading null or a nested array leaves the element type at IdType.
// 18446744073709551616 is 2^64, one past the unsigned 64-bit range, and becomes a float.
TEST(ModelBuilder, DecisionTable) {
  const std::pair<const char*, PropertyType> rows[] = {
      {"{}", ModelType{"V"}},
      {"[]", ListType{IdType{}}},
      {"[{}]", ListType{ModelType{"V"}}},
      {"[\"a\", 1]", ListType{StringType{}}},
      {"[1.5]", ListType{FloatType{}}},
      {"[2.0]", ListType{FloatType{}}},
      {"[true]", ListType{BoolType{}}},
      {"[1, \"a\"]", ListType{IntType{}}},
      {"[0]", ListType{IntType{}}},
      {"[null, {}]", ListType{IdType{}}},
      {"[[1]]", ListType{IdType{}}},
      {"\"\"", StringType{}},
      {"\"12\"", StringType{}},
      {"\"true\"", StringType{}},
      {"12.0", FloatType{}},
      {"1e3", FloatType{}},
      {"true", BoolType{}},
      {"false", BoolType{}},
      {"0", IntType{}},
      {"1", IntType{}},
      {"-0", IntType{}},
      {"null", IdType{}},
      {"1e999", FloatType{}},
      {"18446744073709551616", FloatType{}},
  };
  for (const auto& [json, expected] : rows) EXPECT_EQ(typeOf(json), expected) << json;
}

TEST(ModelBuilder, WorkedExample) {
  ClassRegistry fileMap = build(R"({"id": 7, "profile": {"nick": "k"},
      "friends": [{"name": "a", "age": 3}, {"other": 1}], "tags": ["x"],
      "score": 9.5, "vip": true, "note": null, "user": {}})",
                          "user", "XY");
  // Classes stand in the order the builder meets their objects. The root has already taken
  // "XYUser", so the member "user" gets a number between prefix and name: "XY1User".
  EXPECT_EQ(names(fileMap), (Names{"XYUser", "XYProfile", "XYFriends", "XY1User"}));

  const ClassModel& root = fileMap.front();
  std::vector<std::pair<std::string, PropertyType>> props;
  for (const Property& p : root.properties) props.emplace_back(p.key, p.type);
  EXPECT_EQ(props, (std::vector<std::pair<std::string, PropertyType>>{
                       {"id", IntType{}},
                       {"profile", ModelType{"XYProfile"}},
                       {"friends", ListType{ModelType{"XYFriends"}}},
                       {"tags", ListType{StringType{}}},
                       {"score", FloatType{}},
                       {"vip", BoolType{}},
                       {"note", IdType{}},
                       {"user", ModelType{"XY1User"}},
                   }));
  // Only the first element of a list of objects shapes its class.
  const ClassModel* friends = fileMap.find("XYFriends");
  // Stops the test on a null pointer, since the next lines dereference it.
  ASSERT_TRUE(friends);
  ASSERT_EQ(friends->properties.size(), 2u);
  EXPECT_EQ(friends->properties[0].key, "name");
  EXPECT_EQ(friends->properties[1].key, "age");
  EXPECT_TRUE(fileMap.find("XY1User")->properties.empty());
}

// A taken name gets the lowest free number in front, counted per capitalized name. In the last row
// "1data" becomes "1Data", which d's "data" already holds, so it turns into "11Data", and the one
// under "e" into "21Data".
TEST(ModelBuilder, Naming) {
  struct Row {
    const char* name;
    std::string json, root, prefix;
    Names expected;
  };
  const Row rows[] = {
      {"same key in three places", R"({"data": {}, "a": {"data": {}}, "b": [{"data": {}}]})",
       "other", "XY", {"XYOther", "XYData", "XYA", "XY1Data", "XYB", "XY2Data"}},
      {"root takes the plain name", R"({"data": {}})", "data", "", {"Data", "1Data"}},
      {"nested under its own key", R"({"data": {"data": {"data": {}}}})", "data", "",
       {"Data", "1Data", "2Data", "3Data"}},
      {"keys with one capitalized form", R"({"user_info": {}, "USER_INFO": {}})", "r", "",
       {"R", "User_Info", "1User_Info"}},
      {"prefix kept untrimmed", R"({"a b": {}})", "r", "P ", {"P R", "P A B"}},
      {"root name trimmed by the caller, capitalized here", R"({})", "userInfo", "", {"Userinfo"}},
      {"empty key gives the prefix", R"({"": {}, "x": {"": {}}})", "r", "XY",
       {"XYR", "XY", "XYX", "XY1"}},
      {"empty key and empty prefix", R"({"": {"": {}}})", "r", "", {"R", "", "1"}},
      // A key "1data" takes "1Data" first; numbering "data" must step over it.
      {"numbered name taken by another key", R"({"data": {}, "1data": {}, "x": {"data": {}}, "y": {"data": {}}})",
       "r", "", {"R", "Data", "1Data", "X", "2Data", "Y", "3Data"}},
      {"name taken after numbering began", R"({"data": {}, "a": {"data": {}}, "2data": {}, "b": {"data": {}}})",
       "r", "", {"R", "Data", "A", "1Data", "2Data", "B", "3Data"}},
      {"numbering of a numbered key", R"({"data": {}, "d": {"data": {}}, "1data": {}, "e": {"1data": {}}})",
       "r", "", {"R", "Data", "D", "1Data", "11Data", "E", "21Data"}},
  };
  for (const Row& row : rows) EXPECT_EQ(names(build(row.json, row.root, row.prefix)), row.expected) << row.name;
}

TEST(ModelBuilder, ManyObjectsUnderOneKeyKeepTheRule) {
  std::string json = "{\"data\": [";
  for (int i = 0; i < 2000; ++i) json += "{\"data\": {}},";
  // Closes the list without a trailing comma, which the loop leaves behind.
  json += "{}]}";
  // Only the first element of the array is read.
  EXPECT_EQ(names(build(json, "r")), (Names{"R", "Data", "1Data"}));

  std::string chain;
  // A thousand nested members around an innermost {} make 1001 objects, and each becomes a class:
  // "Data" for the root, then "1Data" down to "1000Data".
  for (int i = 0; i < 1000; ++i) chain += "{\"data\":";
  chain += "{}";
  chain += std::string(1000, '}');
  ClassRegistry fileMap = build(chain, "data");
  // Fatal, so that a wrong count does not set off up to a thousand name mismatches below.
  ASSERT_EQ(fileMap.size(), 1001u);
  std::size_t n = 0;
  for (const ClassModel& model : fileMap) {
    EXPECT_EQ(model.name, n == 0 ? "Data" : std::to_string(n) + "Data");
    ++n;
  }
}

TEST(ModelBuilder, RegistryInvariants) {
  ClassRegistry fileMap = build(R"({"b": 1, "a": {"z": [], "y": [{"k": null}]}, "c": [[{}]], "d": [null, {}]})");
  // Member order is the document's, unsorted; no model for objects a list
  // never reads.
  EXPECT_EQ(names(fileMap), (Names{"Root", "A", "Y"}));
  // The loop has to bind by reference: find() is compared by address with the model held in the
  // registry, and a copy would never match.
  for (const ClassModel& model : fileMap) {
    EXPECT_EQ(fileMap.find(model.name), &model);
    for (const Property& p : model.properties) {
      // A property that refers to a class must name one the registry holds, or the type would
      // point nowhere.
      if (auto* m = std::get_if<ModelType>(&p.type)) {
        EXPECT_TRUE(fileMap.contains(m->className));
      }
    }
  }
  std::vector<std::string> keys;
  for (const Property& p : fileMap.front().properties) keys.push_back(p.key);
  EXPECT_EQ(keys, (Names{"b", "a", "c", "d"}));
}

// One registry is filled, cleared and filled again from the same document. Had "Data" stayed taken
// or its count gone on, the second round would give other names than "Data" and "1Data".
TEST(ClassRegistry, ClearForgetsModelsAndNumbering) {
  ClassRegistry fileMap;
  auto parsed = parseJson(R"({"data": {}})");
  auto* doc = std::get_if<JsonDocument>(&parsed);
  ASSERT_TRUE(doc);
  ModelBuilder(fileMap, "").buildModel("data", doc->root());
  EXPECT_EQ(names(fileMap), (Names{"Data", "1Data"}));
  fileMap.clear();
  EXPECT_TRUE(fileMap.empty());
  ModelBuilder(fileMap, "").buildModel("data", doc->root());
  EXPECT_EQ(names(fileMap), (Names{"Data", "1Data"}));
}

}  // namespace
}  // namespace qm
