// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generate/objc_writer.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "objc_check_command.h"
#include "tests/generate/fixtures.h"
#include "tests/generate/run_shell.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using testing::model;
using testing::prop;

// A sample document holding every property type, with keys that are valid
// identifiers: a nested object, lists of objects and of each scalar kind, a
// list of lists, an empty list, null, and the key id, once holding a list
// of objects.
constexpr std::string_view kEveryTypeJson = R"({
  "id": 7, "title": "t", "price": 9.5, "paid": true, "memo": null,
  "customer": {"name": "n", "id": [{"street": "s"}]},
  "items": [{"sku": "a", "count": 1}],
  "tags": ["a"], "counts": [1], "ratios": [1.5], "flags": [false],
  "holes": [null], "grid": [[1]], "empty": []
})";

std::vector<ClassModel> everyTypeModels() {
  ClassRegistry fileMap;
  const auto parsed = parseJson(kEveryTypeJson);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  EXPECT_TRUE(document);
  if (document) ModelBuilder(fileMap, "QM").buildModel("order", document->root());
  std::vector<ClassModel> models(fileMap.begin(), fileMap.end());
  // The builder gives every object a class of its own, so a class referred
  // to by several properties only comes from a model made by hand.
  models.push_back(ClassModel{"QMTwice",
                             {prop("seller", model("QMCustomer")),
                              prop("buyer", model("QMCustomer")),
                              prop("buyers", listOf(ModelType{"QMCustomer"}))}});
  return models;
}

class ObjcCompile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(kObjcCheckCommand.empty())
        << "clang or GNUstep was not found when the build was configured";
    std::string pattern = (fs::temp_directory_path() / "qm-objc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void write(const ClassModel& m) {
    std::ofstream(dir_ / (m.name + ".h"), std::ios::binary) << ObjcWriter::headerFile(m);
    std::ofstream(dir_ / (m.name + ".m"), std::ios::binary)
        << ObjcWriter::implementationFile(m);
  }

  Outcome check(const std::string& className) {
    return runShell(std::string(kObjcCheckCommand) + " '" +
                    (dir_ / (className + ".m")).string() + "'");
  }

  fs::path dir_;
};

TEST_F(ObjcCompile, EveryGeneratedClassPassesAStrictSyntaxCheck) {
  const auto models = everyTypeModels();
  std::vector<std::string> names;
  for (const ClassModel& m : models) names.push_back(m.name);
  ASSERT_EQ(names, (std::vector<std::string>{"QMOrder", "QMCustomer", "QMId", "QMItems",
                                             "QMTwice"}));
  for (const ClassModel& m : models) write(m);
  for (const ClassModel& m : models) {
    const Outcome outcome = check(m.name);
    EXPECT_EQ(outcome.status, 0) << m.name << ".m:\n" << outcome.output;
  }
}

// Shows that the check is live: a class whose header was never written
// must make it fail.
TEST_F(ObjcCompile, TheCheckRejectsAnImportOfAMissingHeader) {
  write(ClassModel{"QMLonely", {prop("other", model("QMAbsent"))}});
  const Outcome outcome = check("QMLonely");
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.output.find("QMAbsent.h"), std::string::npos) << outcome.output;
}

}  // namespace
}  // namespace qm
