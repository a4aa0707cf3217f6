// SPDX-License-Identifier: GPL-3.0-or-later
// The names of a whole run with idiomatic names: classes in UpperCamelCase
// after the key they were found under, properties in lowerCamelCase mapped
// back to their keys, and clashes resolved by the parent's name first.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generate/objc_writer.h"
#include "generate/handyjson_writer.h"
#include "generate/valid_names.h"
#include "model/json_reader.h"
#include "model/model_builder.h"

namespace qm {
namespace {

using Names = std::vector<std::string>;

struct Run {
  ClassRegistry fileMap;
  std::optional<ValidNames> names;
};

Options idiomatic(bool allElements = true, bool merge = false) {
  Options options;
  options.set(Option::IdiomaticNames, true);
  options.set(Option::AllElements, allElements);
  options.set(Option::MergeClasses, merge);
  return options;
}

std::unique_ptr<Run> run(std::string_view json, std::string_view root, std::string_view prefix,
                         const Options& options, NameLanguage language = NameLanguage::ObjectiveC) {
  auto result = std::make_unique<Run>();
  const auto parsed = parseJson(json, options);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  EXPECT_TRUE(document) << json;
  if (!document) return result;
  EXPECT_TRUE(buildModels(result->fileMap, document->root(), root, prefix, options)) << json;
  result->names.emplace(result->fileMap, language, options);
  return result;
}

Names classNames(const Run& r) {
  Names out;
  for (const ClassModel& model : r.fileMap) out.push_back(r.names->of(model).className);
  return out;
}

Names propertyNames(const Run& r, std::size_t position = 0) {
  Names out;
  auto it = r.fileMap.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(position));
  for (const NamedProperty& p : r.names->of(*it).properties) out.push_back(p.text + (p.mapsKey ? "*" : ""));
  return out;
}

TEST(IdiomaticNames, ClassesByWordWithThePrefixAsTyped) {
  struct Row {
    const char* label;
    const char* json;
    const char* root;
    const char* prefix;
    Names classes;
  };
  const Row rows[] = {
      {"typed name kept", "{}", "PaymentIntent", "", {"PaymentIntent"}},
      {"typed name by word", "{}", "payment_intent", "", {"PaymentIntent"}},
      {"keys by word", R"({"billing_address": {}, "external_urls": {}, "core-metadata": {}})", "r", "",
       {"R", "BillingAddress", "ExternalUrls", "CoreMetadata"}},
      {"the prefix exactly as typed", R"({"user": {}})", "order", "xy_", {"xy_Order", "xy_User"}},
      {"a prefix in capitals", R"({"user_info": {}})", "order", "QM", {"QMOrder", "QMUserInfo"}},
      // An array's objects take the singular of a plural key; a single object never does.
      // Category is the Objective-C runtime's typedef: the parent's name goes in front.
      {"singular of array keys", R"({"items": [{}], "categories": [{}], "addresses": [{}], "line_items": [{}]})", "r",
       "", {"R", "Item", "RCategory", "Address", "LineItem"}},
      {"kept when in doubt", R"({"data": [{}], "news": [{}], "status": [{}], "series": [{}]})", "r", "",
       {"R", "Data", "News", "Status", "Series"}},
      {"a single object keeps its key", R"({"items": {}})", "r", "", {"R", "Items"}},
      {"arrays of arrays too", R"({"coordinates": [[{"x": 1}]]})", "r", "", {"R", "Coordinate"}},
      // A digit first takes the parent's name in front, as a name that hides a type does.
      {"names that would not compile", R"({"2nd": {}, "": {}, "a b": {}})", "r", "", {"R", "R2nd", "Unnamed", "AB"}},
  };
  for (const Row& row : rows) EXPECT_EQ(classNames(*run(row.json, row.root, row.prefix, idiomatic())), row.classes) << row.label;
}

TEST(IdiomaticNames, AClashPutsTheParentInFrontThenANumberAtTheEnd) {
  EXPECT_EQ(classNames(*run(R"({"user": {"id": 1}, "issue": {"user": {"login": "a"}}, "pull": {"user": {"x": 1}},
                               "more": {"issue": {"user": {"y": 1}}}})",
                            "r", "", idiomatic())),
            (Names{"R", "User", "Issue", "IssueUser", "Pull", "PullUser", "More", "MoreIssue", "MoreIssueUser"}));
  // The parent's name carries the prefix; the root has no parent.
  EXPECT_EQ(classNames(*run(R"({"user": {"id": 1}, "issue": {"user": {"a": 1}, "x": {"issue": {"user": {"b": 1}}}}})",
                            "user", "GH", idiomatic())),
            (Names{"GHUser", "GHUserUser", "GHIssue", "GHIssueUser", "GHX", "GHXIssue", "GHXIssueUser"}));
  // Keys of one name under one parent: the number comes after the parent's name.
  EXPECT_EQ(classNames(*run(R"({"issue": {"user_info": {"i": 1}, "userInfo": {"j": 1}, "user-info": {"k": 1}}})", "r",
                            "", idiomatic(false))),
            (Names{"R", "Issue", "UserInfo", "IssueUserInfo", "IssueUserInfo2"}));
  // Merged first, one shape is one name.
  EXPECT_EQ(classNames(*run(R"({"author": {"login": "a"}, "issue": {"user": {"login": "b"}}})", "r", "",
                            idiomatic(true, true))),
            (Names{"R", "Author", "Issue"}));
}

TEST(IdiomaticNames, PropertiesInLowerCamelCaseMappedToTheirKeys) {
  const auto r = run(R"({"user_name": "a", "core-metadata": 1, "id": 2, "ID": 3, "userName": 4, "default": 5,
                         "plain": 6, "URL": 7, "_links": {}})",
                     "r", "", idiomatic());
  // A star marks a name mapped back to its key. A key that is its own
  // lowerCamelCase claims its name first (userName); in Objective-C "id"
  // is a type, so the key id is declared ID as by default; a keyword takes
  // the word of what it holds.
  EXPECT_EQ(propertyNames(*r), (Names{"userName2*", "coreMetadata*", "ID*", "ID2*", "userName", "defaultValue*",
                                      "plain", "url*", "links*"}));
  const std::string m = ObjcWriter::implementationFile(r->fileMap.front(), ClassNames(*r->names, r->fileMap.front()));
  EXPECT_NE(m.find("        @\"userName2\" : @\"user_name\",\n"), std::string::npos) << m;
  EXPECT_NE(m.find("        @\"url\" : @\"URL\",\n"), std::string::npos) << m;
  EXPECT_EQ(m.find("@\"plain\""), std::string::npos) << m;

  const auto s = run(R"({"user_name": "a", "default": 5, "lat": 37.4224764})", "r", "", idiomatic(),
                     NameLanguage::Swift);
  const std::string swift = HandyJsonWriter::classFile(s->fileMap.front(), ClassNames(*s->names, s->fileMap.front()), idiomatic());
  EXPECT_NE(swift.find("    var userName : String?\n"), std::string::npos) << swift;
  EXPECT_NE(swift.find("    var `default` : Int?\n"), std::string::npos) << swift;
  EXPECT_NE(swift.find("    var lat : Double?\n"), std::string::npos) << swift;
  EXPECT_NE(swift.find("        mapper.specify(property: &userName, name: \"user_name\")\n"), std::string::npos)
      << swift;
}

TEST(IdiomaticNames, NoClassHidesATypeTheOutputUses) {
  // The parent's name goes in front, as for every type a class would hide.
  EXPECT_EQ(classNames(*run(R"({"double": {}, "nsNumber": {}})", "r", "", idiomatic(), NameLanguage::Swift)),
            (Names{"R", "RDouble", "NsNumber"}));
  EXPECT_EQ(classNames(*run(R"({"double": {}, "NSNumber": {}})", "r", "", idiomatic(), NameLanguage::ObjectiveC)),
            (Names{"R", "Double", "RNSNumber"}));
  // Without the options, neither type is used: NSNumber's class is usable
  // in Objective-C, and Double is renamed in Swift only because it would
  // hide Swift's Double from the user's module.
  const auto parsed = parseJson(R"({"Double": {}, "NSNumber": {}})");
  ClassRegistry fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "r", "", {}));
  for (const auto& [language, expected] : {std::pair{NameLanguage::ObjectiveC, Names{"R", "Double", "Nsnumber"}},
                                           std::pair{NameLanguage::Swift, Names{"R", "RDouble", "Nsnumber"}}}) {
    const ValidNames names(fileMap, language);
    Names chosen;
    for (const ClassModel& model : fileMap) chosen.push_back(names.of(model).className);
    EXPECT_EQ(chosen, expected);
  }
}

}  // namespace
}  // namespace qm
