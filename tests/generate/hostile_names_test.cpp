// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and names that break generated code, the naughty keys of
// naughty_keys.h and names of the SDK among them, through the three styles
// in every mode: the default output is reported and fails the real
// compilers; the output of the valid-names and the idiomatic modes, and the
// Codable style's in both, passes clang with GNUstep under -Wall -Werror
// and the Swift compiler. In Swift every name is judged on its own: each
// warned name is compiled in a file of its own beside a near-copy that
// differs only in that name, and a class that would hide a type of the SDK
// beside a use of that type.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
#include "generate/sdk_listed_names.h"
#include "generate/sdk_names.h"
#include "generate/valid_names.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "objc_check_command.h"
#include "run/output_style.h"
#include "tests/generate/fixtures.h"
#include "tests/generate/naughty_keys.h"
#include "tests/generate/run_shell.h"
#include "tests/generate/swift_compiler.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// One hostile key per member, each with a value of the type that makes it
// bite; the same keys again one level down, and under a list of objects.
// Numbering with an empty prefix gives 1Data and 2Data. Among them names
// of the SDK: types a Swift class would hide (Data, Result, SwiftUI's
// Image), Objective-C declarations a class would clash with (Category,
// Method) and macros a property would meet (static_assert, EOF); and
// properties whose instance variables collide ("_" and "__", "x" and "_x").
constexpr std::string_view kHostileMembers = R"(
  "@type": "t", "+1": 1, "anaconda-cloud": {"x": 1}, "200": {"ok": 1}, "1": 1,
  "default": 1, "class": "c", "description": "d", "id": 1, "ID": "x", "Id": 2,
  "copyright": "c", "newValue": "v", "initial": "i", "allocation": "a", "copy": "c",
  "init": {}, "mutableCopyItems": ["a"], "newCount": 1, "é": 1, "中文": "z",
  "\ud83d\ude00": 1, "": 1, "self": 1, "Type": 1, "type": "t", "in": 1, "hash": 1,
  "hashValue": 1, "YES": 1, "bool": true, "unix": 1, "a b": 1, "$ref": "r",
  "a\"b": 1, "a\\b": 1, "what??!": 1, "line\nend": 1, "\u200b": 1, "x\u0301": 1,
  "\u0301": 1, "\u2460": 1, "_": 1, "func": 1, "Any": {}, "String": {}, "NSObject": {},
  "result": {"ok": true}, "image": {"url": "u"}, "category": {"name": "c"}, "Method": {},
  "static_assert": 1, "EOF": 1, "__": 1, "x": 1, "_x": 1, "48x48": "u", "_id": 2
)";

// The hostile keys at three depths, and the naughty keys, each of which
// names a class as well as a property.
std::string hostileJson() {
  const std::string members(kHostileMembers);
  return "{" + members + R"(, "data": {"data": {"data": {)" + members + R"(}}},
      "list": [{)" + members + "}], \"naughty\": " + std::string(testing::kNaughtyKeysJson) + "}";
}

// The modes that choose the names.
struct Mode {
  const char* name;
  Options options;
};
const Mode kChosenModes[] = {{"valid", Options{Option::ValidNames}}, {"idiomatic", Options{Option::IdiomaticNames}}};

// The module a Swift type of the SDK is declared in, as code names it to
// tell it from a type of the user's module; none for the types of UIKit
// and SwiftUI, which are listed by hand and which no compiler here knows.
std::optional<std::string_view> moduleOf(SdkOwner owner) {
  switch (owner) {
    case SdkOwner::SwiftStdlib: return "Swift";
    case SdkOwner::Foundation: return "Foundation";
    case SdkOwner::Dispatch: return "Dispatch";
    case SdkOwner::Compiler:
    case SdkOwner::CLibrary:
    case SdkOwner::ObjcRuntime:
    case SdkOwner::UIKit:
    case SdkOwner::SwiftUI: return std::nullopt;
  }
  return std::nullopt;
}

// Code that uses the SDK's type `name` under its plain name: a member type
// given to the module's own type, generic or not, and looked up through
// the plain name, which fails when a class of the user's module hides it.
std::string hiddenTypeUse(std::string_view module, std::string_view name, std::string_view tag) {
  const std::string member = "TheHiddenType" + std::string(tag);
  return "import Foundation\nimport Dispatch\n\nextension " + std::string(module) + "." + std::string(name) +
         " { typealias " + member + " = Int }\nlet theHiddenType" + std::string(tag) + ": " + std::string(name) +
         "." + member + " = 1\n";
}

// A path as one shell word, whatever it holds: the naughty keys' class
// names hold quotes.
std::string quotedPath(const fs::path& path) {
  std::string word = "'";
  for (const char c : path.string()) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// Whether a warned name is another identifier with blanks around it, which
// the compiler reads as that identifier: declared so, it compiles, but
// under another name than the text says.
bool blanksAround(std::string_view name) {
  const auto first = name.find_first_not_of(' ');
  const auto last = name.find_last_not_of(' ');
  return first != std::string_view::npos && (first > 0 || last + 1 < name.size()) &&
         name.substr(first, last + 1 - first).find(' ') == std::string_view::npos;
}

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

  // The models of the hostile document as a run in `style` with `options`
  // builds them.
  ClassRegistry modelsFor(std::string_view style, const Options& options) const {
    const Options o = optionsFor(testing::styleOf(style), options);
    ClassRegistry fileMap;
    const auto parsed = parseJson(hostileJson(), o);
    const auto* document = std::get_if<JsonDocument>(&parsed);
    EXPECT_TRUE(document);
    if (document) {
      EXPECT_TRUE(buildModels(fileMap, document->root(), "root", prefix(), o));
    }
    return fileMap;
  }

  // The Objective-C check of every file given, four at a time, each
  // on its own; fails when any fails.
  static Outcome objcCheck(const fs::path& folder, const std::vector<std::string>& files) {
    const fs::path list = folder / "files.list";
    {
      std::ofstream out(list, std::ios::binary);
      for (const std::string& file : files) out << (folder / file).string() << '\0';
    }
    return runShell("xargs -0 -n 8 -P 4 " + std::string(kObjcCheckCommand) + " -ferror-limit=0 < " + quotedPath(list));
  }

  ClassRegistry fileMap_;
  fs::path dir_;
};

bool listedForApple(std::string_view name) {
  return std::any_of(std::begin(sdk::kAppleObjcNames), std::end(sdk::kAppleObjcNames),
                     [&](const sdk::ListedName& listed) { return listed.name == name; });
}

TEST_P(HostileNames, DefaultObjectiveCIsReportedAndFailsTheCompiler) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  const auto warnings = findUnusableNames(fileMap_, NameLanguage::ObjectiveC, "root");
  EXPECT_GE(warnings.size(), 3u * 30u);
  std::vector<std::string> files;
  for (const ClassModel& m : fileMap_) {
    write(m.name + ".h", ObjcWriter::headerFile(m));
    write(m.name + ".m", ObjcWriter::implementationFile(m));
    files.push_back(m.name + ".m");
  }
  EXPECT_NE(objcCheck(dir_, files).status, 0);

  // What the SDK's tables and the instance variables add, each in a file
  // of its own: a class named as a declaration of the headers, a property
  // named as one of their macros, one named as an earlier one's instance
  // variable. Each fails, but for Apple's names that GNUstep lacks; each
  // compiles without the name.
  struct Probe {
    std::string file, control;
    bool fails;
  };
  std::vector<Probe> probes;
  const auto objcClass = [](std::string_view name, std::string_view properties) {
    return "#import <Foundation/Foundation.h>\n@interface " + std::string(name) + " : NSObject\n" +
           std::string(properties) + "@end\n@implementation " + std::string(name) + "\n@end\n";
  };
  const auto property = [](std::string_view name) { return "@property (assign, nonatomic) NSInteger " + std::string(name) + ";\n"; };
  for (const NameWarning& w : warnings) {
    const std::string tag = std::to_string(probes.size());
    const std::string probe = "Probe" + tag, control = "Control" + tag;
    if (!w.propertyName && w.issue.problem == NameProblem::SdkName) {
      write(probe + ".m", objcClass(w.className, ""));
      write(control + ".m", objcClass(control, ""));
      probes.push_back({probe + ".m", control + ".m", !listedForApple(w.className)});
    } else if (w.propertyName && w.issue.problem == NameProblem::Macro &&
               !std::count(std::begin(names::kObjcMacros), std::end(names::kObjcMacros), *w.propertyName)) {
      write(probe + ".m", objcClass(probe, property(*w.propertyName)));
      write(control + ".m", objcClass(control, property("control")));
      probes.push_back({probe + ".m", control + ".m", !listedForApple(*w.propertyName)});
    } else if (w.propertyName && w.issue.problem == NameProblem::SameIvar) {
      const std::string earlier(mappedPropertyName(w.issue.detail));
      write(probe + ".m", objcClass(probe, property(earlier) + property(*w.propertyName)));
      write(control + ".m", objcClass(control, property(*w.propertyName) + property(earlier)));
      probes.push_back({probe + ".m", control + ".m", true});
    }
  }
  // Category and Method once (the later ones are numbered), and
  // static_assert, EOF, __ and _x at each of three depths.
  if (prefix().empty()) {
    EXPECT_EQ(probes.size(), 2u + 3u * 4u);
  }
  for (const Probe& p : probes) {
    const Outcome probe = objcCheck(dir_, {p.file});
    EXPECT_EQ(probe.status != 0, p.fails) << p.file << "\n" << probe.output;
    const Outcome control = objcCheck(dir_, {p.control});
    EXPECT_EQ(control.status, 0) << p.control << "\n" << control.output;
  }
}

// Every file the Objective-C style writes in each mode that chooses the
// names.
TEST_P(HostileNames, ChosenObjectiveCCompiles) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  for (const Mode& mode : kChosenModes) {
    const fs::path folder = dir_ / mode.name;
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (const auto& [name, text] : testing::styleFiles("objc", modelsFor("objc", mode.options), mode.options)) {
      std::ofstream(folder / name, std::ios::binary) << text;
      if (name.ends_with(".m")) files.push_back(name);
    }
    const Outcome outcome = objcCheck(folder, files);
    EXPECT_EQ(outcome.status, 0) << mode.name << ":\n" << outcome.output;
  }
}

// One entry into the Swift root per prefix, for all its claims: every
// name the default output writes without a warning type-checks, every
// warned name fails on its own (a class that would hide a type of the SDK
// beside a use of that type, which type-checks without the class), and the
// output of the modes that choose the names type-checks in both Swift
// styles.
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
  std::set<std::string> listedOnly;  // classes that hide a type no compiler here knows
  for (const NameWarning& w : warnings) {
    const std::string tag = std::to_string(propertyProbes.size() + classProbes.size());
    if (!w.propertyName) {
      swift.add("Class" + tag, "Probe.swift", HandyJsonWriter::classFile(ClassModel{w.className, {}, 0}));
      addSwiftHelpers(swift, "Class" + tag);
      if (w.issue.problem == NameProblem::SdkName) {
        ASSERT_TRUE(w.issue.sdk) << w.className;
        if (const auto module = moduleOf(w.issue.sdk->found.owner)) {
          const std::string use = hiddenTypeUse(*module, w.className, tag);
          swift.add("Class" + tag, "HiddenUse.swift", use);
          swift.add("HiddenControl", "Use" + tag + ".swift", use);
        } else {
          listedOnly.insert(w.className);
        }
      }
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

  // The files of both Swift styles in each mode that chooses the names
  // (the Codable style always does).
  std::vector<std::string> chosen;
  for (const Mode& mode : kChosenModes) {
    const std::string handy = std::string("HandyJSON_") + mode.name;
    for (const auto& [name, text] : testing::styleFiles("swift", modelsFor("swift", mode.options), mode.options))
      swift.add(handy, "C" + std::to_string(swift.count(handy)) + ".swift", text);
    addSwiftHelpers(swift, handy);
    const std::string codable = std::string("Codable_") + mode.name;
    for (const auto& [name, text] :
         testing::styleFiles("codable", modelsFor("codable", mode.options), mode.options))
      swift.add(codable, "C" + std::to_string(swift.count(codable)) + ".swift", text);
    swift.add(codable, "Uses.swift", codableUses("Int"));
    chosen.insert(chosen.end(), {handy, codable});
  }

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
  // Blanks around a name (naughty keys) separate it from its neighbours.
  std::erase_if(compiledThoughWarned, blanksAround);
  EXPECT_EQ(compiledThoughWarned, std::set<std::string>{"copy"});
  // A class that hides a type of UIKit or SwiftUI type-checks here, where
  // neither exists; every other warned class fails.
  for (const auto& [tag, name] : classProbes)
    EXPECT_EQ(swift.module("Class" + tag).status == 0, listedOnly.contains(name) || blanksAround(name))
        << "class " << printableName(name) << "\n" << swift.module("Class" + tag).log;
  if (prefix().empty()) {
    EXPECT_TRUE(listedOnly.contains("Image"));
    EXPECT_NE(swift.module("HiddenControl").status, -1);
  }
  if (swift.module("HiddenControl").status != -1) {
    EXPECT_EQ(swift.module("HiddenControl").status, 0) << swift.module("HiddenControl").log;
  }
  for (const std::string& module : chosen) EXPECT_EQ(swift.module(module).status, 0) << module << "\n" << swift.module(module).log;
}

// What the Objective-C check cannot see (ARC is not on in it, and
// Apple's names that GNUstep lacks), and what the Swift check sees only as
// a whole: in each style and each mode that chooses the names, every name
// passes the tables, no class hides a type of the SDK, no two names of one
// class clash, and no property is named as an earlier one's instance
// variable.
TEST_P(HostileNames, ChosenNamesPassTheTables) {
  const std::pair<std::string_view, NameLanguage> styles[] = {
      {"objc", NameLanguage::ObjectiveC}, {"swift", NameLanguage::Swift}, {"codable", NameLanguage::SwiftCodable}};
  for (const Mode& mode : kChosenModes)
    for (const auto& [style, language] : styles) {
      const Options options = optionsFor(testing::styleOf(style), mode.options);
      const ClassRegistry fileMap = modelsFor(style, mode.options);
      const Namer namer(language, options);
      const ValidNames names(fileMap, language, options);
      const std::string where = std::string(mode.name) + " " + std::string(style) + ": ";
      std::set<std::string> classes;
      for (const ClassModel& m : fileMap) {
        const NamedClass& named = names.of(m);
        EXPECT_FALSE(namer.checkClassName(named.className)) << where << named.className;
        EXPECT_FALSE(sdkNameHiddenByClass(language, named.className)) << where << named.className;
        EXPECT_TRUE(classes.insert(named.className).second) << where << named.className;
        EXPECT_FALSE(named.className.front() >= '0' && named.className.front() <= '9') << where << named.className;
        std::set<std::string> clashKeys;
        std::vector<std::string> declared;
        ASSERT_EQ(named.properties.size(), m.properties.size());
        for (std::size_t i = 0; i < m.properties.size(); ++i) {
          std::string bare = named.properties[i].text;
          const bool escaped = bare.starts_with('`');
          if (escaped) bare = bare.substr(1, bare.size() - 2);
          const auto issue = namer.checkPropertyName(bare, holdsObject(m.properties[i].type));
          if (escaped) {
            ASSERT_TRUE(issue) << where << bare;
            EXPECT_EQ(issue->problem, NameProblem::Keyword) << where << bare;
          } else {
            EXPECT_FALSE(issue) << where << named.className << "." << bare;
          }
          EXPECT_EQ(named.properties[i].mapsKey, bare != m.properties[i].key) << where << bare;
          EXPECT_TRUE(clashKeys.insert(namer.clashKey(bare)).second) << where << named.className << "." << bare;
          for (const std::string& earlier : declared)
            EXPECT_FALSE(namer.isIvarOf(bare, earlier)) << where << named.className << "." << bare;
          declared.push_back(bare);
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
