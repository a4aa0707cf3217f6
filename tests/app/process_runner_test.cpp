// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/process_runner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <signal.h>

namespace qm {
namespace {

// An ASSERT that fails here ends only this function, so the calling test goes on. The owner's
// execute bit is what lets the script be started by its name.
void writeScript(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(text), text.size());
  file.close();
  ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The text for a file that cannot be opened matches no expectation here, so a missing record is
// told from an empty one; toInt() makes 0 of it.
QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll();
}

TEST(RunCommandTest, PassesEveryArgumentUnchangedWithoutAShell) {
  // printf repeats the format `%s|` for each argument after it, so a bar closes each one. The
  // empty argument shows as the second bar of `||`.
  const QStringList arguments = {QStringLiteral("%s|"),   QStringLiteral("a b"),
                                 QStringLiteral("\"q\""), QStringLiteral("'s' \\"),
                                 QStringLiteral("$HOME"), QStringLiteral("*;|&"),
                                 QString(),               QStringLiteral("模型")};
  EXPECT_EQ(runCommand(QStringLiteral("printf"), arguments),
            QStringLiteral("a b|\"q\"|'s' \\|$HOME|*;|&||模型|"));
}

TEST(RunCommandTest, ProgramThatPrintsNothingGivesEmptyText) {
  EXPECT_EQ(runCommand(QStringLiteral("true"), {}), QString());
  // `false` exits with a failure status: the result is the output alone, empty in both cases.
  EXPECT_EQ(runCommand(QStringLiteral("false"), {}), QString());
}

TEST(RunCommandTest, ProgramThatCannotStartGivesEmptyText) {
  EXPECT_EQ(runCommand(QStringLiteral("qm-no-such-program"), {}), QString());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder exists but cannot be executed, a second way for the start to fail.
  EXPECT_EQ(runCommand(dir.path(), {}), QString());
}

TEST(RunCommandTest, CollectsOutputLargerThanThePipeHolds) {
  // The output is far more than a pipe's buffer, so a runner that read only after the exit would
  // leave `head` blocked in its write. The zero bytes must count as text too.
  const QString text = runCommand(QStringLiteral("head"),
                                  {QStringLiteral("-c"), QStringLiteral("1000000"),
                                   QStringLiteral("/dev/zero")});
  EXPECT_EQ(text.size(), 1000000);
}

// A file browser started by the program may keep the output open for its
// whole life; the runner must return when the program itself has exited.
TEST(RunCommandTest, ReturnsWhenTheProgramExitsThoughAChildHoldsItsOutput) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pidFile = dir.filePath(QStringLiteral("pid"));
  // The child's other streams go to /dev/null so that it holds only the
  // runner's pipe open, not the test harness's.
  const QString script =
      QStringLiteral("sleep 30 </dev/null 2>/dev/null & echo $! > \"$1\"; echo hi");

  // After `-c` and the script, `sh` takes the next argument as $0 and the one after it as $1, so
  // the process id lands in pidFile.
  EXPECT_EQ(runCommand(QStringLiteral("sh"), {QStringLiteral("-c"), script,
                                              QStringLiteral("sh"), pidFile}),
            QStringLiteral("hi\n"));

  const int child = readFile(pidFile).trimmed().toInt();
  // kill() with 0 would signal the test's own process group, so an id that could not be read must
  // stop the test here.
  ASSERT_GT(child, 0);
  kill(child, SIGTERM);
}

TEST(ShowFolderTest, HandsThePathToTheOpenerAsOneArgument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
#ifdef Q_OS_MACOS
  const QString opener = QStringLiteral("open");
#else
  const QString opener = QStringLiteral("xdg-open");
#endif
  const QString record = dir.filePath(QStringLiteral("record"));
  writeScript(dir.filePath(opener),
              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$QM_TEST_RECORD\"\n");
  const QByteArray savedPath = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dir.path()) + ':' + savedPath);
  qputenv("QM_TEST_RECORD", QFile::encodeName(record));

  const QString folder = QStringLiteral("/tmp/a b/\"q\" 'x'/__ModelResult");
  showFolder(folder);

  // The environment belongs to the whole process, so it is put back before the check, for the
  // tests that follow.
  qputenv("PATH", savedPath);
  qunsetenv("QM_TEST_RECORD");
  EXPECT_EQ(QString::fromUtf8(readFile(record)), QStringLiteral("1\n") + folder + u'\n');
}

}  // namespace
}  // namespace qm
