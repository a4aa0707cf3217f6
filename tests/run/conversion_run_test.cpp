// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/conversion_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "generate/warning_text.h"
#include "output/disk_sink.h"
#include "output/file_system.h"
#include "output/file_url.h"
#include "output/output_folder.h"
#include "output/memory_sink.h"
#include "output/console.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::entries;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// The real disk, with a hook that runs before each file is created.
class HookedFileSystem final : public FileSystem {
 public:
  bool exists(const std::string& path) override { return disk.exists(path); }
  bool remove(const std::string& path) override { return disk.remove(path); }
  bool makeFolder(const std::string& path) override { return disk.makeFolder(path); }
  CreateResult createFile(const std::string& path, std::string_view contents) override {
    if (beforeCreate) beforeCreate(path);
    return disk.createFile(path, contents);
  }
  std::function<void(const std::string&)> beforeCreate;
  LocalFileSystem disk;
};

const std::string kStart = "开始解析json字符串";
const std::string kParseFailed = "解析失败，请输入正确的json字符串!";
const std::string kDone = "转换完成!";

class ConversionRun : public ::testing::Test {
 protected:
  ConversionOutcome run(const std::string& json, const std::string& className = "Root",
                        const OutputStyle& style = *objc, const std::string& prefix = "") {
    ConversionInput input;
    input.className = className;
    input.prefix = prefix;
    input.json = [json](JsonReader& reader) { return reader.write(json), true; };
    input.settings.style = &style;
    return run(input);
  }
  ConversionOutcome run(const ConversionInput& input) {
    console.lines.clear();
    return runConversion(input, sink, registry, console);
  }

  std::string exportLine(const std::string& name, bool ok = true) {
    return qm::exportLine(outputFolder.folderUrl(), name, ok);
  }

  std::vector<std::string> filesInFolder() const { return entries(folder); }

  static inline const OutputStyle* objc = findOutputStyle("objc");
  static inline const OutputStyle* swift = findOutputStyle("swift");

  TempFolder temp;
  std::string folder = temp.path() + "/Downloads/__ModelResult";
  HookedFileSystem fs;
  std::ostringstream progress;
  OutputFolder outputFolder{fs, progress, folder};
  DiskSink sink{outputFolder, DiskSink::Preparation::Recreate};
  ClassRegistry registry;
  LineConsole console;
};

TEST_F(ConversionRun, EmptyClassNameTouchesNothing) {
  for (const std::string name : {"", "  \n\t ", "\u3000\u00a0\u2028\u0085"}) {
    auto outcome = run("{}", name);
    EXPECT_THAT(console.lines, ElementsAre("请输入类名"));
    EXPECT_TRUE(outcome.noClassName);
    EXPECT_FALSE(outcome.completed);
    EXPECT_FALSE(testing::exists(folder));
  }
  // A name, however short, passes; the run ends later, for another reason.
  EXPECT_FALSE(run("{", "\u3000x").noClassName);
  EXPECT_FALSE(run("{}", "x").noClassName);
}

TEST_F(ConversionRun, ParseFailuresLeaveTheFolderEmpty) {
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  writeFile(folder + "/Old.h", "");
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
    EXPECT_EQ(registry.size(), 2u) << what;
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
  auto outcome = run(input);
  EXPECT_THAT(console.lines, ElementsAre(kStart, kParseFailed));
  EXPECT_FALSE(outcome.completed);
  EXPECT_FALSE(outcome.parseError);

  // A feed that gives up halfway: what it fed so far is not parsed.
  input.json = [](JsonReader& reader) { return reader.write("{\"a\": 1}"), false; };
  outcome = run(input);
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
  auto outcome = run("\n  {\"id\": 1, \"user\": {\"tags\": [{}]}}  \n", " \tuser_info\n", *objc, "XY");
  EXPECT_TRUE(outcome.completed);
  EXPECT_TRUE(outcome.allWritten);
  EXPECT_THAT(console.lines,
              ElementsAre(kStart, exportLine("XYUser_Info.h"), exportLine("XYUser_Info.m"), exportLine("XYUser.h"),
                          exportLine("XYUser.m"), exportLine("XYTags.h"), exportLine("XYTags.m"), kDone));
  EXPECT_THAT(filesInFolder(), ElementsAre("XYTags.h", "XYTags.m", "XYUser.h", "XYUser.m", "XYUser_Info.h",
                                           "XYUser_Info.m"));
  EXPECT_EQ(progress.str(), "创建文件夹成功\n");
}

TEST_F(ConversionRun, SwiftWritesOneFilePerModel) {
  auto outcome = run("{}", "demo", *swift);
  EXPECT_TRUE(outcome.allWritten);
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Demo.swift"), kDone));
  EXPECT_THAT(filesInFolder(), ElementsAre("Demo.swift"));
}

// Codable's types are as strict as its decoder, which the style implies:
// an optional element where an array holds null, and Double for an integer
// beyond Int. HandyJSON reading all elements takes them as they were.
TEST_F(ConversionRun, CodableTypesAreAsStrictAsItsDecoder) {
  const std::string json = R"({"v": [1, null], "n": 9223372036854775808})";
  ConversionInput input;
  input.className = "root";
  input.json = [&](JsonReader& reader) { return reader.write(json), true; };
  input.settings.style = findOutputStyle("codable");
  EXPECT_TRUE(run(input).allWritten);
  const std::string codable = readFile(folder + "/Root.swift");
  EXPECT_NE(codable.find("    var v: [Int?]?\n    var n: Double?\n"), std::string::npos) << codable;

  input.settings.style = swift;
  input.settings.options.set(Option::AllElements, true);
  EXPECT_TRUE(run(input).allWritten);
  const std::string handy = readFile(folder + "/Root.swift");
  EXPECT_NE(handy.find("    var v : [Int]?\n    var n : Int?\n"), std::string::npos) << handy;
}

// A run told to stop ends where it is asked, with no line or file after
// that; one never told to stop runs to its end as before. Asked after the
// text, after the models, then before each file.
TEST_F(ConversionRun, CancelledRunStopsWhereItIsAsked) {
  const struct {
    int stopAtAsk;  // 0: never
    bool parseFails;
    std::vector<std::string> files;
  } rows[] = {
      {0, false, {"Root.h", "Root.m", "User.h", "User.m"}},
      {1, false, {}},  // the text read, no model built
      {2, false, {}},  // the models built, no file made
      {3, false, {}},                                         // before the first class's files
      {4, false, {"Root.h", "Root.m"}},                       // before the second's
      {5, false, {"Root.h", "Root.m", "User.h", "User.m"}},  // never asked a 5th time
      {1, true, {}},  // the text fails: stopped before the failure line
  };
  for (const auto& row : rows) {
    int asked = 0;
    ConversionInput input;
    input.className = "Root";
    const std::string json = row.parseFails ? "{\"user\": " : "{\"user\": {\"id\": 1}}";
    input.json = [&](JsonReader& reader) { return reader.write(json), true; };
    input.cancelled = [&] { return ++asked == row.stopAtAsk; };
    const ConversionOutcome outcome = run(input);

    const bool stops = row.stopAtAsk > 0 && row.stopAtAsk < 5;
    SCOPED_TRACE(row.stopAtAsk);
    EXPECT_EQ(outcome.cancelled, stops);
    EXPECT_EQ(outcome.completed, !stops);
    std::vector<std::string> lines{kStart};
    for (const std::string& name : row.files) lines.push_back(exportLine(name));
    if (!stops) lines.push_back(kDone);
    EXPECT_EQ(console.lines, lines);
    std::vector<std::string> sorted = row.files;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(filesInFolder(), sorted);
  }
}

// Unusable names are reported and written as they are; with validNames they
// are replaced and nothing is reported. The console is the same either way.
TEST_F(ConversionRun, NamesThatWillNotCompile) {
  const std::string json = R"({"default": 1, "data": {"data": {}}})";
  auto reported = run(json, "data", *swift);
  EXPECT_TRUE(reported.allWritten);
  std::vector<std::string> lines;
  for (const NameWarning& w : reported.nameWarnings) lines.push_back(warningText(w, TextLanguage::English));
  EXPECT_THAT(lines, ElementsAre(R"(warning: Data (from "data"): hides Foundation's Data)",
                                 "warning: Data.default: is a keyword",
                                 R"(warning: 1Data (from "data"): an identifier cannot start with "1")",
                                 R"(warning: 2Data (from "data"): an identifier cannot start with "2")"));
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Data.swift"), exportLine("1Data.swift"),
                                         exportLine("2Data.swift"), kDone));

  ConversionInput input;
  input.className = "data";
  input.json = [json](JsonReader& reader) { return reader.write(json), true; };
  input.settings.style = swift;
  input.settings.options.set(Option::ValidNames, true);
  auto renamed = run(input);
  EXPECT_TRUE(renamed.allWritten);
  EXPECT_TRUE(renamed.nameWarnings.empty());
  // The root has no parent to put in front of the name it would hide
  // Foundation's Data with, so it takes a word after it.
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("DataModel.swift"), exportLine("Data1.swift"),
                                         exportLine("Data2.swift"), kDone));
  const std::string text = readFile(folder + "/DataModel.swift");
  EXPECT_THAT(text, ::testing::HasSubstr("    var `default` : Int?\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("    var data : Data1?\n"));
}

TEST_F(ConversionRun, SecondRunStartsFromAnEmptyFolder) {
  ASSERT_TRUE(run("{\"a\": {}, \"b\": {}}", "first").completed);
  ASSERT_TRUE(run("{}", "second", *swift).completed);
  EXPECT_THAT(filesInFolder(), ElementsAre("Second.swift"));
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(progress.str(), "创建文件夹成功\n已存在，删除成功\n创建文件夹成功\n");
}

TEST_F(ConversionRun, FolderPreparationFailureEndsTheRun) {
  // A file where a parent folder should be: creation fails even for root.
  writeFile(temp.path() + "/Downloads", "");
  auto outcome = run("{}");
  EXPECT_THAT(console.lines, ElementsAre("没有文件操作权限，请到系统设置开通，并重新启动程序"));
  EXPECT_FALSE(outcome.completed);
}

TEST_F(ConversionRun, FolderDeletedAfterPreparation) {
  fs.beforeCreate = [&](const std::string&) { std::filesystem::remove_all(folder); };
  auto outcome = run("{\"a\": {}}");
  EXPECT_TRUE(outcome.completed);
  EXPECT_FALSE(outcome.allWritten);
  EXPECT_THAT(console.lines, ElementsAre(kStart, exportLine("Root.h", false), exportLine("Root.m", false),
                                         exportLine("A.h", false), exportLine("A.m", false), kDone));
  EXPECT_FALSE(testing::exists(folder));
  EXPECT_THAT(entries(temp.path() + "/Downloads"), IsEmpty());
}

TEST_F(ConversionRun, NamesTheFileSystemRefuses) {
  // A key longer than a file name may be, keys holding "/" or NUL, and
  // keys that make odd but valid names.
  const std::string longKey(300, 'k');
  auto outcome = run("{\"" + longKey + "\": {}, \"a/b\": {}, \"n\\u0000ul\": {}, \"..\": {}, \"   \": {}, \"\": {}}",
                     "Root", *swift);
  EXPECT_TRUE(outcome.completed);
  EXPECT_FALSE(outcome.allWritten);
  const std::string longName = "K" + std::string(299, 'k') + ".swift";
  EXPECT_THAT(console.lines,
              ElementsAre(kStart, exportLine("Root.swift"), exportLine(longName, false), exportLine("A/B.swift", false),
                          exportLine(std::string("N\0Ul.swift", 10), false), exportLine("...swift"),
                          exportLine("   .swift"), exportLine(".swift"), kDone));
  EXPECT_THAT(filesInFolder(), ElementsAre("   .swift", "...swift", ".swift", "Root.swift"));
  EXPECT_THAT(entries(temp.path() + "/Downloads"), ElementsAre("__ModelResult"));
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
  EXPECT_THAT(filesInFolder(), ElementsAre("Big.m", "Root.h", "Root.m"));
}

TEST_F(ConversionRun, HundredThousandModels) {
  // 50,000 objects that each hold an object under the key "data": the
  // numbering runs up to 49999Data.
  std::string json = "{";
  for (int i = 0; i < 50000; ++i) json += "\"k" + std::to_string(i) + "\": {\"data\": {}},";
  json += "\"end\": 0}";
  auto outcome = run(json, "Root", *swift);
  ASSERT_TRUE(outcome.allWritten);
  EXPECT_EQ(registry.size(), 100001u);
  EXPECT_EQ(console.lines.size(), 100003u);
  EXPECT_EQ(filesInFolder().size(), 100001u);
  EXPECT_TRUE(testing::exists(folder + "/49999Data.swift"));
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
  EXPECT_THAT(filesInFolder(), ElementsAre("Items.h", "Items.m", "Root.h", "Root.m"));
}

// The in-memory sink, which the preview and the web page use, gives the very
// lines and bytes that writing into the folder gives.
TEST_F(ConversionRun, MemorySinkGivesWhatTheDiskGets) {
  const std::string hostile = R"({"id": 1, "default": {"a-b": [{"x": 1.5}]}, "data": {"data": {}}, "": {},
                                  ")" + std::string(300, 'k') + R"(": {}, "a/b": {}})";
  const struct {
    std::string json;
    const OutputStyle* style;
    bool validNames;
  } rows[] = {
      {hostile, objc, false}, {hostile, objc, true}, {hostile, swift, false}, {hostile, swift, true},
      {"{\"x\": [1, 2], \"y\": null}", swift, false},
  };
  for (const auto& row : rows) {
    ConversionInput input;
    input.className = "root";
    input.prefix = "XY";
    input.json = [&](JsonReader& reader) { return reader.write(row.json), true; };
    input.settings.style = row.style;
    input.settings.options.set(Option::ValidNames, row.validNames);
    const ConversionOutcome onDisk = run(input);
    const std::vector<std::string> diskLines = console.lines;

    MemorySink memory(outputFolder.folderUrl());
    ClassRegistry otherMap;
    LineConsole memoryConsole;
    const ConversionOutcome inMemory = runConversion(input, memory, otherMap, memoryConsole);
    EXPECT_EQ(memoryConsole.lines, diskLines);
    EXPECT_EQ(inMemory.allWritten, onDisk.allWritten);
    EXPECT_EQ(inMemory.nameWarnings, onDisk.nameWarnings);
    std::vector<std::string> written;
    for (const CollectedFile& file : memory.files()) {
      if (file.result != SaveResult::Written) continue;
      written.push_back(file.name);
      EXPECT_EQ(file.text, readFile(folder + "/" + file.name)) << file.name;
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, filesInFolder());
  }
}

}  // namespace
}  // namespace qm
