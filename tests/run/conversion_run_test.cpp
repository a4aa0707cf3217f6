// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/conversion_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sstream>

#include "output/file_system.h"
#include "tests/output/recording_console.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::RecordingConsole;
using ::testing::IsEmpty;

// The real disk, with a hook that runs before each file is created.
class HookedFileSystem final : public FileSystem {
 public:
  bool exists(const QString& path) override { return disk.exists(path); }
  bool remove(const QString& path) override { return disk.remove(path); }
  bool makeFolder(const QString& path) override { return disk.makeFolder(path); }
  CreateResult createFile(const QString& path, std::string_view contents) override {
    if (beforeCreate) beforeCreate(path);
    return disk.createFile(path, contents);
  }
  std::function<void(const QString&)> beforeCreate;
  LocalFileSystem disk;
};

const std::string kStart = "开始解析json字符串";
const std::string kParseFailed = "解析失败，请输入正确的json字符串!";
const std::string kDone = "转换完成!";

class ConversionRun : public ::testing::Test {
 protected:
  ConversionRun() : folder(temp.path() + "/Downloads/__ModelResult"), fileUtil(fs, progress, folder) {}

  ConversionOutcome run(const std::string& json, const QString& className = "Root",
                        OutputStyle style = OutputStyle::ObjcMJExtension, const QString& prefix = "") {
    ConversionInput input;
    input.className = className;
    input.prefix = prefix;
    input.json = [json](JsonReader& reader) { return reader.write(json), true; };
    input.style = style;
    console.lines.clear();
    return runConversion(input, fileUtil, fileMap, console);
  }

  std::string exportLine(const QString& name, bool ok = true) {
    return "导出" + fileUtil.fileUrl(name).toStdString() + (ok ? "" : "失败");
  }

  QStringList filesInFolder() const {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name);
  }

  QTemporaryDir temp;
  QString folder;
  HookedFileSystem fs;
  std::ostringstream progress;
  FileUtil fileUtil;
  FileMap fileMap;
  RecordingConsole console;
};

TEST_F(ConversionRun, EmptyClassNameTouchesNothing) {
  for (const QString& name : {QString(""), QString("  \n\t "), QString("\u3000\u00a0")}) {
    auto outcome = run("{}", name);
    EXPECT_THAT(console.lines, ElementsAre("请输入类名"));
    EXPECT_FALSE(outcome.completed);
    EXPECT_FALSE(QFileInfo::exists(folder));
  }
}

TEST_F(ConversionRun, ParseFailuresLeaveTheFolderEmpty) {
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile old(folder + "/Old.h");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  ASSERT_TRUE(run("{\"a\": {}}").completed);  // fills the registry
  const std::pair<const char*, std::string> rows[] = {
      {"empty text", ""},
      {"top-level array of numbers", "[1, 2]"},
      {"top-level array holding an object", "[{\"a\": 1}]"},
      {"bare number", "42"},
      {"bare string", "\"x\""},
      {"syntax error", "{\"a\": }"},
      {"byte-order mark, kept as the window's text has it", "\xEF\xBB\xBF{}"},
      {"invalid UTF-8", "{\"a\": \"\xC3\x28\"}"},
      {"lone surrogate escape", "{\"a\": \"\\ud800\"}"},
      {"100,000 levels of arrays", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
  };
  for (const auto& [what, json] : rows) {
    auto outcome = run(json);
    EXPECT_THAT(console.lines, ElementsAre(kStart, kParseFailed)) << what;
    EXPECT_FALSE(outcome.completed) << what;
    EXPECT_THAT(filesInFolder(), IsEmpty()) << what;
    // The registry keeps the last good run's models.
    EXPECT_EQ(fileMap.size(), 2u) << what;
  }
  std::string deepObjects;
  for (int i = 0; i < 100000; ++i) deepObjects += "{\"a\":";
  deepObjects += "1" + std::string(100000, '}');
  run(deepObjects);
  EXPECT_THAT(console.lines, ElementsAre(kStart, kParseFailed));
}

TEST_F(ConversionRun, TextThatCannotBeHad) {
  ConversionInput input;
  input.className = "Root";
  auto outcome = runConversion(input, fileUtil, fileMap, console);
  EXPECT_THAT(console.lines, ElementsAre(kStart, kParseFailed));
  EXPECT_FALSE(outcome.completed);
  EXPECT_FALSE(outcome.parseError);

  // A feed that gives up halfway: what it fed so far is not parsed.
  input.json = [](JsonReader& reader) { return reader.write("{\"a\": 1}"), false; };
  console.lines.clear();
  outcome = runConversion(input, fileUtil, fileMap, console);
  EXPECT_THAT(console.lines, ElementsAre(kStart, kParseFailed));
  EXPECT_FALSE(outcome.parseError);
  EXPECT_THAT(filesInFolder(), IsEmpty());
}

TEST_F(ConversionRun, ParseFailureSaysWhere) {
  const std::pair<std::string, JsonParseError> rows[] = {
      {"{\"a\": }", {6, JsonErrorReason::ExpectedValue}},
      {"\n  [{\"a\": 1}]", {3, JsonErrorReason::NotAnObject}},  // parses, but is no object
      {" 42", {1, JsonErrorReason::NotAnObject}},
      {"{\"a\": 1,\n \"b\": [1,]}", {18, JsonErrorReason::TrailingComma}},
  };
  for (const auto& [json, error] : rows) {
    auto outcome = run(json);
    EXPECT_THAT(console.lines, ElementsAre(kStart, kParseFailed)) << json;
    ASSERT_TRUE(outcome.parseError) << json;
    EXPECT_EQ(*outcome.parseError, error) << json;
  }
  EXPECT_FALSE(run("{}").parseError);
}

TEST_F(ConversionRun, ObjectiveCWritesHeaderThenImplementation) {
  auto outcome = run("\n  {\"id\": 1, \"user\": {\"tags\": [{}]}}  \n", " \tuser_info\n", OutputStyle::ObjcMJExtension,
                     "XY");
  EXPECT_TRUE(outcome.completed);
  EXPECT_TRUE(outcome.allWritten);
  EXPECT_THAT(console.lines,
              ElementsAre(kStart, exportLine("XYUser_Info.h"), exportLine("XYUser_Info.m"), exportLine("XYUser.h"),
                          exportLine("XYUser.m"), exportLine("XYTags.h"), exportLine("XYTags.m"), kDone));
  EXPECT_EQ(filesInFolder(), QStringList({"XYTags.h", "XYTags.m", "XYUser.h", "XYUser.m", "XYUser_Info.h",
                                          "XYUser_Info.m"}));
  EXPECT_EQ(progress.str(), "创建文件夹成功\n");
}

TEST_F(ConversionRun, SwiftWritesOneFilePerModel) {
  auto outcome = run("{}", "demo", OutputStyle::SwiftHandyJson);
  EXPECT_TRUE(outcome.allWritten);
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Demo.swift"), kDone));
  EXPECT_EQ(filesInFolder(), QStringList({"Demo.swift"}));
}

// Unusable names are reported and written as they are; with validNames they
// are replaced and nothing is reported. The console is the same either way.
TEST_F(ConversionRun, NamesThatWillNotCompile) {
  const std::string json = R"({"default": 1, "data": {"data": {}}})";
  auto reported = run(json, "data", OutputStyle::SwiftHandyJson);
  EXPECT_TRUE(reported.allWritten);
  std::vector<std::string> lines;
  for (const NameWarning& w : reported.nameWarnings) lines.push_back(warningLine(w));
  EXPECT_THAT(lines, ElementsAre("warning: Data.default: is a keyword",
                                 R"(warning: 1Data (from "data"): an identifier cannot start with "1")",
                                 R"(warning: 2Data (from "data"): an identifier cannot start with "2")"));
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Data.swift"), exportLine("1Data.swift"),
                                         exportLine("2Data.swift"), kDone));

  ConversionInput input;
  input.className = "data";
  input.json = [json](JsonReader& reader) { return reader.write(json), true; };
  input.style = OutputStyle::SwiftHandyJson;
  input.validNames = true;
  console.lines.clear();
  auto renamed = runConversion(input, fileUtil, fileMap, console);
  EXPECT_TRUE(renamed.allWritten);
  EXPECT_TRUE(renamed.nameWarnings.empty());
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Data.swift"), exportLine("Data1.swift"),
                                         exportLine("Data2.swift"), kDone));
  QFile root(folder + "/Data.swift");
  ASSERT_TRUE(root.open(QIODevice::ReadOnly));
  const QByteArray text = root.readAll();
  EXPECT_TRUE(text.contains("    var `default` : Int?\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("    var data : Data1?\n")) << text.toStdString();
}

TEST_F(ConversionRun, SecondRunStartsFromAnEmptyFolder) {
  ASSERT_TRUE(run("{\"a\": {}, \"b\": {}}", "first").completed);
  ASSERT_TRUE(run("{}", "second", OutputStyle::SwiftHandyJson).completed);
  EXPECT_EQ(filesInFolder(), QStringList({"Second.swift"}));
  EXPECT_EQ(fileMap.size(), 1u);
  EXPECT_EQ(progress.str(), "创建文件夹成功\n已存在，删除成功\n创建文件夹成功\n");
}

TEST_F(ConversionRun, FolderPreparationFailureEndsTheRun) {
  // A file where a parent folder should be: creation fails even for root.
  QFile blocker(temp.path() + "/Downloads");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  auto outcome = run("{}");
  EXPECT_THAT(console.lines, ElementsAre("没有文件操作权限，请到系统设置开通，并重新启动程序"));
  EXPECT_FALSE(outcome.completed);
}

TEST_F(ConversionRun, FolderDeletedAfterPreparation) {
  fs.beforeCreate = [&](const QString&) { QDir(folder).removeRecursively(); };
  auto outcome = run("{\"a\": {}}");
  EXPECT_TRUE(outcome.completed);
  EXPECT_FALSE(outcome.allWritten);
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Root.h", false), exportLine("Root.m", false),
                                         exportLine("A.h", false), exportLine("A.m", false), kDone));
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_EQ(QDir(temp.path() + "/Downloads").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(ConversionRun, NamesTheFileSystemRefuses) {
  // A key longer than a file name may be, keys holding "/" or NUL, and
  // keys that make odd but valid names.
  const std::string longKey(300, 'k');
  auto outcome = run("{\"" + longKey + "\": {}, \"a/b\": {}, \"n\\u0000ul\": {}, \"..\": {}, \"   \": {}, \"\": {}}",
                     "Root", OutputStyle::SwiftHandyJson);
  EXPECT_TRUE(outcome.completed);
  EXPECT_FALSE(outcome.allWritten);
  const QString longName = QString::fromStdString("K" + std::string(299, 'k') + ".swift");
  EXPECT_THAT(console.lines,
              ElementsAre(kStart, exportLine("Root.swift"), exportLine(longName, false), exportLine("A/B.swift", false),
                          exportLine(QString::fromUtf8("N\0Ul.swift", 10), false), exportLine("...swift"),
                          exportLine("   .swift"), exportLine(".swift"), kDone));
  EXPECT_EQ(filesInFolder(), QStringList({"   .swift", "...swift", ".swift", "Root.swift"}));
  EXPECT_EQ(QDir(temp.path() + "/Downloads").entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList({"__ModelResult"}));
}

TEST_F(ConversionRun, WriteThatFailsPartwayLeavesNoFile) {
  // Files beyond 4 KiB cannot be written; the signal the kernel sends for
  // that is ignored so the write fails instead.
  std::string big = "{\"big\": {";
  for (int i = 0; i < 400; ++i) big += "\"property" + std::to_string(i) + "\": 1,";
  big += "\"last\": 1}}";
  struct sigaction ignore {}, previous{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  auto outcome = run(big);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_TRUE(outcome.completed);
  EXPECT_FALSE(outcome.allWritten);
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Root.h"), exportLine("Root.m"), exportLine("Big.h", false),
                                         exportLine("Big.m"), kDone));
  EXPECT_EQ(filesInFolder(), QStringList({"Big.m", "Root.h", "Root.m"}));
}

TEST_F(ConversionRun, HundredThousandModels) {
  // 50,000 objects that each hold an object under the key "data": the
  // numbering runs up to 49999Data.
  std::string json = "{";
  for (int i = 0; i < 50000; ++i) json += "\"k" + std::to_string(i) + "\": {\"data\": {}},";
  json += "\"end\": 0}";
  auto outcome = run(json, "Root", OutputStyle::SwiftHandyJson);
  ASSERT_TRUE(outcome.allWritten);
  EXPECT_EQ(fileMap.size(), 100001u);
  EXPECT_EQ(console.lines.size(), 100003u);
  EXPECT_EQ(filesInFolder().size(), 100001);
  EXPECT_TRUE(QFileInfo::exists(folder + "/49999Data.swift"));
}

TEST_F(ConversionRun, TwoHundredMegabyteInput) {
  // Only the first element of a list shapes its class, so a huge array
  // costs one parse and gives two models.
  const std::string element = R"({"id": 12345, "name": "a fairly ordinary name", "score": 12.5, "tags": ["x", "y"]},)";
  std::string json = "{\"items\": [";
  json.reserve(200u << 20);
  while (json.size() < (200u << 20)) json += element;
  json.back() = ']';
  json += "}";
  auto outcome = run(json);
  ASSERT_TRUE(outcome.allWritten);
  EXPECT_EQ(filesInFolder(), QStringList({"Items.h", "Items.m", "Root.h", "Root.m"}));
}

}  // namespace
}  // namespace qm
