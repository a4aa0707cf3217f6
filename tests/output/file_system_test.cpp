// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using CreateResult = FileSystem::CreateResult;

using testing::entries;
using testing::isRealFolder;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Lowers the soft file-size limit of this process for one scope.
class FileSizeLimit {
 public:
  // Lowers the soft limit and leaves the hard one as it was, because a process without privileges
  // may raise its soft limit again only up to the hard one. The destructor depends on that.
  explicit FileSizeLimit(rlim_t bytes) {
    ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    // The new limit is a copy of the saved one, so it is set only when reading the old one worked.
    // Tests must check ok() before they rely on the limit.
    ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  // A copy would restore the saved limit when it ends, while the first object still counts on the
  // lowered one.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  bool ok_ = false;
};

// Gives each test a fresh folder with four entries: a file, a folder, a link to the file and a
// link to nothing.
class LocalFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    writeFile(path("file"), "file");
    ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink(path("file").c_str(), path("link").c_str()), 0);
    // The target is the name "missing", which the tests also use for a path that holds nothing. A
    // write that went through this link would therefore show up as that file.
    ASSERT_EQ(symlink(path("missing").c_str(), path("dangling").c_str()), 0);
  }
  std::string path(const std::string& name) const { return root_.filePath(name); }

  TempFolder root_;
  LocalFileSystem disk_;
};

// A path that holds a NUL, cut short by a system call, would name this
// prefix instead.
const std::string kNulPath("file\0junk", 9);

TEST_F(LocalFileSystemTest, ExistsForAnythingAtThePathDanglingLinksToo) {
  for (const char* name : {"file", "folder", "link", "dangling"}) {
    EXPECT_TRUE(disk_.exists(path(name))) << name;
  }
  EXPECT_FALSE(disk_.exists(path("missing")));
  // A plain file stands where a folder would have to be, so the lookup fails and counts as not
  // there.
  EXPECT_FALSE(disk_.exists(path("file/below")));
  EXPECT_FALSE(disk_.exists(path(kNulPath)));
  EXPECT_FALSE(disk_.exists(std::string()));
}

TEST_F(LocalFileSystemTest, RemoveTakesLinksThemselvesAndLeavesTargets) {
  EXPECT_TRUE(disk_.remove(path("link")));
  EXPECT_TRUE(disk_.remove(path("dangling")));
  // The list is matched whole, so it shows both that the links are gone and that nothing else went
  // with them.
  EXPECT_THAT(entries(root_.path()), ElementsAre("file", "folder"));
  EXPECT_EQ(readFile(path("file")), "file");
}

TEST_F(LocalFileSystemTest, RemoveTakesDeepFoldersWhole) {
  std::string deep = path("tree");
  for (int level = 0; level < 64; ++level) deep += "/d";
  ASSERT_TRUE(std::filesystem::create_directories(deep));
  writeFile(deep + "/leaf", "leaf");
  // The link lies at the deepest level and points out of the tree. A removal that followed it
  // would take the outside folder too, which the last check would notice.
  ASSERT_EQ(symlink(path("folder").c_str(), (deep + "/up").c_str()), 0);

  EXPECT_TRUE(disk_.remove(path("tree")));
  EXPECT_FALSE(disk_.exists(path("tree")));
  EXPECT_TRUE(isRealFolder(path("folder")));
}

TEST_F(LocalFileSystemTest, RemoveRefusesWhatIsNotThere) {
  EXPECT_FALSE(disk_.remove(path("missing")));
  EXPECT_FALSE(disk_.remove(path(kNulPath)));
  EXPECT_FALSE(disk_.remove(std::string()));
  // Had the path been cut at its NUL, this file would have been removed.
  EXPECT_EQ(readFile(path("file")), "file");
}

TEST_F(LocalFileSystemTest, MakeFolderNeedsAFolderOrNothingInTheWay) {
  EXPECT_TRUE(disk_.makeFolder(path("new/with/parents")));
  EXPECT_TRUE(isRealFolder(path("new/with/parents")));
  // A folder that is already there counts as success, so callers need not look first.
  EXPECT_TRUE(disk_.makeFolder(path("folder")));

  EXPECT_FALSE(disk_.makeFolder(path("file")));
  EXPECT_FALSE(disk_.makeFolder(path("file/below")));
  // The link has no target, but the entry itself is in the way.
  EXPECT_FALSE(disk_.makeFolder(path("dangling")));
  EXPECT_FALSE(disk_.makeFolder(path(kNulPath)));
  EXPECT_EQ(readFile(path("file")), "file");
}

TEST_F(LocalFileSystemTest, CreateFileWritesExactlyTheBytes) {
  // The length is given because the NUL would otherwise end the string after four bytes: 3 + 1 + 1
  // + 1 + 1 + 1 = 8. The literal is split after \xBF because the following "a" is a hex digit and
  // would be read as part of the escape.
  const std::string bytes("\xEF\xBB\xBF" "a\0b\xFF\n", 8);
  EXPECT_EQ(disk_.createFile(path("new"), bytes), CreateResult::Created);
  EXPECT_EQ(readFile(path("new")), bytes);
  EXPECT_EQ(disk_.createFile(path("empty"), ""), CreateResult::Created);
  EXPECT_EQ(readFile(path("empty")), "");
}

TEST_F(LocalFileSystemTest, CreateFileNeverReplacesOrWritesThroughAnything) {
  for (const char* name : {"file", "folder", "link", "dangling"}) {
    EXPECT_EQ(disk_.createFile(path(name), "new"), CreateResult::Exists) << name;
  }
  EXPECT_EQ(readFile(path("file")), "file");
  EXPECT_FALSE(disk_.exists(path("missing")));
}

TEST_F(LocalFileSystemTest, CreateFileFailsWhereNoFileCanBe) {
  // Parent folders are not made on the way, unlike in makeFolder.
  EXPECT_EQ(disk_.createFile(path("missing/new"), "x"), CreateResult::Failed);
  EXPECT_EQ(disk_.createFile(path("file/new"), "x"), CreateResult::Failed);
  EXPECT_EQ(disk_.createFile(path(kNulPath), "x"), CreateResult::Failed);
  EXPECT_EQ(readFile(path("file")), "file");
}

TEST_F(LocalFileSystemTest, WriteBeyondTheFileSizeLimitLeavesNoPartialFile) {
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &before), 0);
  {
    // The write past the limit must fail, not end the process.
    LocalFileSystem disk;
    // The limit is declared after the disk, so it is lifted before the disk is destroyed. At 4096
    // bytes, a text of 10000 starts to fit and then fails, while one of exactly 4096 passes. By
    // default the signal SIGXFSZ would end the process at that failing write.
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(disk.createFile(path("big"), std::string(10000, 'x')), CreateResult::Failed);
    EXPECT_EQ(disk.createFile(path("fits"), std::string(4096, 'x')), CreateResult::Created);
  }
  // Checked once the limit is lifted: the part that did fit must have been taken away again.
  EXPECT_FALSE(disk_.exists(path("big")));
  EXPECT_EQ(readFile(path("fits")).size(), 4096u);

  // A disk leaves the signal's action as it found it.
  struct sigaction after {};
  ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace qm
