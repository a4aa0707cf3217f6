// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and names that break generated code, through both styles in both
// modes: the default output is reported and fails the real checks; the
// output of the valid-names mode passes clang with GNUstep under -Wall
// -Werror and parses with the tree-sitter Swift grammar.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "generate/name_check.h"
#include "generate/objc_util.h"
#include "generate/swift_util.h"
#include "generate/valid_names.h"
#include "model/file_map.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "objc_check_command.h"
#include "swift_check_command.h"
#include "tests/generate/run_shell.h"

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
    for (const FileModel& m : fileMap_) {
      const std::string name = names ? names->of(m).className : m.fileName;
      write(name + ".h", names ? ObjcUtil::makeHeaderFile(m, *names) : ObjcUtil::makeHeaderFile(m));
      write(name + ".m", names ? ObjcUtil::makeImplementationFile(m, *names) : ObjcUtil::makeImplementationFile(m));
      classNames.push_back(name);
    }
    std::vector<std::string> failures;
    for (const std::string& name : classNames) {
      const Outcome outcome = runShell(std::string(kObjcCheckCommand) + " " + quotedPath(dir_ / (name + ".m")));
      if (outcome.status != 0) failures.push_back(name + ".m:\n" + outcome.output);
    }
    return failures;
  }

  // Writes the Swift files and parses them all in one go.
  Outcome swiftCheck(const ValidNames* names) {
    std::string command(kSwiftCheckCommand);
    for (const FileModel& m : fileMap_) {
      const std::string name = (names ? names->of(m).className : m.fileName) + ".swift";
      write(name, names ? SwiftUtil::makeSwiftFile(m, *names) : SwiftUtil::makeSwiftFile(m));
      command += " " + quotedPath(dir_ / name);
    }
    return runShell(command);
  }

  FileMap fileMap_;
  fs::path dir_;
};

TEST_P(HostileNames, DefaultObjectiveCIsReportedAndFailsTheCompiler) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  const auto warnings = findUnusableNames(fileMap_, NameLanguage::ObjectiveC, "root");
  EXPECT_GE(warnings.size(), 3u * 30u);
  EXPECT_FALSE(objcFailures(nullptr).empty());
}

TEST_P(HostileNames, DefaultSwiftIsReportedAndFailsTheParser) {
  ASSERT_FALSE(kSwiftCheckCommand.empty()) << "node was not found at configure time";
  const auto warnings = findUnusableNames(fileMap_, NameLanguage::Swift, "root");
  EXPECT_GE(warnings.size(), 3u * 25u);
  const Outcome outcome = swiftCheck(nullptr);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
}

TEST_P(HostileNames, ValidObjectiveCCompiles) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  const ValidNames names(fileMap_, NameLanguage::ObjectiveC, prefix());
  for (const std::string& failure : objcFailures(&names)) ADD_FAILURE() << failure;
}

TEST_P(HostileNames, ValidSwiftParses) {
  ASSERT_FALSE(kSwiftCheckCommand.empty()) << "node was not found at configure time";
  const ValidNames names(fileMap_, NameLanguage::Swift, prefix());
  const Outcome outcome = swiftCheck(&names);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

// What neither check can see (keywords and NSObject's members parse in
// Swift; ARC is not on in the compile check): every chosen name passes the
// tables, and no two names of one class clash.
TEST_P(HostileNames, ValidNamesPassTheTables) {
  for (const NameLanguage language : {NameLanguage::ObjectiveC, NameLanguage::Swift}) {
    const Namer namer(language);
    const ValidNames names(fileMap_, language, prefix());
    std::set<std::string> classes;
    for (const FileModel& m : fileMap_) {
      const NamedClass& named = names.of(m);
      EXPECT_FALSE(namer.checkClassName(named.className)) << named.className;
      EXPECT_TRUE(classes.insert(named.className).second) << named.className;
      EXPECT_NE(named.className.front(), '1');
      std::set<std::string> clashKeys;
      ASSERT_EQ(named.properties.size(), m.propertys.size());
      for (std::size_t i = 0; i < m.propertys.size(); ++i) {
        std::string bare = named.properties[i].text;
        const bool escaped = bare.starts_with('`');
        if (escaped) bare = bare.substr(1, bare.size() - 2);
        const auto issue = namer.checkPropertyName(bare, holdsObject(m.propertys[i].propertyType));
        if (escaped) {
          ASSERT_TRUE(issue) << bare;
          EXPECT_EQ(issue->problem, NameProblem::Keyword) << bare;
          EXPECT_FALSE(named.properties[i].mapsKey) << bare;
        } else {
          EXPECT_FALSE(issue) << named.className << "." << bare;
          EXPECT_EQ(named.properties[i].mapsKey, bare != m.propertys[i].propertyName) << bare;
        }
        EXPECT_TRUE(clashKeys.insert(namer.clashKey(bare)).second) << named.className << "." << bare;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Prefixes, HostileNames, ::testing::Values(std::string(), std::string("XY")),
                         [](const auto& info) { return info.param.empty() ? "NoPrefix" : "PrefixXY"; });

}  // namespace
}  // namespace qm
