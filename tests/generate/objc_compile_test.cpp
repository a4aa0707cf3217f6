#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generate/objc_util.h"
#include "objc_check_command.h"
#include "tests/generate/fixtures.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using testing::listOf;
using testing::model;
using testing::prop;

// Models of one sample document holding every property type, with keys
// that are valid identifiers: a nested object, lists of objects and of
// each scalar kind, an empty list, null, the key id (once holding a list of
// objects) and a class referred to by two properties.
std::vector<FileModel> everyTypeModels() {
  return {
      FileModel{"QMOrder",
                {prop("id", IntType{}), prop("title", StringType{}),
                 prop("price", FloatType{}), prop("paid", BoolType{}), prop("memo", IdType{}),
                 prop("customer", model("QMCustomer")),
                 prop("items", listOf(ModelType{"QMItems"})), prop("tags", listOf(StringType{})),
                 prop("counts", listOf(IntType{})), prop("ratios", listOf(FloatType{})),
                 prop("flags", listOf(BoolType{})), prop("holes", listOf(IdType{})),
                 prop("empty", listOf(IdType{})), prop("seller", model("QMCustomer")),
                 prop("buyers", listOf(ModelType{"QMCustomer"}))}},
      FileModel{"QMCustomer",
                {prop("name", StringType{}), prop("id", listOf(ModelType{"QMAddress"}))}},
      FileModel{"QMItems", {prop("sku", StringType{}), prop("count", IntType{})}},
      FileModel{"QMAddress", {}},
  };
}

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome runShell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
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

  void write(const FileModel& m) {
    std::ofstream(dir_ / (m.fileName + ".h"), std::ios::binary) << ObjcUtil::makeHeaderFile(m);
    std::ofstream(dir_ / (m.fileName + ".m"), std::ios::binary)
        << ObjcUtil::makeImplementationFile(m);
  }

  Outcome check(const std::string& className) {
    return runShell(std::string(kObjcCheckCommand) + " '" +
                    (dir_ / (className + ".m")).string() + "'");
  }

  fs::path dir_;
};

TEST_F(ObjcCompile, EveryGeneratedClassPassesAStrictSyntaxCheck) {
  const auto models = everyTypeModels();
  for (const FileModel& m : models) write(m);
  for (const FileModel& m : models) {
    const Outcome outcome = check(m.fileName);
    EXPECT_EQ(outcome.status, 0) << m.fileName << ".m:\n" << outcome.output;
  }
}

// Shows that the check is live: a class whose header was never written
// must make it fail.
TEST_F(ObjcCompile, TheCheckRejectsAnImportOfAMissingHeader) {
  write(FileModel{"QMLonely", {prop("other", model("QMAbsent"))}});
  const Outcome outcome = check("QMLonely");
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.output.find("QMAbsent.h"), std::string::npos) << outcome.output;
}

}  // namespace
}  // namespace qm
