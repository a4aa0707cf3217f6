#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generate/objc_util.h"
#include "generate/swift_util.h"
#include "tests/generate/fixtures.h"

namespace qm {
namespace {

using testing::listOf;
using testing::model;
using testing::prop;
using testing::readExpected;

// The root model of the sample document with prefix XY and root name user.
FileModel xyUser() {
  return FileModel{"XYUser",
                   {prop("id", IntType{}), prop("profile", model("XYProfile")),
                    prop("friends", listOf(ModelType{"XYFriends"})),
                    prop("tags", listOf(StringType{})), prop("score", FloatType{}),
                    prop("vip", BoolType{}), prop("note", IdType{}),
                    prop("user", model("XY1User"))}};
}

FileModel demo() {
  return FileModel{"Demo", {prop("id", IntType{}), prop("tags", listOf(StringType{}))}};
}

FileModel empty() { return FileModel{"Empty", {}}; }

TEST(ExpectedFiles, WholeTextsMatchByteForByte) {
  struct Case {
    const char* file;
    std::function<std::string()> generate;
  };
  const Case cases[] = {
      {"XYUser.h", [] { return ObjcUtil::makeHeaderFile(xyUser()); }},
      {"XYUser.m", [] { return ObjcUtil::makeImplementationFile(xyUser()); }},
      {"Demo.swift", [] { return SwiftUtil::makeSwiftFile(demo()); }},
      {"Empty.h", [] { return ObjcUtil::makeHeaderFile(empty()); }},
      {"Empty.m", [] { return ObjcUtil::makeImplementationFile(empty()); }},
      {"Empty.swift", [] { return SwiftUtil::makeSwiftFile(empty()); }},
  };
  for (const auto& c : cases) {
    const std::string expected = readExpected(c.file);
    ASSERT_FALSE(expected.empty()) << c.file << " is missing";
    EXPECT_EQ(c.generate(), expected) << c.file;
  }
}

}  // namespace
}  // namespace qm
