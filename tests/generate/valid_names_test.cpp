// SPDX-License-Identifier: GPL-3.0-or-later
// The names of a whole run: the warnings of the default output, and the
// names the mode whose output compiles chooses.
#include "generate/warning_text.h"
#include "generate/valid_names.h"

#include <gtest/gtest.h>

#include "generate/declared_names.h"
#include "generate/enum_names.h"
#include "generate/name_check.h"
#include "generate/objc_writer.h"
#include "generate/handyjson_writer.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/generate/fixtures.h"

namespace qm {
namespace {

// Builds class registries from small JSON texts and compares the names chosen for them, word for
// word. The NameWarnings tests look at what findUnusableNames reports when names are left as they
// are; the ValidNames and NamingRules tests look at the replacements, and at whether the writers
// use them in declarations, imports and key mappings. Most expectations are ordered lists, since
// the classes come in registry order and the properties in the order of their keys, and counters
// such as the 2 in "Data2" depend on that order.
constexpr auto ObjC = NameLanguage::ObjectiveC;
constexpr auto Swift = NameLanguage::Swift;

ClassRegistry build(std::string_view json, std::string_view prefix = "", std::string_view root = "root") {
  return testing::buildModels(json, prefix, root);
}

// Passes "root" as the typed root name, so it suits only registries built with that default; tests
// with another root call findUnusableNames themselves.
std::vector<std::string> lines(const ClassRegistry& fileMap, NameLanguage language) {
  std::vector<std::string> out;
  for (const NameWarning& w : findUnusableNames(fileMap, language, "root")) out.push_back(warningText(w, TextLanguage::English));
  return out;
}

// The result lines up with the model's properties by position, and it drops mapsKey, which tests
// that care about the mapping read separately.
std::vector<std::string> propertyNames(const ValidNames& names, const ClassModel& model) {
  std::vector<std::string> out;
  for (const NamedProperty& p : names.of(model).properties) out.push_back(p.text);
  return out;
}

TEST(NameWarnings, OneLinePerUnusableName) {
  const ClassRegistry fileMap = build(R"({"id": 1, "ID": 2, "description": "d", "@type": "t",
      "default": 1, "newValue": "n", "newCount": 1, "copyright": "c", "ok": 1,
      "data": {"data": {"a\nb": 1}}})");
  EXPECT_EQ(lines(fileMap, ObjC), (std::vector<std::string>{
      R"(warning: Root.ID: declared twice, also for JSON key "id")",
      R"(warning: Root.description: clashes with NSObject's description)",
      R"(warning: Root.@type: "@" cannot stand in an identifier)",
      R"(warning: Root.default: is a keyword)",
      R"(warning: Root.newValue: starts with the word "new", which ARC keeps for methods that return owned objects)",
      R"(warning: 1Data (from "data"): an identifier cannot start with "1")",
      R"(warning: 1Data.a\nb: "\n" cannot stand in an identifier)",
  }));
  // Swift drops the line about "new", which is a matter of ARC's method families, and gains one
  // for the class Data. The other lines are the same, in the same order.
  EXPECT_EQ(lines(fileMap, Swift), (std::vector<std::string>{
      R"(warning: Root.ID: declared twice, also for JSON key "id")",
      R"(warning: Root.description: clashes with NSObject's description)",
      R"(warning: Root.@type: "@" cannot stand in an identifier)",
      R"(warning: Root.default: is a keyword)",
      R"(warning: Data (from "data"): hides Foundation's Data)",
      R"(warning: 1Data (from "data"): an identifier cannot start with "1")",
      R"(warning: 1Data.a\nb: "\n" cannot stand in an identifier)",
  }));
}

// The keys are in the opposite order from the test above: "ID" claims the name first, and "id",
// which is declared as ID too, becomes the duplicate. The root has no JSON key, so its warning
// quotes the name that was typed.
TEST(NameWarnings, TheJsonKeyFollowsARenamedNameAndTheRootsTypedName) {
  ClassRegistry fileMap = build(R"({"ID": 1, "id": 2})", "", "1st");
  const auto warnings = findUnusableNames(fileMap, ObjC, "1st");
  // ASSERT, because the lines below index both warnings.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warningText(warnings[0], TextLanguage::English), R"(warning: 1St (from "1st"): an identifier cannot start with "1")");
  EXPECT_EQ(warningText(warnings[1], TextLanguage::English), R"(warning: 1St.ID (JSON key "id"): declared twice, also for JSON key "ID")");
  EXPECT_EQ(warnings[1], (NameWarning{"1St", "ID", "id", {NameProblem::Duplicate, "ID"}}));
}

// Objective-C makes a setter by raising the first letter of the name, so both "url" and "Url" lead
// to setUrl:. Swift tells the two apart by case and has nothing to report.
TEST(NameWarnings, SettersThatClashOnlyInObjectiveC) {
  const ClassRegistry fileMap = build(R"({"url": "t", "Url": 1})");
  EXPECT_EQ(lines(fileMap, ObjC), (std::vector<std::string>{
      R"(warning: Root.Url: has the same setter as the property of JSON key "url")"}));
  EXPECT_TRUE(lines(fileMap, Swift).empty());
}

// The mode's first promise: what is usable stays exactly as the default
// output writes it, down to the byte.
TEST(ValidNames, UsableNamesGiveTheDefaultTextsByteForByte) {
  const ClassRegistry fileMap = build(R"({"id": 7, "name": "n", "profile": {"nick": "k"},
      "friends": [{"id": 1}], "tags": ["a"], "score": 9.5, "vip": true, "note": null,
      "user": {}})", "XY", "user");
  for (const NameLanguage language : {ObjC, Swift}) {
    // The comparison below holds only for a registry with nothing to rename, so this has to be
    // true first.
    ASSERT_TRUE(findUnusableNames(fileMap, language, "user").empty());
    const ValidNames names(fileMap, language);
    for (const ClassModel& model : fileMap) {
      EXPECT_EQ(names.of(model).className, model.name);
      // The call without names is the default output and serves as the expected text; nothing is
      // spelled out here, so a change to the writers' format does not break this test, only a
      // difference between the two paths.
      EXPECT_EQ(ObjcWriter::headerFile(model, ClassNames(names, model)), ObjcWriter::headerFile(model));
      EXPECT_EQ(ObjcWriter::implementationFile(model, ClassNames(names, model)), ObjcWriter::implementationFile(model));
      EXPECT_EQ(HandyJsonWriter::classFile(model, ClassNames(names, model)), HandyJsonWriter::classFile(model));
    }
  }
}

// Usable names are claimed in a first round and the rest are renamed in key order. So "type", the
// last key, keeps its name, while "@type" and "#type" before it both come down to "type" and count
// on to type2 and type3.
TEST(ValidNames, RenamedPropertiesNeverTakeAUsableName) {
  // "anacondaCloud" is usable and claimed before "anaconda-cloud" is
  // renamed, although it comes later; the keys "id" and "ID" both want ID.
  const ClassRegistry fileMap = build(R"({"anaconda-cloud": 1, "anacondaCloud": 2, "id": 3, "ID": 4,
      "@type": 5, "#type": 6, "type": 7})");
  const ValidNames objc(fileMap, ObjC);
  EXPECT_EQ(propertyNames(objc, fileMap.front()),
            (std::vector<std::string>{"anacondaCloud2", "anacondaCloud", "ID", "ID2", "type2", "type3", "type"}));
  const auto& mapped = objc.of(fileMap.front()).properties;
  // A mapping is needed wherever the declared name differs from the key: "anaconda-cloud" is
  // declared anacondaCloud2, and the key "ID" has become ID2 because "id" took ID before it.
  EXPECT_TRUE(mapped[0].mapsKey);
  EXPECT_FALSE(mapped[1].mapsKey);
  EXPECT_TRUE(mapped[2].mapsKey);  // ID for "id", as the default output maps it
  EXPECT_TRUE(mapped[3].mapsKey);
  EXPECT_FALSE(mapped[6].mapsKey);
}

// Backticks are only a way of writing the name, so `default` still matches its key and needs no
// mapping. "Type" gets an underscore instead and with it a mapping, and "default_" shows that a
// key already ending in one is left alone.
TEST(ValidNames, SwiftKeywordsBetweenBackticksNeedNoMapping) {
  const ClassRegistry fileMap = build(R"({"default": 1, "in": 2, "Type": 3, "default_": 4})");
  const ValidNames swift(fileMap, Swift);
  const auto& props = swift.of(fileMap.front()).properties;
  // ASSERT, since the entries are read by index below.
  ASSERT_EQ(props.size(), 4u);
  EXPECT_EQ(props[0].text, "`default`");
  EXPECT_FALSE(props[0].mapsKey);
  EXPECT_EQ(props[1].text, "`in`");
  EXPECT_EQ(props[2].text, "Type_");
  EXPECT_TRUE(props[2].mapsKey);
  EXPECT_EQ(props[3].text, "default_");
  const std::string text = HandyJsonWriter::classFile(fileMap.front(), ClassNames(swift, fileMap.front()));
  EXPECT_NE(text.find("    var `default` : Int?\n"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(mapper.specify(property: &Type_, name: "Type"))"), std::string::npos) << text;
  // Mapping lines take the property's address with "&"; a backtick right after it would mean that
  // a keyword kept between backticks was mapped needlessly.
  EXPECT_EQ(text.find("&`"), std::string::npos) << text;
}

// Follows each class from its registered name to the chosen one, then checks that files which
// refer to a renamed class use the new name.
TEST(ValidNames, ClassNamesNeverStartWithADigitAndFollowTheirReferences) {
  // Empty prefix: Data, 1Data, 2Data by the builder; a usable class Data1
  // made from the key "data1" keeps its name, so 1Data counts on to Data2.
  const ClassRegistry fileMap = build(R"({"data": {"data": {"x": 1}}, "data1": {}, "list": [{"data": {}}],
      "200": {}})");
  std::vector<std::string> registered, chosen;
  const ValidNames names(fileMap, ObjC);
  for (const ClassModel& model : fileMap) {
    registered.push_back(model.name);
    chosen.push_back(names.of(model).className);
  }
  // The registry puts its counter in front: the "data" inside "data" is 1Data and the one inside
  // "list" is 2Data. In the chosen names the counter moves to the end, skipping Data1, which is
  // taken, so they become Data2 and Data3. "200" gets an underscore in front.
  EXPECT_EQ(registered, (std::vector<std::string>{"Root", "Data", "1Data", "Data1", "List", "2Data", "200"}));
  EXPECT_EQ(chosen, (std::vector<std::string>{"Root", "Data", "Data2", "Data1", "List", "Data3", "_200"}));

  // The class Data refers to 1Data, so both its import and its property type have to say Data2; if
  // only one followed the renaming, the header would not compile.
  const std::string header = ObjcWriter::headerFile(*fileMap.find("Data"), ClassNames(names, *fileMap.find("Data")));
  EXPECT_NE(header.find("#import \"Data2.h\"\n"), std::string::npos) << header;
  EXPECT_NE(header.find("@property (strong, nonatomic) Data2 *data;\n"), std::string::npos) << header;
  const std::string list = ObjcWriter::headerFile(*fileMap.find("List"), ClassNames(names, *fileMap.find("List")));
  EXPECT_NE(list.find("Data3 *data;"), std::string::npos) << list;
  // Names are chosen for each language, so Swift needs its own ValidNames. The temporary lives to
  // the end of this statement, long enough for classFile to use it.
  const std::string swift = HandyJsonWriter::classFile(*fileMap.find("Root"), ClassNames(ValidNames(fileMap, Swift), *fileMap.find("Root")));
  EXPECT_NE(swift.find("    var _200 : _200?\n"), std::string::npos) << swift;
  EXPECT_NE(swift.find("class Root: NSObject"), std::string::npos) << swift;
}

// With a prefix the counter is no longer the first character, so XY1A-B only loses its hyphen and
// becomes XY1AB, where an empty prefix would have moved the 1 to the end. XYAB and XYAb differ in
// case alone and count as two names.
TEST(ValidNames, ThePrefixIsKeptAndTheCounterStaysInPlace) {
  const ClassRegistry fileMap = build(R"({"a-b": {"a-b": {}}, "AB": {}})", "XY", "root");
  const ValidNames names(fileMap, ObjC);
  std::vector<std::string> chosen;
  for (const ClassModel& model : fileMap) chosen.push_back(names.of(model).className);
  // XYA-B and XY1A-B are renamed; XYAb (from "AB") was usable all along.
  EXPECT_EQ(chosen, (std::vector<std::string>{"XYRoot", "XYAB", "XY1AB", "XYAb"}));
}

// The keys are ones that need replacing, so the names come from the renaming and its counters
// rather than from the keys. Two registries are built from the same text, which would expose a
// choice that depends on addresses or on an unordered container.
TEST(ValidNames, IdenticalInputGivesIdenticalNames) {
  constexpr std::string_view json = R"({"@a": {"#a": {}}, "$a": [{"%a": 1, "&a": 2}], "": {"": {}}})";
  const ClassRegistry first = build(json), second = build(json);
  for (const NameLanguage language : {ObjC, Swift}) {
    const ValidNames a(first, language), b(second, language);
    // Walks the second registry in step with the first; this relies on both holding the same
    // number of classes in the same order.
    auto itB = second.begin();
    for (const ClassModel& model : first) {
      EXPECT_EQ(a.of(model).className, b.of(*itB).className);
      EXPECT_EQ(propertyNames(a, model), propertyNames(b, *itB));
      ++itB;
    }
  }
}

// The naming rules of the modes that choose names, one row per rule on a
// tiny document, each hit beside a near miss: the run's class names and
// its root class's property names (a star marks one mapped to its key).
TEST(NamingRules, EveryRuleWithItsNearMisses) {
  constexpr auto Codable = NameLanguage::SwiftCodable;
  const Options valid{Option::ValidNames};
  const Options idiomatic{Option::IdiomaticNames};
  const Options idiomaticTyped{Option::IdiomaticNames, Option::SpecificTypes};
  // The expected classes cover the whole registry, the properties only its first class, the root.
  // The rule text is printed with a failure and is how a row is told from the others.
  struct Row {
    const char* rule;
    const char* json;
    const char* root;
    const char* prefix;
    NameLanguage language;
    Options options;
    std::vector<std::string> classes, properties;
  };
  // Rows are best read in pairs. In the first, "data" under the root "listing" would give a Swift
  // class Data, so the parent's name goes in front and makes ListingData, while Datum stays. The
  // same key in Objective-C, or with the prefix XY, keeps its plain name. The property is called
  // data throughout, because only the class name clashes.
  const Row rows[] = {
      // Types of the SDK: the parent's name in front, a word after the root's.
      {"a Swift class would hide Foundation's Data", R"({"data": {"a": 1}, "datum": {"a": 2}})", "listing", "", Swift,
       valid, {"Listing", "ListingData", "Datum"}, {"data", "datum"}},
      {"the root has no parent", "{}", "data", "", Swift, valid, {"DataModel"}, {}},
      {"nor a near miss", "{}", "database", "", Swift, valid, {"Database"}, {}},
      {"Data is no Objective-C name", R"({"data": {"a": 1}})", "listing", "", ObjC, valid, {"Listing", "Data"},
       {"data"}},
      {"a prefix keeps it apart", R"({"data": {"a": 1}})", "listing", "XY", Swift, valid, {"XYListing", "XYData"},
       {"data"}},
      {"Codable's Result", R"({"result": {"ok": true}, "results": {"ok": 1}})", "response", "", Codable, valid,
       {"Response", "ResponseResult", "Results"}, {"result", "results"}},
      {"the runtime's Category, under idiomatic names", R"({"categories": [{"n": "a"}], "category_ids": [1]})",
       "blog", "", ObjC, idiomatic, {"Blog", "BlogCategory"}, {"categories", "categoryIds*"}},
      {"which Swift does not declare", R"({"categories": [{"n": "a"}]})", "blog", "", Swift, idiomatic,
       {"Blog", "Category"}, {"categories"}},
      // Swift's id.
      {"Swift's idiomatic id", R"({"id": 1, "_id": 2, "ID": 3})", "r", "", Swift, idiomatic, {"R"},
       {"id", "id2*", "id3*"}},
      {"_id becomes id without an id", R"({"_id": 2, "ids": [1]})", "r", "", Codable, idiomatic, {"R"},
       {"id*", "ids"}},
      {"Objective-C's id is a type", R"({"_id": 2})", "r", "", ObjC, idiomatic, {"R"}, {"ID*"}},
      {"the valid-names mode keeps ID", R"({"id": 1})", "r", "", Swift, valid, {"R"}, {"ID*"}},
      // Words for names that cannot stand.
      {"a keyword takes backticks, or the word of what it holds", R"({"self": "a", "default": 1, "selfie": 1})", "r",
       "", Swift, idiomatic, {"R"}, {"selfText*", "`default`", "selfie"}},
      {"a URL's word", R"({"self": "https://example.com/a"})", "r", "", Swift, idiomaticTyped, {"R"},
       {"selfLink*"}},
      {"valid names keep their _", R"({"self": "a"})", "r", "", Swift, valid, {"R"}, {"self_*"}},
      {"NSObject's description", R"({"description": "d", "descriptions": ["d"]})", "r", "", Swift, idiomatic, {"R"},
       {"descriptionText*", "descriptions"}},
      {"which a struct does not inherit", R"({"description": "d"})", "r", "", Codable, idiomatic, {"R"},
       {"description"}},
      {"a C keyword", R"({"default": 1, "defaults": 1})", "r", "", ObjC, idiomatic, {"R"},
       {"defaultValue*", "defaults"}},
      // Digits first.
      {"a digit first takes a word in front", R"({"48x48": "u", "x48": "u"})", "r", "", Swift, idiomatic, {"R"},
       {"value48x48*", "x48"}},
      {"or a _ with valid names", R"({"48x48": "u"})", "r", "", ObjC, valid, {"R"}, {"_48x48*"}},
      {"a class, its parent's name", R"({"sizes": {"48x48": {"url": "u"}}})", "avatar", "", Swift, idiomatic,
       {"Avatar", "Sizes", "Sizes48x48"}, {"sizes"}},
      {"a Swift keyword as a class", R"({"self": {"href": "h"}})", "links", "", Swift, idiomatic,
       {"Links", "LinksSelf"}, {"selfObject*"}},
      {"which valid names suffix", R"({"self": {"href": "h"}})", "links", "", Swift, valid, {"Links", "Self_"},
       {"self_*"}},
      // Objective-C's instance variables and macros.
      {"a property named as an earlier one's instance variable", R"({"_": 1, "__": 2, "x": 3, "_x": 4})", "r", "",
       ObjC, valid, {"R"}, {"_", "__2*", "x", "_x2*"}},
      {"the other way round both synthesize", R"({"__": 2, "_": 1, "_x": 4, "x": 3})", "r", "", ObjC, valid, {"R"},
       {"__", "_", "_x", "x"}},
      {"Swift has no instance variables", R"({"x": 3, "_x": 4})", "r", "", Swift, valid, {"R"}, {"x", "_x"}},
      {"a macro of <assert.h>", R"({"static_assert": 1, "static_asserts": 1})", "r", "", ObjC, valid, {"R"},
       {"static_assert_*", "static_asserts"}},
  };
  for (const Row& row : rows) {
    // The row's options go into the parse, the build and the naming. The row with SpecificTypes
    // shows why: only with it is the text of "self" known to be a URL, which turns selfText into
    // selfLink.
    const auto parsed = parseJson(row.json, row.options);
    ClassRegistry fileMap;
    // ASSERT, because front() below needs a registry that holds at least the root; the comparisons
    // use EXPECT so that one wrong row does not hide the next.
    ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), row.root, row.prefix, row.options))
        << row.rule;
    const ValidNames names(fileMap, row.language, row.options);
    std::vector<std::string> classes, properties;
    for (const ClassModel& model : fileMap) classes.push_back(names.of(model).className);
    // The star goes behind the text as declared, so "id2*" is a property id2 that is mapped to its
    // key, and "`default`" without one matches its key as it stands.
    for (const NamedProperty& p : names.of(fileMap.front()).properties) properties.push_back(p.text + (p.mapsKey ? "*" : ""));
    EXPECT_EQ(classes, row.classes) << row.rule;
    EXPECT_EQ(properties, row.properties) << row.rule;
  }
}

// Enumerations are always named as a developer writes them: a type that
// would be a keyword or hide a type of the SDK takes its class's name in
// front, and a constant that cannot be a keyword between backticks takes
// a word.
TEST(NamingRules, EnumerationsFollowTheClassesRules) {
  // Each of the three keys meets one rule: "type" would give the type name Type, "date" would hide
  // Foundation's Date, and "kind" is free. The values of "kind" are both keywords, one that
  // backticks can save and one that they cannot.
  constexpr std::string_view json = R"({"items": [{"type": "open", "date": "a", "kind": "self"},
      {"type": "closed", "date": "b", "kind": "default"}, {"type": "open", "date": "a", "kind": "self"},
      {"type": "open", "date": "a", "kind": "self"}]})";
  const Options options{Option::Enums, Option::ValidNames};
  const auto parsed = parseJson(json, options);
  ClassRegistry fileMap;
  ASSERT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "r", "", options));
  // The class is Items and not Item, because IdiomaticNames is off here.
  const ClassModel& item = *fileMap.find("Items");
  const DeclaredNames swiftNames = DeclaredNames::forRun(fileMap, Swift, options);
  // The classes' names have to be settled first, since the enumerations' names are chosen from
  // them, as in ItemsType.
  const EnumNames swift(fileMap, swiftNames, Swift);
  std::vector<std::string> types, constants;
  // A property that is no enumeration gives null and is passed over, so the lists hold the
  // enumerations in property order and each one's constants in the order its values were first
  // seen.
  for (std::size_t i = 0; i < item.properties.size(); ++i)
    if (const EnumName* e = swift.of(item, i)) {
      types.push_back(e->type);
      constants.insert(constants.end(), e->constants.begin(), e->constants.end());
    }
  EXPECT_EQ(types, (std::vector<std::string>{"ItemsType", "ItemsDate", "Kind"}));
  // "self" becomes selfValue even though ValidNames is the mode in use, where a property of that
  // key would be self_.
  EXPECT_EQ(constants, (std::vector<std::string>{"open", "closed", "a", "b", "selfValue", "`default`"}));
}

// Checks the text between the quotes of a literal, which differs by language wherever a character
// cannot stand as it is; UTF-8 letters such as é pass through.
TEST(ValidNames, KeysInMappingsAreEscapedStringLiterals) {
  EXPECT_EQ(stringLiteralBody("plain é", ObjC), "plain é");
  EXPECT_EQ(stringLiteralBody(R"(a"b\c)", ObjC), R"(a\"b\\c)");
  // Objective-C gets octal escapes of three digits: the line feed, 10, is 012 and 0x7F is 177. An
  // octal escape ends after three digits, so the "1" that follows stays a character of its own. A
  // hexadecimal escape has no such limit, which is also why the input literal is split before its
  // "1".
  EXPECT_EQ(stringLiteralBody("a\nb\x7F" "1", ObjC), "a\\012b\\1771");
  // "?" "?!" keeps this file's own literals clear of the trigraph.
  EXPECT_EQ(stringLiteralBody("what?" "?!", ObjC), "what?\\?!");
  // Swift has no trigraphs, so the same text needs no escape there.
  EXPECT_EQ(stringLiteralBody("what?" "?!", Swift), "what?" "?!");
  // Swift's escapes carry the code in hexadecimal between braces, A for the line feed and 9 for
  // the tab, so a digit after them cannot be taken in.
  EXPECT_EQ(stringLiteralBody("a\nb\tc\"", Swift), "a\\u{A}b\\u{9}c\\\"");
}

}  // namespace
}  // namespace qm
