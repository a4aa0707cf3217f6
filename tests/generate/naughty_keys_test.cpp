// SPDX-License-Identifier: GPL-3.0-or-later
// The names derived from naughty keys (naughty_keys.h) compile with the real
// compilers: each language's names where the generated code declares them,
// and every name of every language in the other language too, since a
// derived name keeps only characters both compilers take where they stand.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "generate/idiomatic_names.h"
#include "generate/namer.h"
#include "objc_check_command.h"
#include "tests/generate/naughty_keys.h"
#include "tests/generate/run_shell.h"
#include "tests/generate/swift_compiler.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> naughtyKeys() {
  std::vector<std::string> keys;
  const boost::json::value document = boost::json::parse(testing::kNaughtyKeysJson);
  for (const auto& member : document.as_object()) keys.emplace_back(member.key());
  return keys;
}

// The names one language derives from a key: as a property (as it stands
// and in lower camel case) and as a class (from the key as the builder
// passes it, and in upper camel case).
struct Derived {
  std::vector<DeclaredName> properties;
  std::vector<std::string> classes;
};

Derived derive(NameLanguage language, std::string_view key) {
  const Namer namer(language);
  return {{namer.usablePropertyName(key, true), namer.usablePropertyName(lowerCamel(key), true)},
          {namer.usableClassName("", 0, key), namer.usableClassName(upperCamel(key))}};
}

// Every bare name with a counter after it, declared in the other language:
// the counter keeps each name's characters where they stand while making
// it no keyword, macro or member of either language.
std::vector<std::string> probeNames(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (const std::string& key : keys)
    for (const NameLanguage language : {NameLanguage::ObjectiveC, NameLanguage::Swift, NameLanguage::SwiftCodable}) {
      const Derived d = derive(language, key);
      for (const DeclaredName& p : d.properties) out.push_back(p.bare + "_q" + std::to_string(out.size()));
      for (const std::string& c : d.classes) out.push_back(c + "_q" + std::to_string(out.size()));
    }
  return out;
}

TEST(NaughtyKeys, DerivedNamesAreNeverEmpty) {
  const auto keys = naughtyKeys();
  EXPECT_GE(keys.size(), 90u);
  for (const std::string& key : keys)
    for (const NameLanguage language : {NameLanguage::ObjectiveC, NameLanguage::Swift, NameLanguage::SwiftCodable}) {
      const Derived d = derive(language, key);
      for (const DeclaredName& p : d.properties) EXPECT_FALSE(p.bare.empty()) << key;
      for (const std::string& c : d.classes) EXPECT_FALSE(c.empty()) << key;
    }
}

TEST(NaughtyKeys, ObjectiveCNamesCompile) {
  ASSERT_FALSE(kObjcCheckCommand.empty()) << "clang or GNUstep was not found at configure time";
  const auto keys = naughtyKeys();
  std::string source = "#import <Foundation/Foundation.h>\n";
  std::set<std::string> classes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Derived d = derive(NameLanguage::ObjectiveC, keys[i]);
    // Each property in a class of its own: two keys may derive one name.
    for (std::size_t j = 0; j < d.properties.size(); ++j) {
      const std::string owner = "NaughtyK" + std::to_string(i) + "p" + std::to_string(j);
      source += "@interface " + owner + " : NSObject\n@property (nonatomic, copy) NSString *" +
                d.properties[j].text + ";\n@end\n@implementation " + owner + "\n@end\n";
    }
    classes.insert(d.classes.begin(), d.classes.end());
  }
  for (const std::string& c : classes) source += "@interface " + c + " : NSObject\n@end\n@implementation " + c + "\n@end\n";
  for (const std::string& name : probeNames(keys)) source += "extern int " + name + ";\n";

  std::string pattern = (fs::temp_directory_path() / "qm-naughty-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "Naughty.m";
  std::ofstream(file, std::ios::binary) << source;
  const Outcome outcome = runShell(std::string(kObjcCheckCommand) + " -ferror-limit=0 '" + file.string() + "'");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  fs::remove_all(pattern);
}

TEST(NaughtyKeys, SwiftNamesTypeCheck) {
  const auto keys = naughtyKeys();
  std::string handy = "import Foundation\n\n";
  std::string codable = "import Foundation\n\n";
  std::set<std::string> handyClasses, codableStructs;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Derived swift = derive(NameLanguage::Swift, keys[i]);
    const Derived structs = derive(NameLanguage::SwiftCodable, keys[i]);
    for (std::size_t j = 0; j < swift.properties.size(); ++j)
      handy += "final class NaughtyK" + std::to_string(i) + "p" + std::to_string(j) + ": NSObject {\n    var " +
               swift.properties[j].text + ": String?\n}\n";
    for (std::size_t j = 0; j < structs.properties.size(); ++j)
      codable += "struct NaughtyC" + std::to_string(i) + "p" + std::to_string(j) + ": Codable {\n    var " +
                 structs.properties[j].text + ": String?\n}\n";
    handyClasses.insert(swift.classes.begin(), swift.classes.end());
    codableStructs.insert(structs.classes.begin(), structs.classes.end());
  }
  for (const std::string& c : handyClasses) handy += "final class " + c + ": NSObject {}\n";
  for (const std::string& c : codableStructs) codable += "struct " + c + ": Codable {}\n";
  std::string probe;
  for (const std::string& name : probeNames(keys)) probe += "let " + name + " = 0\n";

  testing::SwiftModules modules;
  modules.add("Handy", "Naughty.swift", handy);
  modules.add("Structs", "Naughty.swift", codable);
  modules.add("Probe", "Naughty.swift", probe);
  const Outcome outcome = modules.typecheck();
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  for (const std::string_view module : {"Handy", "Structs", "Probe"}) {
    const testing::SwiftModule m = modules.module(module);
    EXPECT_EQ(m.status, 0) << module << ":\n" << m.log;
  }
}

}  // namespace
}  // namespace qm
