// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/output_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "output/paths.h"
#include "output/file_url.h"
#include "output/console.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Return;

// Exercises OutputFolder, which finds the result folder, empties or creates it, and saves files
// into it through a FileSystem. Most tests run the real LocalFileSystem inside a temporary home,
// and a mock stands in where a failure has to be forced or a call ruled out. The fixture redirects
// the environment before a lookup can happen, and the saving fixture builds on it by preparing a
// folder first. Each step is judged by its return value, by the progress stream or console lines,
// and by what is left on disk. The last tests compare URL strings only and touch no folder.
constexpr std::string_view kPermission = "没有文件操作权限，请到系统设置开通，并重新启动程序";

// A call without an expectation only draws a warning from gmock and returns a default value, so a
// test that must rule a call out has to say so with Times(0).
class MockFileSystem final : public FileSystem {
 public:
  MOCK_METHOD(bool, exists, (const std::string& path), (override));
  MOCK_METHOD(bool, remove, (const std::string& path), (override));
  MOCK_METHOD(bool, makeFolder, (const std::string& path), (override));
  MOCK_METHOD(CreateResult, createFile, (const std::string& path, std::string_view contents), (override));
};

using testing::entries;
using testing::isRealFolder;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// create_directories returns false when the folder already exists, so this also fails if a test
// sets up the same path twice. The assertion leaves only this helper; the calling test goes on.
void makeFolders(const std::string& path) { ASSERT_TRUE(std::filesystem::create_directories(path)) << path; }
// The target need not exist: symlink stores the text as given, which is how a dangling link is
// made.
void link(const std::string& target, const std::string& at) {
  ASSERT_EQ(symlink(target.c_str(), at.c_str()), 0) << at;
}

// Sets an environment variable for one scope, or unsets it.
class ScopedVariable {
 public:
  // Keeps the name pointer, not a copy, so the name must outlive the object; the fixture passes
  // literals.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string before the variable is changed, because setenv and unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  // A variable that was unset before is unset again rather than left empty, since the two can mean
  // different things to a lookup.
  ~ScopedVariable() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the old value a second time, possibly over a newer one.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A fresh home folder per test, with the user-dirs setting read from it. The
// variables are set before any folder lookup of the test.
class OutputFolderTest : public ::testing::Test {
 protected:
  // The members have already pointed HOME at home_ by now, but the folder itself exists only after
  // the last line here. A failed assertion in SetUp keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    // The expected URLs below spell the temporary root unencoded.
    ASSERT_EQ(root_.path().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-"),
              std::string::npos)
        << root_.path();
    makeFolders(home_);
  }

  // Writes $HOME literally when the value holds it, leaving the lookup to expand it. May be called
  // again in a test: the existing .config folder is no error and its result is ignored.
  void setDownloadDir(const std::string& value) {
    std::filesystem::create_directories(home_ + "/.config");
    writeFile(home_ + "/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"" + value + "\"\n");
  }

  // Where the lookup ends up when there is no user-dirs file; a fresh home has none until
  // setDownloadDir() is called.
  std::string downloads() const { return home_ + "/Downloads"; }
  std::string outputDir() const { return downloads() + "/__ModelResult"; }

  // Declaration order matters: home_ needs root_, and both variables need home_. Destruction runs
  // backwards, so the environment is restored before the temporary folder goes.
  TempFolder root_;
  std::string home_ = root_.path() + "/home";
  ScopedVariable homeVariable_{"HOME", home_};
  ScopedVariable configVariable_{"XDG_CONFIG_HOME", home_ + "/.config"};
  LocalFileSystem disk_;
  // Receives the lines about removing and creating the folder, apart from the console that gets
  // the lines about saved files.
  std::ostringstream progress_;
};

// --- Where the folder is ---------------------------------------------------

TEST_F(OutputFolderTest, FolderIsInTheDownloadsFolderOfTheUserDirsSetting) {
  setDownloadDir("$HOME/下载 files");
  OutputFolder util(disk_, progress_);
  EXPECT_EQ(util.fileDir(), home_ + "/下载 files/__ModelResult");
}

TEST_F(OutputFolderTest, FolderIsInDownloadsOfHomeWithoutUserDirsSetting) {
  OutputFolder util(disk_, progress_);
  EXPECT_EQ(util.fileDir(), outputDir());
}

TEST_F(OutputFolderTest, FolderIsLookedUpOnceAndKeptForLaterRuns) {
  OutputFolder util(disk_, progress_);
  ASSERT_EQ(util.fileDir(), outputDir());

  // The setting changes after the first lookup, so a second lookup inside prepareFileDir() would
  // show up as a folder in Elsewhere.
  setDownloadDir("$HOME/Elsewhere");
  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(util.fileDir(), outputDir());
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_FALSE(testing::exists(home_ + "/Elsewhere"));
  // Two runs, three lines: the first finds nothing and creates, the second removes what the first
  // made and creates again.
  EXPECT_EQ(progress_.str(), "创建文件夹成功\n已存在，删除成功\n创建文件夹成功\n");

  // A new object looks again, so nothing in the lookup is cached.
  OutputFolder fresh(disk_, progress_);
  EXPECT_EQ(fresh.fileDir(), home_ + "/Elsewhere/__ModelResult");
}

TEST_F(OutputFolderTest, FixedFolderIsAbsoluteWithoutTrailingSlash) {
  // The working folder belongs to the whole process, so it is put back before the checks, where a
  // failure could otherwise leave later tests elsewhere. Asking for fileDir() only after that also
  // shows that a relative folder is resolved when the object is built.
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(root_.path());
  OutputFolder relative(disk_, progress_, "out/./sub/");
  OutputFolder absolute(disk_, progress_, "/srv//models/");
  std::filesystem::current_path(home_);
  // Built inside home_, so the first ".." leads to the root, x and the second ".." cancel out, and
  // y is left directly under the root.
  OutputFolder up(disk_, progress_, "../x/../y");
  std::filesystem::current_path(saved);

  EXPECT_EQ(relative.fileDir(), root_.path() + "/out/sub");
  EXPECT_EQ(absolute.fileDir(), "/srv/models");
  EXPECT_EQ(up.fileDir(), root_.path() + "/y");
  // The first ".." cancels a; the second has nothing left to cancel and stays in a relative path.
  // Above "/" it is dropped instead, and a path that cancels out completely becomes ".".
  EXPECT_EQ(cleanPath("a/../../b/./c//"), "../b/c");
  EXPECT_EQ(cleanPath("/../a"), "/a");
  EXPECT_EQ(cleanPath("a/.."), ".");
}

// --- Preparing the folder ---------------------------------------------------

TEST_F(OutputFolderTest, FirstRunOnlyCreatesTheFolder) {
  // With the parent in place, only the result folder is missing.
  makeFolders(downloads());
  OutputFolder util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_THAT(entries(outputDir()), IsEmpty());
}

TEST_F(OutputFolderTest, MissingDownloadsFolderIsCreatedWithIt) {
  ASSERT_FALSE(testing::exists(downloads()));
  OutputFolder util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  // Creating the parent as well adds no line of its own.
  EXPECT_EQ(progress_.str(), "创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
}

TEST_F(OutputFolderTest, FolderWithFilesAndSubfoldersIsEmptied) {
  // Two levels, so removal has to be recursive; a plain removal fails on a folder that is not
  // empty.
  makeFolders(outputDir() + "/Sub/Deeper");
  writeFile(outputDir() + "/Old.h", "old");
  writeFile(outputDir() + "/.hidden", "");
  writeFile(outputDir() + "/Sub/Deeper/Old.m", "old");
  OutputFolder util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "已存在，删除成功\n创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_THAT(entries(outputDir()), IsEmpty());
}

TEST_F(OutputFolderTest, PlainFileInItsPlaceIsReplacedByTheFolder) {
  makeFolders(downloads());
  // Whatever holds the name counts as existing, not only a folder, so the file is removed first
  // and the progress lines match those for a folder.
  writeFile(outputDir(), "not a folder");
  OutputFolder util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "已存在，删除成功\n创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
}

TEST_F(OutputFolderTest, LinkInItsPlaceIsRemovedAndItsTargetSurvives) {
  const std::string target = root_.path() + "/precious";
  makeFolders(target);
  writeFile(target + "/keep.txt", "keep");
  makeFolders(downloads());
  // The link leads to a folder with contents. Removal must take the link itself, and the new
  // folder must be a real one, or saved files would land in the target.
  link(target, outputDir());
  OutputFolder util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "已存在，删除成功\n创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_THAT(entries(target), ElementsAre("keep.txt"));
  EXPECT_EQ(readFile(target + "/keep.txt"), "keep");
}

TEST_F(OutputFolderTest, LinksInsideTheFolderAreRemovedAndTheirTargetsSurvive) {
  const std::string target = root_.path() + "/precious";
  makeFolders(target);
  writeFile(target + "/keep.txt", "keep");
  makeFolders(outputDir() + "/Sub");
  // One link to a folder and one to a file, at different depths: the recursive removal must unlink
  // both without descending into the first or touching the second.
  link(target, outputDir() + "/Sub/ToFolder");
  link(target + "/keep.txt", outputDir() + "/ToFile");
  OutputFolder util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_THAT(entries(outputDir()), IsEmpty());
  EXPECT_THAT(entries(target), ElementsAre("keep.txt"));
  EXPECT_EQ(readFile(target + "/keep.txt"), "keep");
}

TEST_F(OutputFolderTest, CreationFailureReturnsThePermissionMessage) {
  // A file where the Downloads folder should be: no permission check to
  // bypass, so this fails for root as well.
  writeFile(downloads(), "a file");
  OutputFolder util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), kPermission);
  // No removal line comes first: below a plain file the result folder counts as absent, so the run
  // goes straight to creation and fails there.
  EXPECT_EQ(progress_.str(), "创建文件夹失败\n");
  EXPECT_EQ(readFile(downloads()), "a file");
}

TEST_F(OutputFolderTest, RemovalFailureReturnsThePermissionMessageAndCreatesNothing) {
  MockFileSystem fake;
  OutputFolder util(fake, progress_, "/out");
  EXPECT_CALL(fake, exists(std::string("/out"))).WillOnce(Return(true));
  EXPECT_CALL(fake, remove(std::string("/out"))).WillOnce(Return(false));
  // Goes beyond the returned message: after a failed removal the run must stop, or it would create
  // into a folder still holding old files.
  EXPECT_CALL(fake, makeFolder).Times(0);

  EXPECT_EQ(util.prepareFileDir(), kPermission);
  EXPECT_EQ(progress_.str(), "已存在，删除失败\n");
}

// --- Ensuring the command line's folder -------------------------------------

TEST_F(OutputFolderTest, EnsureCreatesTheFolderWithParentsAndKeepsContents) {
  const std::string dir = root_.path() + "/a/b/out";
  OutputFolder util(disk_, progress_, dir);

  EXPECT_EQ(util.ensureFileDir(), std::nullopt);
  EXPECT_TRUE(isRealFolder(dir));
  // Placed between the two calls, as prepareFileDir() would delete it while ensureFileDir() must
  // not.
  writeFile(dir + "/Kept.h", "kept");
  EXPECT_EQ(util.ensureFileDir(), std::nullopt);
  EXPECT_EQ(readFile(dir + "/Kept.h"), "kept");
  // Unlike preparing, ensuring writes no progress, whether it creates the folder or finds it.
  EXPECT_EQ(progress_.str(), "");
}

TEST_F(OutputFolderTest, EnsureFailsOnAFileInTheWay) {
  const std::string file = root_.path() + "/file";
  writeFile(file, "a file");
  // The file is first in the folder's own place, then in the place of its parent. Merely existing
  // is not enough; it has to be a folder.
  for (const std::string& dir : {file, file + "/out"}) {
    SCOPED_TRACE(dir);
    OutputFolder util(disk_, progress_, dir);
    EXPECT_EQ(util.ensureFileDir(), kPermission);
    EXPECT_EQ(readFile(file), "a file");
  }
}

// --- Writing files ----------------------------------------------------------

// The folder name holds Unicode and a blank, so every URL checks both.
class SaveFileTest : public OutputFolderTest {
 protected:
  // util_ is built before this runs, yet picks up the setting written here, because the folder is
  // looked up on first use and not in the constructor. The setting must therefore come before
  // prepareFileDir().
  void SetUp() override {
    OutputFolderTest::SetUp();
    setDownloadDir("$HOME/下载 files");
    dir_ = home_ + "/下载 files/__ModelResult";
    ASSERT_EQ(util_.prepareFileDir(), std::nullopt);
    ASSERT_EQ(util_.fileDir(), dir_);
  }

  // home_ goes in as it stands, which holds because the base SetUp() admits only characters that
  // need no encoding. The name must already be encoded by the caller.
  std::string url(const std::string& encodedName) const {
    return "file://" + home_ + "/%E4%B8%8B%E8%BD%BD%20files/__ModelResult/" + encodedName;
  }
  std::string written(const std::string& encodedName) const { return "导出" + url(encodedName); }
  // A failure keeps the same prefix and URL and only adds a suffix, so the two kinds of line
  // differ at the end alone.
  std::string failed(const std::string& encodedName) const { return "导出" + url(encodedName) + "失败"; }

  OutputFolder util_{disk_, progress_};
  LineConsole console_;
  std::string dir_;
};

TEST_F(SaveFileTest, WritesTheUtf8BytesAndReportsTheUrl) {
  // Mixes scripts and ends without a newline, so a converted encoding or an added line end would
  // break the comparison. The empty text after it must still produce a file.
  const std::string text = "// 模型 ключ\nint a;";
  EXPECT_EQ(util_.saveFile("Model.h", text, console_),
            SaveResult::Written);
  EXPECT_EQ(util_.saveFile("Empty.m", "", console_),
            SaveResult::Written);

  EXPECT_THAT(console_.lines, ElementsAre(written("Model.h"), written("Empty.m")));
  EXPECT_EQ(readFile(dir_ + "/Model.h"), text);
  EXPECT_EQ(readFile(dir_ + "/Empty.m"), "");
}

TEST_F(SaveFileTest, UnicodeAndBlanksInTheNameAreKeptAndEncodedInTheUrl) {
  const std::string name = "我的 Model (1).swift";
  EXPECT_EQ(util_.saveFile(name, "x", console_), SaveResult::Written);

  // Parentheses are legal in a URL path and stay, while the blank and the Chinese bytes are
  // encoded. The encoding is for the line only; the file on disk keeps the plain name.
  EXPECT_THAT(console_.lines,
              ElementsAre(written("%E6%88%91%E7%9A%84%20Model%20(1).swift")));
  EXPECT_THAT(entries(dir_), ElementsAre(name));
}

TEST_F(SaveFileTest, RejectedNamesWriteNothingAnywhere) {
  // The NUL row passes its length, 6, because a string built from the bare literal would end at
  // the NUL and become the acceptable name "Nul". Slashes stay unencoded in the reported URL even
  // though the name is refused.
  const struct {
    std::string name;
    std::string encoded;
  } rows[] = {
      {"", ""},
      {".", "."},
      {"..", ".."},
      {"Sub/Model.h", "Sub/Model.h"},
      {"../Escape.h", "../Escape.h"},
      {"/Root.h", "/Root.h"},
      {"Model.h/", "Model.h/"},
      {std::string("Nul\0.h", 6), "Nul%00.h"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The console lives as long as the test, so lines of the previous row would otherwise be
    // compared too.
    console_.lines.clear();
    EXPECT_EQ(util_.saveFile(row.name, "text", console_), SaveResult::Failed);
    EXPECT_THAT(console_.lines, ElementsAre(failed(row.encoded)));
  }
  EXPECT_THAT(entries(dir_), IsEmpty());
  // The parent is checked as well, since that is where "../Escape.h" would land.
  EXPECT_THAT(entries(home_ + "/下载 files"), ElementsAre("__ModelResult"));
}

TEST_F(SaveFileTest, NamesThatOnlyLookLikeRejectedOnesAreWritten) {
  // Only the exact names "." and ".." are refused, not names that begin with dots, and a backslash
  // is an ordinary character in a name here.
  const std::vector<std::string> names = {"...", ".h", "..h", " ", "a\\b.h"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(util_.saveFile(name, "text", console_), SaveResult::Written);
  }
  EXPECT_EQ(entries(dir_).size(), names.size());
}

TEST_F(SaveFileTest, ExistingNameIsSkippedSilentlyAndKeepsItsText) {
  EXPECT_EQ(util_.saveFile("Model.h", "first", console_),
            SaveResult::Written);
  EXPECT_EQ(util_.saveFile("Model.h", "second", console_),
            SaveResult::Skipped);

  // One line for two calls: a skipped file is told to the caller by its result and not to the
  // console.
  EXPECT_THAT(console_.lines, ElementsAre(written("Model.h")));
  EXPECT_EQ(readFile(dir_ + "/Model.h"), "first");
}

TEST_F(SaveFileTest, ExistingLinksAreSkippedAndNotWrittenThrough) {
  const std::string outside = root_.path() + "/outside.txt";
  const std::string missing = root_.path() + "/missing.txt";
  writeFile(outside, "outside");
  link(outside, dir_ + "/Linked.h");
  // The harder case: a check that follows links finds nothing at this name, and a create that
  // follows them would make missing.txt outside the folder.
  link(missing, dir_ + "/Dangling.h");

  EXPECT_EQ(util_.saveFile("Linked.h", "new", console_),
            SaveResult::Skipped);
  EXPECT_EQ(util_.saveFile("Dangling.h", "new", console_),
            SaveResult::Skipped);

  EXPECT_THAT(console_.lines, IsEmpty());
  EXPECT_EQ(readFile(outside), "outside");
  EXPECT_FALSE(testing::exists(missing));
}

TEST_F(SaveFileTest, NamesDifferingOnlyInCaseFollowTheFileSystem) {
  EXPECT_EQ(util_.saveFile("Model.h", "upper", console_),
            SaveResult::Written);
  // Whether the file system compares names regardless of case.
  const bool foldsCase = disk_.exists(dir_ + "/model.h");

  // The outcome depends on the disk the tests run on, so both are accepted. If case is ignored,
  // this name finds the first file and is skipped, and reading it gives "upper"; otherwise two
  // separate files exist.
  const auto second = util_.saveFile("model.h", "lower", console_);
  if (foldsCase) {
    EXPECT_EQ(second, SaveResult::Skipped);
    EXPECT_THAT(console_.lines, ElementsAre(written("Model.h")));
    EXPECT_EQ(readFile(dir_ + "/model.h"), "upper");
  } else {
    EXPECT_EQ(second, SaveResult::Written);
    EXPECT_THAT(console_.lines, ElementsAre(written("Model.h"), written("model.h")));
    EXPECT_EQ(readFile(dir_ + "/Model.h"), "upper");
    EXPECT_EQ(readFile(dir_ + "/model.h"), "lower");
  }
}

TEST_F(SaveFileTest, FolderRemovedAfterPreparationFailsEachCallOnItsOwn) {
  std::filesystem::remove_all(dir_);
  EXPECT_EQ(util_.saveFile("A.h", "a", console_), SaveResult::Failed);
  // Made again behind the object's back, without preparing. The next save works, so an earlier
  // failure is not remembered, and A.h is not retried either.
  makeFolders(dir_);
  EXPECT_EQ(util_.saveFile("A.m", "a", console_), SaveResult::Written);

  EXPECT_THAT(console_.lines, ElementsAre(failed("A.h"), written("A.m")));
  EXPECT_THAT(entries(dir_), ElementsAre("A.m"));
}

TEST_F(SaveFileTest, FailedCreationIsReportedWithTheFailureLine) {
  MockFileSystem fake;
  OutputFolder util(fake, progress_, "/out");
  // Also fixes how the path is joined: folder, one slash, name, with the text passed on unchanged.
  EXPECT_CALL(fake, createFile(std::string("/out/A.h"), std::string_view("text")))
      .WillOnce(Return(FileSystem::CreateResult::Failed));

  EXPECT_EQ(util.saveFile("A.h", "text", console_), SaveResult::Failed);
  EXPECT_THAT(console_.lines, ElementsAre("导出file:///out/A.h失败"));
}

// --- The URL string ---------------------------------------------------------

TEST(FileUrlTest, EncodesEveryByteOutsideThePathCharacters) {
  const std::string base = "file:///home/ann/Downloads/__ModelResult/";
  // Encoding works on UTF-8 bytes, not characters: "é" is the two bytes C3 A9 and becomes %C3%A9.
  // The percent sign is encoded too, or a name already containing an escape would read as a
  // different one.
  const struct {
    std::string name;
    std::string encoded;
  } rows[] = {
      {"My Class.h", "My%20Class.h"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"!$&'()*+,;=:@", "!$&'()*+,;=:@"},
      {"%#?[]\"<>\\^`{|}", "%25%23%3F%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"\t\x7f", "%09%7F"},
      {"é", "%C3%A9"},
      {"模型", "%E6%A8%A1%E5%9E%8B"},
      {"😀", "%F0%9F%98%80"},
  };
  std::ostringstream progress;
  LocalFileSystem disk;
  // The folder need not exist, as only strings are built from it.
  OutputFolder util(disk, progress, "/home/ann/Downloads/__ModelResult");
  // The URL ends in a slash, so exportLine() can append the encoded name directly.
  ASSERT_EQ(util.folderUrl(), base);
  for (const auto& row : rows) {
    EXPECT_EQ(exportLine(util.folderUrl(), row.name, true), "导出" + base + row.encoded) << row.name;
    EXPECT_EQ(exportLine(util.folderUrl(), row.name, false), "导出" + base + row.encoded + "失败") << row.name;
  }
}

TEST(FileUrlTest, EncodesTheFolderPartToo) {
  std::ostringstream progress;
  LocalFileSystem disk;
  OutputFolder util(disk, progress, "/home/ann/my files/ü");
  EXPECT_EQ(util.folderUrl(), "file:///home/ann/my%20files/%C3%BC/");
  // The root already ends in a slash, and a second one must not be added.
  OutputFolder root(disk, progress, "/");
  EXPECT_EQ(root.folderUrl(), "file:///");
}

}  // namespace
}  // namespace qm
