// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/process_runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeScript;

// Runs real programs through runCommand(), which takes an argument list and gives back whether the
// program started, its exit status and its output. The later tests cover showFolder(), which hands
// a path to the desktop's opener; a fixture puts a script of that name first on PATH, and the
// script records what it was given or fails on purpose.
TEST(RunCommandTest, PassesEveryArgumentUnchangedWithoutAShell) {
  // printf repeats its format for each argument, so every one ends in a bar and the empty one
  // shows as two bars in a row.
  const CommandResult result =
      runCommand("printf", {"%s|", "a b", "\"q\"", "'s' \\", "$HOME", "*;|&", "", "模型"});
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output, "a b|\"q\"|'s' \\|$HOME|*;|&||模型|");
}

TEST(RunCommandTest, ProgramThatPrintsNothingGivesEmptyTextAndItsStatus) {
  const CommandResult yes = runCommand("true", {});
  EXPECT_EQ(yes.output, "");
  EXPECT_EQ(yes.exitStatus, 0);
  const CommandResult no = runCommand("false", {});
  EXPECT_EQ(no.output, "");
  EXPECT_EQ(no.exitStatus, 1);
}

TEST(RunCommandTest, ProgramThatCannotStartGivesNothing) {
  EXPECT_FALSE(runCommand("qm-no-such-program", {}).started);
  TempFolder dir;
  ASSERT_TRUE(dir.isValid());
  const CommandResult folder = runCommand(dir.path(), {});
  // A folder cannot be executed; either not starting or a nonzero status is accepted.
  EXPECT_FALSE(folder.started && folder.exitStatus == 0);
  EXPECT_EQ(folder.output, "");
}

TEST(RunCommandTest, CollectsOutputLargerThanThePipeHolds) {
  // A runner that waited for the exit before reading would hang, with head blocked on a full pipe.
  EXPECT_EQ(runCommand("head", {"-c", "1000000", "/dev/zero"}).output.size(), 1000000u);
}

// A file browser started by the program may keep the output open for its
// whole life; the runner must return when the program itself has exited.
TEST(RunCommandTest, ReturnsWhenTheProgramExitsThoughAChildHoldsItsOutput) {
  TempFolder dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pidFile = dir.filePath("pid");
  // The child's other streams go to /dev/null so that it holds only the
  // runner's pipe open, not the test harness's.
  const std::string script = "sleep 30 </dev/null 2>/dev/null & echo $! > \"$1\"; echo hi";
  // The word after the script becomes $0, so pidFile is $1.
  EXPECT_EQ(runCommand("sh", {"-c", script, "sh", pidFile}).output, "hi\n");
  const int child = std::atoi(readFile(pidFile).c_str());
  // Guards the kill: atoi gives 0 for unreadable text, and signalling 0 would hit the test's own
  // process group.
  ASSERT_GT(child, 0);
  kill(child, SIGTERM);
}

class ShowFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedPath = std::getenv("PATH");
    // Put in front, so the script wins over an installed opener while other programs are still
    // found.
    setenv("PATH", (dir.path() + ":" + savedPath).c_str(), 1);
    setenv("QM_TEST_RECORD", dir.filePath("record").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    unsetenv("QM_TEST_RECORD");
  }
  void opener(std::string_view script) {
#ifdef __APPLE__
    writeScript(dir.filePath("open"), script);
#else
    writeScript(dir.filePath("xdg-open"), script);
#endif
  }

  TempFolder dir;
  std::string savedPath;
};

TEST_F(ShowFolderTest, HandsThePathToTheOpenerAsOneArgument) {
  // Records the argument count before the arguments, so a path split at its blanks would not give
  // 1.
  opener("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$QM_TEST_RECORD\"\n");
  const std::string folder = "/tmp/a b/\"q\" 'x'/__ModelResult";
  EXPECT_TRUE(showFolder(folder));
  EXPECT_EQ(readFile(dir.filePath("record")), "1\n" + folder + "\n");
}

TEST_F(ShowFolderTest, AnOpenerThatFailsOrIsMissingIsAFailure) {
  opener("#!/bin/sh\nexit 3\n");
  EXPECT_FALSE(showFolder("/tmp"));
  // Names a folder that does not exist, so no opener can be found; TearDown() restores PATH.
  setenv("PATH", dir.filePath("empty").c_str(), 1);
  EXPECT_FALSE(showFolder("/tmp"));
}

}  // namespace
}  // namespace qm
