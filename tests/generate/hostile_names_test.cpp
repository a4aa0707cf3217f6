// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and names that break generated code, through both styles in both
// modes: the default output is reported and fails the real compilers; the
// output of the valid-names mode passes clang with GNUstep under -Wall
// -Werror and the Swift compiler. In Swift every name is judged on its own:
// each warned name is compiled in a file of its own beside a near-copy
// that differs only in that name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generate/codable_writer.h"
#include "generate/warning_text.h"
#include "generate/name_check.h"
#include "generate/name_tables.h"
#include "generate/objc_writer.h"
#include "generate/property_names.h"
#include "generate/handyjson_writer.h"
#include "generate/valid_names.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "objc_check_command.h"
#include "tests/generate/fixtures.h"
#include "tests/generate/run_shell.h"
#include "tests/generate/swift_compiler.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// One hostile key per member, each with a value of the type that makes it
// bite; the same keys again one level down, and under a list of objects.
// Numbering with an empty prefix gives 1Data and 2Data.
constexpr std::string_view kHostileMembers = R"(
  "@type": "t", "+1": 1, "anaconda-cloud": {"x": 1}, "200": {"ok": 1}, "1": 1,
  "default": 1, "class": "c", "description": "d", "id": 1, "ID": "x", "Id": 2,
  "copyright": "c", "newValue": "v", "initial": "i", "allocation": "a", "copy": "c",
  "init": {}, "mutableCopyItems": ["a"], "newCount": 1, "é": 1, "中文": "z",
  "\ud83d\ude00": 1, "": 1, "self": 1, "Type": 1, "type": "t", "in": 1, "hash": 1,
  "hashValue": 1, "YES": 1, "bool": true, "unix": 1, "a b": 1, "$ref": "r",
  "a\"b": 1, "a\\b": 1, "what??!": 1, "line\nend": 1, "\u200b": 1, "x\u0301": 1,
  "\u0301": 1, "\u2460": 1, "_": 1, "func": 1, "Any": {}, "String": {}, "NSObject": {}
)";

std::string hostileJson() {
  const std::string members(kHostileMembers);
  return "{" + members + R"(, "data": {"data": {"data": {)" + members + R"(}}},
      "list": [{)" + members + "}]}";
}

std::string quotedPath(const fs::path& path) { return "'" + path.string() + "'"; }

// The probes' own class, which every class-typed property of a probe
// refers to, so that a probe needs no other class of the run.
constexpr std::string_view kProbeTarget = "ProbeTarget";

template <class Type>
Type aimedAt(const Type& type, std::string_view target) {
  if (std::holds_alternative<ModelType>(type)) return ModelType{std::string(target)};
  if (const auto* list = std::get_if<ListType>(&type)) return listOf(aimedAt(*list->item, target));
  return type;
}

Property aimedAtTarget(const Property& p) { return {p.key, aimedAt(p.type, kProbeTarget)}; }

// The property as it stands, unless it refers to a class left out.
Property aimedAwayFrom(const Property& p, const std::set<std::string>& leftOut) {
  const std::string* name = classNameIn(p.type);
  return name && leftOut.contains(*name) ? aimedAtTarget(p) : p;
}

// How an app uses the types the generated classes are made of; a class
// that hides one of them breaks it.
constexpr std::string_view kUses = R"(func useTheGeneratedTypes(mapper: HelpingMapper) {
    var text: String = "text"
    var number: Int = 1
    var decimal: Float = 1.5
    var flag: Bool = true
    let object: NSObject = NSObject()
    mapper.specify(property: &text, name: "text")
    mapper.specify(property: &number, name: "number")
    mapper.specify(property: &decimal, name: "decimal")
    mapper.specify(property: &flag, name: "flag")
    print(object, [text, number, decimal, flag] as [Any])
}

func makeModel<T: HandyJSON>(_ type: T.Type) -> T { T() }
)";

// What every module of probes holds beside them: the imports, the uses,
// and the probes' target class.
void addSwiftHelpers(testing::SwiftModules& swift, std::string_view module) {
  swift.add(module, "Imports.swift", testing::kHandyJsonImports);
  swift.add(module, "Uses.swift", std::string("import UIKit\n\n") + std::string(kUses));
  swift.add(module, std::string(kProbeTarget) + ".swift",
            HandyJsonWriter::classFile(ClassModel{std::string(kProbeTarget), {}, 0}));
}

// The same for the Codable style: literals of the types the structs are
// made of, a struct that refers to `held` and lists its keys, and the
// JSONValue enum, which uses Codable, Decoder and Encoder.
std::string codableUses(std::string_view held) {
  const ClassRegistry any = [] {
    ClassRegistry fileMap;
    fileMap.clear("Uses");
    fileMap.insert("Any").properties.push_back({"any", IdType{}});
    return fileMap;
  }();
  const std::string jsonValue = CodableWriter(testing::styleOf("codable"), any, {}).jsonValueFile();
  return jsonValue.substr(jsonValue.find("import Foundation")) + R"(

func useTheGeneratedTypes() {
    let text: String = "text"
    let number: Int = 1
    let decimal: Double = 1.5
    let flag: Bool = true
    print(text, number, decimal, flag)
}

struct UsesHeld: Codable {
    var held: )" + std::string(held) + R"(?
    var renamed: Int?

    enum CodingKeys: String, CodingKey {
        case held
        case renamed = "key"
    }
}
)";
}

// The Codable files of a registry, with the JSONValue file if needed.
void addCodableFiles(testing::SwiftModules& swift, std::string_view module, const ClassRegistry& fileMap) {
  const CodableWriter run(testing::styleOf("codable"), fileMap, {});
  std::size_t n = 0;
  for (const ClassModel& m : fileMap) swift.add(module, "C" + std::to_string(++n) + ".swift", run.classFile(m));
  if (run.needsJsonValue()) swift.add(module, "JSONValue.swift", run.jsonValueFile());
}

class HostileNames : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-names-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const auto parsed = parseJson(hostileJson());
    const auto* document = std::get_if<JsonDocument>(&parsed);
    ASSERT_TRUE(document);
    ModelBuilder(fileMap_, prefix()).buildModel("root", document->root());
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string prefix() const { return GetParam(); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // Writes the Objective-C files and checks every .m; the failing ones.
  std::vector<std::string> objcFailures(const ValidNames* names) {
    std::vector<std::string> classNames;
    for (const ClassModel& m : fileMap_) {
      const std::string name = names ? names->of(m).className : m.name;
      write(name + ".h", names ? ObjcWriter::headerFile(m, ClassNames(*names, m)) : ObjcWriter::headerFile(m));
      write(name + ".m", names ? ObjcWriter::implementationFile(m, ClassNames(*names, m)) : ObjcWriter::implementationFile(m));
      classNames.push_back(name);
    }
    std::vector<std::string> failures;
    for (const std::string& name : classNames) {
      const Outcome outcome = runShell(std::string(kObjcCheckCommand) + " " + quotedPath(dir_ / (name + ".m")));
      if (outcome.status != 0) failures.push_back(name + ".m:\n" + outcome.output);
    }
    return failures;
  }

  ClassRegistry fileMap_;
  fs::path dir_;
};

TEST_P(HostileNames, DefaultObjectiveCIsReportedAndFailsTheCompiler) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  const auto warnings = findUnusableNames(fileMap_, NameLanguage::ObjectiveC, "root");
  EXPECT_GE(warnings.size(), 3u * 30u);
  EXPECT_FALSE(objcFailures(nullptr).empty());
}

TEST_P(HostileNames, ValidObjectiveCCompiles) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  const ValidNames names(fileMap_, NameLanguage::ObjectiveC);
  for (const std::string& failure : objcFailures(&names)) ADD_FAILURE() << failure;
}

// One entry into the Swift root per prefix, for all three claims: every
// name the default output writes without a warning type-checks, every
// warned name fails on its own, and the valid-names output type-checks.
TEST_P(HostileNames, SwiftNamesAgreeWithTheCompiler) {
  const auto warnings = findUnusableNames(fileMap_, NameLanguage::Swift, "root");
  EXPECT_GE(warnings.size(), 3u * 25u);
  testing::SwiftModules swift;

  // The names let through: every class whose name passes, without the
  // properties that were warned about.
  std::set<std::string> warnedClasses;
  std::map<std::string, std::set<std::string>> warnedKeys;  // class -> keys of warned properties
  for (const NameWarning& w : warnings) {
    if (w.propertyName) warnedKeys[w.className].insert(w.key);
    else warnedClasses.insert(w.className);
  }
  std::size_t n = 0;
  for (const ClassModel& m : fileMap_) {
    if (warnedClasses.contains(m.name)) continue;
    ClassModel kept{m.name, {}, m.counter, m.key};
    for (const Property& p : m.properties)
      if (!warnedKeys[m.name].contains(p.key))
        kept.properties.push_back(aimedAwayFrom(p, warnedClasses));
    swift.add("LetThrough", "C" + std::to_string(++n) + ".swift", HandyJsonWriter::classFile(kept));
  }
  addSwiftHelpers(swift, "LetThrough");

  // Each warned property in a class of its own, beside the same class with
  // another key in its place; each warned class name in a module of its own
  // (a class name is seen by every file of its module), beside the uses of
  // what the generated code refers to.
  std::vector<std::pair<std::string, std::string>> propertyProbes, classProbes;  // tag, name
  for (const NameWarning& w : warnings) {
    const std::string tag = std::to_string(propertyProbes.size() + classProbes.size());
    if (!w.propertyName) {
      swift.add("Class" + tag, "Probe.swift", HandyJsonWriter::classFile(ClassModel{w.className, {}, 0}));
      addSwiftHelpers(swift, "Class" + tag);
      classProbes.emplace_back(tag, w.className);
      continue;
    }
    const ClassModel* m = fileMap_.find(w.className);
    ASSERT_TRUE(m) << w.className;
    std::vector<Property> probe, control;
    for (const Property& p : m->properties) {
      const bool earlier = (w.issue.problem == NameProblem::Duplicate || w.issue.problem == NameProblem::SameSetter) &&
                           p.key == w.issue.detail;
      if (earlier) {
        probe.push_back(aimedAtTarget(p));
        control.push_back(aimedAtTarget(p));
      }
    }
    const Property* warned = nullptr;
    for (const Property& p : m->properties)
      if (p.key == w.key && mappedPropertyName(p.key) == *w.propertyName) warned = &p;
    ASSERT_TRUE(warned) << w.className << "." << w.key;
    probe.push_back(aimedAtTarget(*warned));
    control.push_back(aimedAtTarget(Property{"control" + tag, warned->type}));
    swift.add("Properties", "Probe" + tag + ".swift", HandyJsonWriter::classFile(ClassModel{"Probe" + tag, probe, 0}));
    swift.add("Properties", "Control" + tag + ".swift",
              HandyJsonWriter::classFile(ClassModel{"Control" + tag, control, 0}));
    propertyProbes.emplace_back(tag, *w.propertyName);
  }
  addSwiftHelpers(swift, "Properties");

  const ValidNames names(fileMap_, NameLanguage::Swift);
  n = 0;
  for (const ClassModel& m : fileMap_)
    swift.add("Valid", "C" + std::to_string(++n) + ".swift", HandyJsonWriter::classFile(m, ClassNames(names, m)));
  addSwiftHelpers(swift, "Valid");

  // The Codable style always writes the names that compile.
  addCodableFiles(swift, "Codable", fileMap_);
  swift.add("Codable", "Uses.swift", codableUses("Int"));

  const Outcome outcome = swift.typecheck();
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  const testing::SwiftModule letThrough = swift.module("LetThrough");
  EXPECT_EQ(letThrough.status, 0) << letThrough.log;
  const testing::SwiftModule properties = swift.module("Properties");
  const std::set<std::string> failed = properties.filesWithErrors();
  std::set<std::string> compiledThoughWarned;
  for (const auto& [tag, name] : propertyProbes) {
    EXPECT_FALSE(failed.contains("Control" + tag + ".swift")) << "the control of " << name << "\n" << properties.log;
    if (!failed.contains("Probe" + tag + ".swift")) compiledThoughWarned.insert(name);
  }
  for (const std::string_view f : {"", "ProbeTarget.swift", "Imports.swift", "Uses.swift"})
    EXPECT_FALSE(failed.contains(std::string(f))) << f << "\n" << properties.log;
  // NSObject's copy() is an Objective-C method on Apple's platforms, whose
  // selector a getter of that name takes as soon as the class is exposed
  // to Objective-C (as @objcMembers models are); this Foundation has no
  // Objective-C runtime, and takes the property.
  EXPECT_EQ(compiledThoughWarned, std::set<std::string>{"copy"});
  for (const auto& [tag, name] : classProbes)
    EXPECT_NE(swift.module("Class" + tag).status, 0) << "class " << printableName(name) << " type-checks";
  const testing::SwiftModule valid = swift.module("Valid");
  EXPECT_EQ(valid.status, 0) << valid.log;
  const testing::SwiftModule codable = swift.module("Codable");
  EXPECT_EQ(codable.status, 0) << codable.log;
}

// What the Objective-C check cannot see (ARC is not on in it), and what
// the Swift check sees only as a whole: every chosen name passes the
// tables, and no two names of one class clash.
TEST_P(HostileNames, ValidNamesPassTheTables) {
  for (const NameLanguage language : {NameLanguage::ObjectiveC, NameLanguage::Swift}) {
    const Namer namer(language);
    const ValidNames names(fileMap_, language);
    std::set<std::string> classes;
    for (const ClassModel& m : fileMap_) {
      const NamedClass& named = names.of(m);
      EXPECT_FALSE(namer.checkClassName(named.className)) << named.className;
      EXPECT_TRUE(classes.insert(named.className).second) << named.className;
      EXPECT_NE(named.className.front(), '1');
      std::set<std::string> clashKeys;
      ASSERT_EQ(named.properties.size(), m.properties.size());
      for (std::size_t i = 0; i < m.properties.size(); ++i) {
        std::string bare = named.properties[i].text;
        const bool escaped = bare.starts_with('`');
        if (escaped) bare = bare.substr(1, bare.size() - 2);
        const auto issue = namer.checkPropertyName(bare, holdsObject(m.properties[i].type));
        if (escaped) {
          ASSERT_TRUE(issue) << bare;
          EXPECT_EQ(issue->problem, NameProblem::Keyword) << bare;
          EXPECT_FALSE(named.properties[i].mapsKey) << bare;
        } else {
          EXPECT_FALSE(issue) << named.className << "." << bare;
          EXPECT_EQ(named.properties[i].mapsKey, bare != m.properties[i].key) << bare;
        }
        EXPECT_TRUE(clashKeys.insert(namer.clashKey(bare)).second) << named.className << "." << bare;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Prefixes, HostileNames, ::testing::Values(std::string(), std::string("XY")),
                         [](const auto& info) { return info.param.empty() ? "NoPrefix" : "PrefixXY"; });

// The Swift tables word by word against the compiler, in one entry: every
// keyword fails as a property name and type-checks between backticks as
// the valid-names mode and the Codable style write it, every NSObject
// member fails as a stored property, and every used name breaks the uses
// of the type it hides.
TEST(SwiftTables, EveryWordAgreesWithTheCompiler) {
  testing::SwiftModules swift;
  ClassRegistry escaped;
  std::vector<std::pair<std::string, std::string_view>> bare;  // file, word
  auto probe = [&](std::string_view word) {
    const std::string name = "Probe" + std::to_string(bare.size());
    swift.add("Bare", name + ".swift",
              HandyJsonWriter::classFile(ClassModel{name, {Property{std::string(word), IntType{}}}, 0}));
    bare.emplace_back(name + ".swift", word);
  };
  for (const std::string_view word : names::kSwiftKeywords) {
    probe(word);
    escaped.insert("Escaped" + std::to_string(escaped.size())).properties.push_back({std::string(word), IntType{}});
  }
  for (const std::string_view word : names::kSwiftUnescapable) probe(word);
  for (const std::string_view word : names::kSwiftNSObjectMembers) probe(word);
  addSwiftHelpers(swift, "Bare");
  const ValidNames names(escaped, NameLanguage::Swift);
  for (const ClassModel& m : escaped) swift.add("Escaped", m.name + ".swift", HandyJsonWriter::classFile(m, ClassNames(names, m)));
  addSwiftHelpers(swift, "Escaped");
  for (const std::string_view word : names::kSwiftUsedNames) {
    swift.add("Used" + std::string(word), "Probe.swift", HandyJsonWriter::classFile(ClassModel{std::string(word), {}, 0}));
    addSwiftHelpers(swift, "Used" + std::string(word));
  }

  // The Codable style's: a struct holding every keyword between
  // backticks, listed in its CodingKeys; its own member and used names
  // bare, written as its structs are.
  ClassRegistry keywords;
  ClassModel& all = keywords.insert("Keywords");
  for (const std::string_view word : names::kSwiftKeywords) all.properties.push_back({std::string(word), IntType{}});
  all.properties.push_back({"renamed-key", IntType{}});
  addCodableFiles(swift, "CodableEscaped", keywords);
  swift.add("CodableEscaped", "Uses.swift", codableUses("Keywords"));
  for (const std::string_view word : names::kCodableMembers)
    swift.add("CodableMember" + std::string(word), "Probe.swift",
              "import Foundation\n\nstruct Probe: Codable {\n    var " + std::string(word) + ": Int?\n}");
  for (const std::string_view word : names::kCodableUsedNames) {
    const std::string module = "CodableUsed" + std::string(word);
    swift.add(module, "Probe.swift", "import Foundation\n\nstruct " + std::string(word) + ": Codable {\n    var x: Int?\n}");
    swift.add(module, "Uses.swift", codableUses(word));
  }
  swift.add("CodableControl", "Probe.swift", "import Foundation\n\nstruct Probe: Codable {\n    var x: Int?\n}");
  swift.add("CodableControl", "Uses.swift", codableUses("Probe"));

  const Outcome outcome = swift.typecheck();
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  for (const std::string_view module : {"CodableEscaped", "CodableControl"})
    EXPECT_EQ(swift.module(module).status, 0) << swift.module(module).log;
  for (const std::string_view word : names::kCodableMembers)
    EXPECT_NE(swift.module("CodableMember" + std::string(word)).status, 0) << "property " << word << " type-checks";
  for (const std::string_view word : names::kCodableUsedNames)
    EXPECT_NE(swift.module("CodableUsed" + std::string(word)).status, 0) << "struct " << word << " type-checks";
  const std::set<std::string> failed = swift.module("Bare").filesWithErrors();
  std::set<std::string_view> compiled;
  for (const auto& [file, word] : bare)
    if (!failed.contains(file)) compiled.insert(word);
  // NSObject's members on Apple's platforms that this Foundation lacks
  // (observationInfo, autoContentAccessingProxy, UIKit's awakeFromNib and
  // prepareForInterfaceBuilder) or has in another form (superclass), and
  // its Objective-C methods, whose selectors a getter of the same name
  // takes as soon as the class is exposed to Objective-C (as @objcMembers
  // models are); this Foundation has no Objective-C runtime.
  EXPECT_EQ(compiled, (std::set<std::string_view>{"autoContentAccessingProxy", "awakeFromNib", "copy", "isProxy",
                                                   "mutableCopy", "observationInfo", "prepareForInterfaceBuilder",
                                                   "superclass"}));
  const testing::SwiftModule escapedModule = swift.module("Escaped");
  EXPECT_EQ(escapedModule.status, 0) << escapedModule.log;
  for (const std::string_view word : names::kSwiftUsedNames)
    EXPECT_NE(swift.module("Used" + std::string(word)).status, 0) << "class " << word << " type-checks";
}

}  // namespace
}  // namespace qm
