// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/file_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/output/disk_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <sstream>
#include <string>

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Return;

// Both ways of getting the folder, prepareFileDir and ensureFileDir, return this text on failure.
// It is spelled out here so that a change of wording in the code under test is noticed.
const QString kPermission = QStringLiteral("没有文件操作权限，请到系统设置开通，并重新启动程序");

// Keeps the messages in order, so a test can compare the whole list and see a message too many as
// well as a wrong one.
class RecordingConsole final : public Console {
 public:
  void appendMessage(const QString& message) override { lines << message; }
  QStringList lines;
};

// Used where a real disk cannot be made to fail dependably, such as a removal that is refused,
// which root would get past. A call that has no expectation set returns the default value of its
// type.
class MockFileSystem final : public FileSystem {
 public:
  MOCK_METHOD(bool, exists, (const QString& path), (override));
  MOCK_METHOD(bool, remove, (const QString& path), (override));
  MOCK_METHOD(bool, makeFolder, (const QString& path), (override));
  MOCK_METHOD(CreateResult, createFile, (const QString& path, std::string_view contents),
              (override));
};

using testing::entries;
using testing::readFile;
using testing::writeFile;

// isDir follows links and is true for a link to a folder, so links have to be ruled out
// separately.
bool isRealFolder(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && !info.isSymLink();
}

// A fresh home folder per test, with the user-dirs setting read from it. The
// variables are set before any folder lookup of the test.
class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    // The expected URLs below spell the temporary root unencoded.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9/._-]+$"))
                    .match(root_.path())
                    .hasMatch())
        << root_.path().toStdString();
    // The home folder lies one level below the temporary root, which leaves room beside it for the
    // targets that links point to.
    home_ = root_.path() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(home_));
    // Environment variables belong to the whole process, so the old values are kept for TearDown
    // to put back.
    savedHome_ = qgetenv("HOME");
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home_));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_ + QStringLiteral("/.config")));
  }
  void TearDown() override {
    qputenv("HOME", savedHome_);
    // qgetenv gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing. Asking isNull keeps the two apart, so an unset variable ends up unset again.
    if (savedConfig_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
  }

  // Writes the setting file that Qt reads for the standard folders. The value may start with a
  // literal $HOME, which is expanded at the lookup. It has an effect only on a FileUtil that has
  // not yet looked up its folder.
  void setDownloadDir(const QString& value) {
    ASSERT_TRUE(QDir().mkpath(home_ + QStringLiteral("/.config")));
    writeFile(home_ + QStringLiteral("/.config/user-dirs.dirs"),
              QStringLiteral("XDG_DOWNLOAD_DIR=\"%1\"\n").arg(value).toUtf8());
  }

  QString downloads() const { return home_ + QStringLiteral("/Downloads"); }
  // The folder expected when no setting file names another. Tests that call setDownloadDir before
  // the lookup spell their own path.
  QString outputDir() const { return downloads() + QStringLiteral("/__ModelResult"); }

  QTemporaryDir root_;
  QString home_;
  QByteArray savedHome_;
  QByteArray savedConfig_;
  LocalFileSystem disk_;
  std::ostringstream progress_;
};

// --- Where the folder is ---------------------------------------------------

TEST_F(FileUtilTest, FolderIsInTheDownloadsFolderOfTheUserDirsSetting) {
  // The name has Unicode and a blank in it, so the quoted value must be read as UTF-8 and not end
  // at the blank.
  setDownloadDir(QStringLiteral("$HOME/下载 files"));
  FileUtil util(disk_, progress_);
  EXPECT_EQ(util.fileDir(), home_ + QStringLiteral("/下载 files/__ModelResult"));
}

TEST_F(FileUtilTest, FolderIsInDownloadsOfHomeWithoutUserDirsSetting) {
  FileUtil util(disk_, progress_);
  EXPECT_EQ(util.fileDir(), outputDir());
}

TEST_F(FileUtilTest, FolderIsLookedUpOnceAndKeptForLaterRuns) {
  FileUtil util(disk_, progress_);
  // This first call fixes the folder. The setting is changed after it, and neither the later runs
  // nor fileDir may follow the change.
  ASSERT_EQ(util.fileDir(), outputDir());

  setDownloadDir(QStringLiteral("$HOME/Elsewhere"));
  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(util.fileDir(), outputDir());
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_FALSE(QFileInfo::exists(home_ + QStringLiteral("/Elsewhere")));
  // The first run finds nothing and only creates. The second finds the folder of the first,
  // removes it and creates it again, which makes three lines in all.
  EXPECT_EQ(progress_.str(), "创建文件夹成功\n已存在，删除成功\n创建文件夹成功\n");

  // A new object looks again, so nothing in the lookup is cached.
  FileUtil fresh(disk_, progress_);
  EXPECT_EQ(fresh.fileDir(), home_ + QStringLiteral("/Elsewhere/__ModelResult"));
}

TEST_F(FileUtilTest, FixedFolderIsAbsoluteWithoutTrailingSlash) {
  // The current folder belongs to the whole process, so it is put back before any expectation can
  // fail.
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root_.path()));
  FileUtil relative(disk_, progress_, QStringLiteral("out/./sub/"));
  FileUtil absolute(disk_, progress_, QStringLiteral("/srv//models/"));
  ASSERT_TRUE(QDir::setCurrent(saved));

  // The current folder was already restored when fileDir is asked, so the relative path must have
  // been made absolute during construction. Cleaning drops the "./", the doubled slash and the
  // slash at the end. Neither folder has to exist for this.
  EXPECT_EQ(relative.fileDir(), root_.path() + QStringLiteral("/out/sub"));
  EXPECT_EQ(absolute.fileDir(), QStringLiteral("/srv/models"));
}

// --- Preparing the folder ---------------------------------------------------

TEST_F(FileUtilTest, FirstRunOnlyCreatesTheFolder) {
  ASSERT_TRUE(QDir().mkpath(downloads()));
  FileUtil util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  // With nothing to remove, the line about deletion must be absent.
  EXPECT_EQ(progress_.str(), "创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_THAT(entries(outputDir()), IsEmpty());
}

TEST_F(FileUtilTest, MissingDownloadsFolderIsCreatedWithIt) {
  ASSERT_FALSE(QFileInfo::exists(downloads()));
  FileUtil util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "创建文件夹成功\n");
  // The Downloads folder itself was not there, so its creation is part of making the folder below
  // it.
  EXPECT_TRUE(isRealFolder(outputDir()));
}

TEST_F(FileUtilTest, FolderWithFilesAndSubfoldersIsEmptied) {
  ASSERT_TRUE(QDir().mkpath(outputDir() + QStringLiteral("/Sub/Deeper")));
  writeFile(outputDir() + QStringLiteral("/Old.h"), "old");
  // A hidden file is easy to overlook when a folder is emptied. The entries helper lists hidden
  // names, so one left behind would fail the last check.
  writeFile(outputDir() + QStringLiteral("/.hidden"), "");
  writeFile(outputDir() + QStringLiteral("/Sub/Deeper/Old.m"), "old");
  FileUtil util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "已存在，删除成功\n创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_THAT(entries(outputDir()), IsEmpty());
}

TEST_F(FileUtilTest, PlainFileInItsPlaceIsReplacedByTheFolder) {
  ASSERT_TRUE(QDir().mkpath(downloads()));
  // Whatever lies at the path is cleared, not just a folder, and the progress lines are the same
  // as for a folder.
  writeFile(outputDir(), "not a folder");
  FileUtil util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "已存在，删除成功\n创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
}

TEST_F(FileUtilTest, LinkInItsPlaceIsRemovedAndItsTargetSurvives) {
  const QString target = root_.path() + QStringLiteral("/precious");
  ASSERT_TRUE(QDir().mkpath(target));
  writeFile(target + QStringLiteral("/keep.txt"), "keep");
  ASSERT_TRUE(QDir().mkpath(downloads()));
  // The link stands exactly where the folder belongs. Removing it must take the link alone, and
  // the new folder must be a real one. Writing through a link that stayed would put models into
  // the target.
  ASSERT_TRUE(QFile::link(target, outputDir()));
  FileUtil util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_EQ(progress_.str(), "已存在，删除成功\n创建文件夹成功\n");
  EXPECT_TRUE(isRealFolder(outputDir()));
  EXPECT_THAT(entries(target), ElementsAre("keep.txt"));
  EXPECT_EQ(readFile(target + QStringLiteral("/keep.txt")), "keep");
}

TEST_F(FileUtilTest, LinksInsideTheFolderAreRemovedAndTheirTargetsSurvive) {
  const QString target = root_.path() + QStringLiteral("/precious");
  ASSERT_TRUE(QDir().mkpath(target));
  writeFile(target + QStringLiteral("/keep.txt"), "keep");
  ASSERT_TRUE(QDir().mkpath(outputDir() + QStringLiteral("/Sub")));
  // One link lies in a subfolder and points to a folder, the other lies at the top and points to a
  // file, so both depths and both kinds of target are covered.
  ASSERT_TRUE(QFile::link(target, outputDir() + QStringLiteral("/Sub/ToFolder")));
  ASSERT_TRUE(QFile::link(target + QStringLiteral("/keep.txt"),
                          outputDir() + QStringLiteral("/ToFile")));
  FileUtil util(disk_, progress_);

  EXPECT_EQ(util.prepareFileDir(), std::nullopt);
  EXPECT_THAT(entries(outputDir()), IsEmpty());
  EXPECT_THAT(entries(target), ElementsAre("keep.txt"));
  EXPECT_EQ(readFile(target + QStringLiteral("/keep.txt")), "keep");
}

TEST_F(FileUtilTest, CreationFailureReturnsThePermissionMessage) {
  // A file where the Downloads folder should be: no permission check to
  // bypass, so this fails for root as well.
  writeFile(downloads(), "a file");
  FileUtil util(disk_, progress_);

  // The path below a plain file does not exist, so no removal is tried and the failure comes from
  // creating the folder. That is why the progress holds a single line.
  EXPECT_EQ(util.prepareFileDir(), kPermission);
  EXPECT_EQ(progress_.str(), "创建文件夹失败\n");
  EXPECT_EQ(readFile(downloads()), "a file");
}

TEST_F(FileUtilTest, RemovalFailureReturnsThePermissionMessageAndCreatesNothing) {
  MockFileSystem fake;
  FileUtil util(fake, progress_, QStringLiteral("/out"));
  // The order of the steps is look, remove, create. The removal fails, so the run has to end there
  // with the message.
  EXPECT_CALL(fake, exists(QStringLiteral("/out"))).WillOnce(Return(true));
  EXPECT_CALL(fake, remove(QStringLiteral("/out"))).WillOnce(Return(false));
  // Creating after a failed removal could report success for a folder that still holds old files.
  EXPECT_CALL(fake, makeFolder).Times(0);

  EXPECT_EQ(util.prepareFileDir(), kPermission);
  EXPECT_EQ(progress_.str(), "已存在，删除失败\n");
}

// --- Ensuring the command line's folder -------------------------------------

TEST_F(FileUtilTest, EnsureCreatesTheFolderWithParentsAndKeepsContents) {
  const QString dir = root_.path() + QStringLiteral("/a/b/out");
  FileUtil util(disk_, progress_, dir);

  EXPECT_EQ(util.ensureFileDir(), std::nullopt);
  EXPECT_TRUE(isRealFolder(dir));
  writeFile(dir + QStringLiteral("/Kept.h"), "kept");
  // The second call finds the folder with a file in it and must leave both alone. Unlike
  // prepareFileDir, ensureFileDir deletes nothing and writes no progress.
  EXPECT_EQ(util.ensureFileDir(), std::nullopt);
  EXPECT_EQ(readFile(dir + QStringLiteral("/Kept.h")), "kept");
  EXPECT_EQ(progress_.str(), "");
}

TEST_F(FileUtilTest, EnsureFailsOnAFileInTheWay) {
  const QString file = root_.path() + QStringLiteral("/file");
  writeFile(file, "a file");
  // The file is in the way twice: once as the folder itself and once as the parent of the folder.
  // The trace tells which of the two failed.
  for (const QString& dir : {file, file + QStringLiteral("/out")}) {
    SCOPED_TRACE(dir.toStdString());
    FileUtil util(disk_, progress_, dir);
    EXPECT_EQ(util.ensureFileDir(), kPermission);
    EXPECT_EQ(readFile(file), "a file");
  }
}

// --- Writing files ----------------------------------------------------------

// The folder name holds Unicode and a blank, so every URL checks both.
class SaveFileTest : public FileUtilTest {
 protected:
  void SetUp() override {
    // The base comes first, because it makes the home folder and sets the variables that the
    // setting file depends on. Then the setting is written, and only then may the folder be asked
    // for.
    FileUtilTest::SetUp();
    setDownloadDir(QStringLiteral("$HOME/下载 files"));
    dir_ = home_ + QStringLiteral("/下载 files/__ModelResult");
    // This is the first use of the folder by util_, and so the moment the setting is read. It also
    // leaves the folder empty for the test.
    ASSERT_EQ(util_.prepareFileDir(), std::nullopt);
    ASSERT_EQ(util_.fileDir(), dir_);
  }

  // The name must come already encoded, since it is appended as it stands. The folder part is the
  // UTF-8 bytes of its name: E4 B8 8B and E8 BD BD for the two characters, and 20 for the blank.
  // home_ needs no encoding, as the base checked the characters of the root.
  QString url(const QString& encodedName) const {
    return QStringLiteral("file://") + home_ +
           QStringLiteral("/%E4%B8%8B%E8%BD%BD%20files/__ModelResult/") + encodedName;
  }
  QString written(const QString& encodedName) const {
    return QStringLiteral("导出") + url(encodedName);
  }
  // Differs from the line for a written file just by the word at its end, so a test that compares
  // whole lines tells success from failure.
  QString failed(const QString& encodedName) const {
    return QStringLiteral("导出") + url(encodedName) + QStringLiteral("失败");
  }

  // Built together with the fixture, before SetUp has set HOME or written the setting. The
  // expected folder still comes out because the lookup waits for the first use. A lookup in the
  // constructor would break each test of this fixture. The disk and the stream belong to the base,
  // so they exist before this object and outlive it.
  FileUtil util_{disk_, progress_};
  RecordingConsole console_;
  QString dir_;
};

TEST_F(SaveFileTest, WritesTheUtf8BytesAndReportsTheUrl) {
  // The text has letters of more than one script and no line break at its end, so a changed
  // encoding or an added newline would both show.
  const std::string text = "// 模型 ключ\nint a;";
  EXPECT_EQ(util_.saveFile(QStringLiteral("Model.h"), text, console_),
            FileUtil::SaveResult::Written);
  EXPECT_EQ(util_.saveFile(QStringLiteral("Empty.m"), "", console_),
            FileUtil::SaveResult::Written);

  EXPECT_THAT(console_.lines, ElementsAre(written("Model.h"), written("Empty.m")));
  EXPECT_EQ(readFile(dir_ + QStringLiteral("/Model.h")), QByteArray::fromStdString(text));
  // An empty text still makes a file and counts as written.
  EXPECT_EQ(readFile(dir_ + QStringLiteral("/Empty.m")), "");
}

TEST_F(SaveFileTest, UnicodeAndBlanksInTheNameAreKeptAndEncodedInTheUrl) {
  const QString name = QStringLiteral("我的 Model (1).swift");
  EXPECT_EQ(util_.saveFile(name, "x", console_), FileUtil::SaveResult::Written);

  // The blank turns into %20 and the parentheses stay. The encoding belongs to the URL alone: on
  // disk the file keeps its plain name.
  EXPECT_THAT(console_.lines,
              ElementsAre(written("%E6%88%91%E7%9A%84%20Model%20(1).swift")));
  EXPECT_THAT(entries(dir_), ElementsAre(name));
}

TEST_F(SaveFileTest, RejectedNamesWriteNothingAnywhere) {
  // The names that are refused: empty ones, the two dot names, and those holding a slash or a NUL.
  // The URL in the failure line repeats the name as given, so "../Escape.h" is not resolved. The
  // NUL is added as a QChar and appears as %00.
  const struct {
    QString name;
    QString encoded;
  } rows[] = {
      {QStringLiteral(""), QStringLiteral("")},
      {QStringLiteral("."), QStringLiteral(".")},
      {QStringLiteral(".."), QStringLiteral("..")},
      {QStringLiteral("Sub/Model.h"), QStringLiteral("Sub/Model.h")},
      {QStringLiteral("../Escape.h"), QStringLiteral("../Escape.h")},
      {QStringLiteral("/Root.h"), QStringLiteral("/Root.h")},
      {QStringLiteral("Model.h/"), QStringLiteral("Model.h/")},
      {QStringLiteral("Nul") + QChar(u'\0') + QStringLiteral(".h"), QStringLiteral("Nul%00.h")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name.toStdString());
    // The console is shared by all rows, so it is emptied to leave each row with its own single
    // line.
    console_.lines.clear();
    EXPECT_EQ(util_.saveFile(row.name, "text", console_), FileUtil::SaveResult::Failed);
    EXPECT_THAT(console_.lines, ElementsAre(failed(row.encoded)));
  }
  EXPECT_THAT(entries(dir_), IsEmpty());
  // The folder above is checked too, since "../Escape.h" would land there and not in the output
  // folder.
  EXPECT_THAT(entries(home_ + QStringLiteral("/下载 files")), ElementsAre("__ModelResult"));
}

TEST_F(SaveFileTest, NamesThatOnlyLookLikeRejectedOnesAreWritten) {
  // Refusal goes by the exact names "." and "..", not by how a name begins. A single blank is a
  // name as well, and a backslash is an ordinary character to this file system.
  const QStringList names = {QStringLiteral("..."), QStringLiteral(".h"), QStringLiteral("..h"),
                             QStringLiteral(" "), QStringLiteral("a\\b.h")};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(util_.saveFile(name, "text", console_), FileUtil::SaveResult::Written);
  }
  // Five different names must give five files, so none was changed into another on the way.
  EXPECT_EQ(entries(dir_).size(), names.size());
}

TEST_F(SaveFileTest, ExistingNameIsSkippedSilentlyAndKeepsItsText) {
  EXPECT_EQ(util_.saveFile(QStringLiteral("Model.h"), "first", console_),
            FileUtil::SaveResult::Written);
  EXPECT_EQ(util_.saveFile(QStringLiteral("Model.h"), "second", console_),
            FileUtil::SaveResult::Skipped);

  // The list still holds just the line of the first call: skipping a name reports nothing to the
  // console.
  EXPECT_THAT(console_.lines, ElementsAre(written("Model.h")));
  EXPECT_EQ(readFile(dir_ + QStringLiteral("/Model.h")), "first");
}

TEST_F(SaveFileTest, ExistingLinksAreSkippedAndNotWrittenThrough) {
  const QString outside = root_.path() + QStringLiteral("/outside.txt");
  const QString missing = root_.path() + QStringLiteral("/missing.txt");
  writeFile(outside, "outside");
  ASSERT_TRUE(QFile::link(outside, dir_ + QStringLiteral("/Linked.h")));
  // The target does not exist, so a creation that followed the link would succeed and make a file
  // outside the folder. The last check looks for it.
  ASSERT_TRUE(QFile::link(missing, dir_ + QStringLiteral("/Dangling.h")));

  EXPECT_EQ(util_.saveFile(QStringLiteral("Linked.h"), "new", console_),
            FileUtil::SaveResult::Skipped);
  EXPECT_EQ(util_.saveFile(QStringLiteral("Dangling.h"), "new", console_),
            FileUtil::SaveResult::Skipped);

  EXPECT_THAT(console_.lines, IsEmpty());
  EXPECT_EQ(readFile(outside), "outside");
  EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(SaveFileTest, NamesDifferingOnlyInCaseFollowTheFileSystem) {
  EXPECT_EQ(util_.saveFile(QStringLiteral("Model.h"), "upper", console_),
            FileUtil::SaveResult::Written);
  // Whether the file system compares names regardless of case.
  const bool foldsCase = disk_.exists(dir_ + QStringLiteral("/model.h"));

  const auto second = util_.saveFile(QStringLiteral("model.h"), "lower", console_);
  if (foldsCase) {
    // Where case is ignored, the second name is the first file again and follows the rule for
    // existing names: skipped, no line, old text kept.
    EXPECT_EQ(second, FileUtil::SaveResult::Skipped);
    EXPECT_THAT(console_.lines, ElementsAre(written("Model.h")));
    EXPECT_EQ(readFile(dir_ + QStringLiteral("/model.h")), "upper");
  } else {
    EXPECT_EQ(second, FileUtil::SaveResult::Written);
    EXPECT_THAT(console_.lines, ElementsAre(written("Model.h"), written("model.h")));
    // Where case counts, these are two files, and writing the second must not touch the first.
    EXPECT_EQ(readFile(dir_ + QStringLiteral("/Model.h")), "upper");
    EXPECT_EQ(readFile(dir_ + QStringLiteral("/model.h")), "lower");
  }
}

TEST_F(SaveFileTest, FolderRemovedAfterPreparationFailsEachCallOnItsOwn) {
  // The folder goes away behind the back of util_. saveFile does not make it again, so A.h fails.
  // Once the folder is back, A.m is written, which shows that a failure is not remembered.
  ASSERT_TRUE(QDir(dir_).removeRecursively());
  EXPECT_EQ(util_.saveFile(QStringLiteral("A.h"), "a", console_), FileUtil::SaveResult::Failed);
  ASSERT_TRUE(QDir().mkpath(dir_));
  EXPECT_EQ(util_.saveFile(QStringLiteral("A.m"), "a", console_), FileUtil::SaveResult::Written);

  EXPECT_THAT(console_.lines, ElementsAre(failed("A.h"), written("A.m")));
  EXPECT_THAT(entries(dir_), ElementsAre("A.m"));
}

TEST_F(SaveFileTest, FailedCreationIsReportedWithTheFailureLine) {
  MockFileSystem fake;
  FileUtil util(fake, progress_, QStringLiteral("/out"));
  // The full path is the folder, a slash and the name, and the text arrives unchanged. This object
  // was given its folder and had no prepareFileDir call before, so saving works without one.
  EXPECT_CALL(fake, createFile(QStringLiteral("/out/A.h"), std::string_view("text")))
      .WillOnce(Return(FileSystem::CreateResult::Failed));

  EXPECT_EQ(util.saveFile(QStringLiteral("A.h"), "text", console_),
            FileUtil::SaveResult::Failed);
  // Compares the whole line, with the plain ASCII path left as it is in the URL.
  EXPECT_THAT(console_.lines, ElementsAre(QStringLiteral("导出file:///out/A.h失败")));
}

// --- The URL string ---------------------------------------------------------

TEST(FileUrlTest, EncodesEveryByteOutsideThePathCharacters) {
  std::ostringstream progress;
  LocalFileSystem disk;
  // These folders need not exist, as the URL is built from the texts alone.
  FileUtil util(disk, progress, QStringLiteral("/home/ann/Downloads/__ModelResult"));
  const QString base = QStringLiteral("file:///home/ann/Downloads/__ModelResult/");
  // Letters, digits and the signs a path may hold stay as they are, and the rest becomes % and two
  // upper-case hex digits per UTF-8 byte. The percent sign is encoded too, as %25, so a name that
  // holds one can be read back. The emoji is two units in a QString but one character of four
  // bytes, F0 9F 98 80. Encoding each unit on its own would give something else.
  const struct {
    QString name;
    QString encoded;
  } rows[] = {
      {QStringLiteral("My Class.h"), QStringLiteral("My%20Class.h")},
      {QStringLiteral("AZaz09-._~"), QStringLiteral("AZaz09-._~")},
      {QStringLiteral("!$&'()*+,;=:@"), QStringLiteral("!$&'()*+,;=:@")},
      {QStringLiteral("%#?[]\"<>\\^`{|}"),
       QStringLiteral("%25%23%3F%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D")},
      {QStringLiteral("\t\x7f"), QStringLiteral("%09%7F")},
      {QStringLiteral("é"), QStringLiteral("%C3%A9")},
      {QStringLiteral("模型"), QStringLiteral("%E6%A8%A1%E5%9E%8B")},
      {QStringLiteral("😀"), QStringLiteral("%F0%9F%98%80")},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(util.fileUrl(row.name), base + row.encoded) << row.name.toStdString();
  }
}

TEST(FileUrlTest, EncodesTheFolderPartToo) {
  std::ostringstream progress;
  LocalFileSystem disk;
  // The blank and the "ü" (C3 BC) lie in the folder here, not in the name. The slashes between the
  // parts must stay slashes.
  FileUtil util(disk, progress, QStringLiteral("/home/ann/my files/ü"));
  EXPECT_EQ(util.fileUrl(QStringLiteral("A.h")),
            QStringLiteral("file:///home/ann/my%20files/%C3%BC/A.h"));
}

}  // namespace
}  // namespace qm
