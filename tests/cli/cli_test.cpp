// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, run as a user's script runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

struct Result {
  int exitCode = -1;
  std::string out, err;
};

class Cli : public ::testing::Test {
 protected:
  Cli() {
    // A home of its own, with no user-dirs file: Downloads is $HOME/Downloads.
    QDir(home.path()).mkpath("bin");
    QFile opener(home.path() + "/bin/xdg-open");
    opener.open(QIODevice::WriteOnly);
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/opened\"\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    // No settings file of the machine's: the system's folders are the test's.
    env.insert("XDG_CONFIG_DIRS", home.path() + "/etc-xdg");
    env.insert("PATH", home.path() + "/bin");
  }

  Result cli(const QStringList& args, const QByteArray& stdinData = {}) {
    QProcess process;
    start(process, args);
    process.write(stdinData);
    process.closeWriteChannel();
    return finish(process);
  }

  void start(QProcess& process, const QStringList& args) {
    process.setProcessEnvironment(env);
    process.start(QM_CLI_PATH, args);
    EXPECT_TRUE(process.waitForStarted());
  }

  Result finish(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
  }

  QString write(const QString& name, const QByteArray& bytes) {
    QDir(home.path()).mkpath(QFileInfo(home.path() + "/" + name).path());
    QFile file(home.path() + "/" + name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
  }

  QStringList files(const QString& dir) const { return QDir(dir).entryList(QDir::Files, QDir::Name); }
  std::map<std::string, std::string> contents(const QString& dir) const {
    std::map<std::string, std::string> texts;
    for (const QString& name : files(dir)) {
      QFile file(dir + "/" + name);
      file.open(QIODevice::ReadOnly);
      texts[name.toStdString()] = file.readAll().toStdString();
    }
    return texts;
  }
  QString downloads() const { return home.path() + "/Downloads/__ModelResult"; }
  std::string url(const QString& dir, const QString& name) const {
    return "file://" + QString(dir + "/" + name).toStdString();
  }

  QTemporaryDir home;
  QProcessEnvironment env;
};

TEST_F(Cli, FileIntoTheDownloadsFolder) {
  QDir().mkpath(downloads());
  write("Downloads/__ModelResult/Stale.h", "old");
  const QString input = write("in.json", "\xEF\xBB\xBF{\"id\": 1, \"pet\": {}}");
  Result r = cli({"--class", "user", "--prefix", "XY", input});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "开始解析json字符串\n导出" + url(downloads(), "XYUser.h") + "\n导出" + url(downloads(), "XYUser.m") +
                       "\n导出" + url(downloads(), "XYPet.h") + "\n导出" + url(downloads(), "XYPet.m") + "\n转换完成!\n");
  // Progress lines go to standard error, never between the console lines.
  EXPECT_THAT(r.err, HasSubstr("已存在，删除成功\n创建文件夹成功\n"));
  EXPECT_EQ(files(downloads()), QStringList({"XYPet.h", "XYPet.m", "XYUser.h", "XYUser.m"}));
  EXPECT_FALSE(QFile::exists(home.path() + "/opened"));
}

TEST_F(Cli, StandardInputIntoAnOutFolderThatIsNeverEmptied) {
  const QString out = home.path() + "/deep/out dir";
  Result first = cli({"--class", "Demo", "--style", "swift", "--out", out, "-"}, "{\"a\": {}}");
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, "开始解析json字符串\n导出" + url(home.path() + "/deep/out%20dir", "Demo.swift") + "\n导出" +
                           url(home.path() + "/deep/out%20dir", "A.swift") + "\n转换完成!\n");
  EXPECT_EQ(first.err, "");

  write("deep/out dir/Demo.swift", "mine");
  write("deep/out dir/Other.txt", "kept");
  Result second = cli({"--class", "Demo", "--style", "swift", "--out", out}, "{}");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.out, "开始解析json字符串\n转换完成!\n");
  EXPECT_THAT(second.err, HasSubstr("Demo.swift"));
  QFile kept(out + "/Demo.swift");
  kept.open(QIODevice::ReadOnly);
  EXPECT_EQ(kept.readAll(), "mine");
  EXPECT_EQ(files(out), QStringList({"A.swift", "Demo.swift", "Other.txt"}));
}

// Standard input arrives in pieces and is read in chunks: a text of a few
// megabytes, with its byte-order mark, converts as a small one does.
TEST_F(Cli, StandardInputStreamsInChunks) {
  QByteArray json = "\xEF\xBB\xBF{\"items\": [{\"name\": \"a\"}";
  while (json.size() < 3 * 1024 * 1024) json += ", {\"name\": \"a longer text that fills the chunks\", \"n\": 12}";
  json += "], \"last\": {\"ok\": true}}";
  const QString out = home.path() + "/out";
  Result r = cli({"--class", "Feed", "--style", "swift", "--out", out}, json);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(files(out), QStringList({"Feed.swift", "Items.swift", "Last.swift"}));

  // A text that fails early is not read to its end, and fails all the same.
  Result bad = cli({"--class", "Feed", "--out", out}, "{\"a\": x" + json);
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, "开始解析json字符串\n解析失败，请输入正确的json字符串!\n");
}

constexpr qsizetype kMiB = 1024 * 1024;

// A JSON object of exactly `size` bytes whose last object closes in its
// last bytes, so that a chunk lost or cut short fails the parse.
QByteArray textOfSize(qsizetype size) {
  const QByteArray item = ", {\"name\": \"a longer text that fills the chunks\", \"n\": 12}";
  const QByteArray tail = "], \"last\": {\"ok\": true}}";
  QByteArray json = "{\"items\": [{\"name\": \"a\"}";
  while (json.size() + item.size() + tail.size() <= size) json += item;
  json += QByteArray(size - json.size() - tail.size(), ' ');
  return json + tail;
}

// The input is read in chunks: texts ending on and just past a chunk's end
// (64 KiB, and 1 MiB, which it divides), and of many chunks, convert alike
// from FILE and from a pipe that delivers them in small pieces, each waited
// for.
TEST_F(Cli, ChunkBoundariesFromFileAndSlowPipe) {
  for (const qsizetype size : {kMiB, 2 * kMiB, kMiB + 1, 5 * kMiB - 1}) {
    const QByteArray json = textOfSize(size);
    ASSERT_EQ(json.size(), size);
    const QString name = QString::number(size);
    const QString fromFile = home.path() + "/file-" + name;
    Result r = cli({"--class", "Feed", "--style", "swift", "--out", fromFile, write(name + ".json", json)});
    EXPECT_EQ(r.exitCode, 0) << size << ": " << r.err;
    EXPECT_EQ(files(fromFile), QStringList({"Feed.swift", "Items.swift", "Last.swift"})) << size;

    const QString fromPipe = home.path() + "/pipe-" + name;
    QProcess process;
    start(process, {"--class", "Feed", "--style", "swift", "--out", fromPipe});
    constexpr qsizetype kPiece = 40000;
    for (qsizetype at = 0; at < json.size(); at += kPiece) {
      process.write(json.mid(at, kPiece));
      process.waitForBytesWritten(60000);
    }
    process.closeWriteChannel();
    Result piped = finish(process);
    EXPECT_EQ(piped.exitCode, 0) << size << ": " << piped.err;
    EXPECT_EQ(contents(fromPipe), contents(fromFile)) << size;
  }
}

// A run ends even when the writer of standard input keeps the pipe open:
// once the text is known to fail nothing more is read, whether it fails at
// its start, in a later chunk or megabytes before its end, and a run that
// needs no text ends as well.
TEST_F(Cli, RunEndsWhileStandardInputStaysOpen) {
  const std::string failed = "开始解析json字符串\n解析失败，请输入正确的json字符串!\n";
  const struct {
    const char* className;
    qsizetype failAt, size;
    std::string out;
  } rows[] = {
      {"Feed", 3, kMiB + kMiB / 2, failed},
      {"Feed", kMiB + kMiB / 2, 2 * kMiB + kMiB / 2, failed},
      {"Feed", 3 * kMiB + kMiB / 2, 12 * kMiB, failed},
      {" ", 0, 3 * kMiB, "请输入类名\n"},
  };
  for (const auto& row : rows) {
    QByteArray json = textOfSize(row.size);
    json[row.failAt] = '\x01';  // allowed nowhere in a JSON text
    QProcess process;
    start(process, {"--class", row.className, "--out", home.path() + "/out"});
    process.write(json);
    Result r = finish(process);
    EXPECT_EQ(r.exitCode, 1) << row.failAt;
    EXPECT_EQ(r.out, row.out) << row.failAt;
  }
}

// A file may have any name, that of the input stream's own too.
TEST_F(Cli, AFileNamedStandardInputIsReadAsAFile) {
  write("standard input", "{\"fromFile\": {}}");
  QProcess process;
  process.setWorkingDirectory(home.path());
  start(process, {"--class", "R", "--style", "swift", "--out", home.path() + "/out", "standard input"});
  process.write("{\"fromStdin\": {}}");
  process.closeWriteChannel();
  Result r = finish(process);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(files(home.path() + "/out"), QStringList({"Fromfile.swift", "R.swift"}));
}

// A text that does not parse is placed on standard error, in the words of
// the window's message, while standard output keeps the console's line.
TEST_F(Cli, ParseFailureIsPlacedOnStandardError) {
  const struct {
    QByteArray json;
    std::string err;
  } rows[] = {
      {"{\"a\": 1,\r\n  \"b\" 2}", "quillmorph-cli: line 2, column 7: a colon is missing after the key\n"},
      {"\xEF\xBB\xBF  [{}]", "quillmorph-cli: line 1, column 3: the top level must be a JSON object\n"},
      {"", "quillmorph-cli: line 1, column 1: there is no JSON text\n"},
  };
  for (const auto& row : rows) {
    Result r = cli({"--class", "R", "--out", home.path() + "/out"}, row.json);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "开始解析json字符串\n解析失败，请输入正确的json字符串!\n");
    EXPECT_EQ(r.err, row.err);
  }
  // Megabytes in, the place is still told, from the chunks the reader stops in.
  QByteArray big = "{\"items\": [";
  while (big.size() < 3 * kMiB) big += "{\"name\": \"\xE4\xB8\xAD\xE6\x96\x87 text\"},\n";
  big += "{\"name\" \"last\"}]}";
  const qsizetype lines = big.count('\n');
  Result r = cli({"--class", "R", "--out", home.path() + "/out"}, big);
  EXPECT_EQ(r.err, "quillmorph-cli: line " + std::to_string(lines + 1) + ", column 9: a colon is missing after the key\n");
}

// Several samples: the files of --all-elements on one array holding their
// documents, whether they come as files, as JSON Lines in a file or on
// standard input; a top-level array in one of them is its elements.
TEST_F(Cli, SamplesAsFilesAndAsJsonLines) {
  const QByteArray samples[] = {
      R"({"id": 1, "name": "a", "owner": null, "state": "open"})",
      "\xEF\xBB\xBF" R"([{"id": 2, "name": "b", "owner": {"login": "k"}, "state": "closed", "fork": true}, {"id": 3, "state": "open"}])",
      "{\n  \"id\": 4,\n  \"name\": null,\n  \"state\": \"open\"\n}\n",
  };
  const QString array = write("all.json", R"([{"id": 1, "name": "a", "owner": null, "state": "open"},
      {"id": 2, "name": "b", "owner": {"login": "k"}, "state": "closed", "fork": true}, {"id": 3, "state": "open"},
      {"id": 4, "name": null, "state": "open"}])");
  QByteArray log;
  for (const QByteArray& sample : samples) log += QByteArray(sample).replace("\xEF\xBB\xBF", "").replace('\n', ' ') + "\r\n\n";
  const QString paths[] = {write("a.json", samples[0]), write("b.json", samples[1]), write("c.json", samples[2])};
  const QStringList options = {"--class", "repo", "--style", "codable", "--required", "--enums"};

  const QString expected = home.path() + "/expected";
  Result one = cli(options + QStringList{"--all-elements", "--out", expected, array});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(files(expected), QStringList({"Owner.swift", "Repo.swift"}));
  EXPECT_THAT(contents(expected)["Repo.swift"], HasSubstr("var ID: Int\n"));  // in every sample

  const struct {
    const char* what;
    QStringList args;
    QByteArray stdinData;
  } rows[] = {
      {"three files", {paths[0], paths[1], paths[2]}, {}},
      {"a .jsonl file", {write("log.jsonl", log)}, {}},
      {"an .ndjson file beside a file", {write("log.ndjson", log.left(log.indexOf('\n') + 1)), paths[1], paths[2]}, {}},
      {"--json-lines of any file", {"--json-lines", write("log.txt", log)}, {}},
      {"--json-lines from standard input", {"--json-lines"}, log},
      {"standard input among files", {paths[0], "-", paths[2]}, samples[1]},
  };
  for (const auto& row : rows) {
    const QString out = home.path() + "/out-" + QString::number(&row - rows);
    Result r = cli(options + QStringList{"--out", out} + row.args, row.stdinData);
    EXPECT_EQ(r.exitCode, 0) << row.what << ": " << r.err;
    EXPECT_EQ(r.err, one.err) << row.what;
    EXPECT_EQ(contents(out), contents(expected)) << row.what;
  }
}

// Samples are read one file at a time: many more than the process may
// hold open at once convert, each key counted in its own sample.
TEST_F(Cli, ManySamplesHoldOneFileAtATime) {
  QStringList args = {"-c", "ulimit -n 24 && exec \"$0\" \"$@\"", QM_CLI_PATH, "--class", "R", "--style", "codable",
                      "--required", "--out", home.path() + "/out"};
  for (int i = 0; i < 300; ++i)
    args << write("s" + QString::number(i) + ".json", "{\"id\": " + QByteArray::number(i) + (i % 2 ? ", \"odd\": 1}" : "}"));
  QProcess process;
  QProcessEnvironment env;
  env.insert("HOME", home.path());
  process.setProcessEnvironment(env);
  process.start("/bin/sh", args);
  Result r = finish(process);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(contents(home.path() + "/out")["R.swift"], HasSubstr("    var ID: Int\n    var odd: Int?\n"));
}

// A sample that does not parse is named with its file, line and column;
// nothing is written and the exit status is the usage one.
TEST_F(Cli, AFailingSampleIsNamedAndNothingIsWritten) {
  const QString a = write("a.json", R"({"id": 1})");
  const QString b = write("b.json", R"([{"id": 2}])");
  const QString bad = write("c.json", "{\n  \"id\": 3\n  \"name\": \"c\"\n}");
  const QString numbers = write("numbers.json", "\n [1, 2]");
  const QString badLine = write("log.jsonl", "{\"id\": 1}\n{\"id\": 2,\n\"name\": \"b\"}\n");
  const std::string failed = "开始解析json字符串\n解析失败，请输入正确的json字符串!\n";
  const struct {
    const char* what;
    QStringList args;
    QByteArray stdinData;
    std::string err;
  } rows[] = {
      {"a failing third file", {a, b, bad}, {}, bad.toStdString() + ": line 3, column 3: a comma or a closing brace is missing"},
      {"an array of numbers", {a, numbers, b}, {}, numbers.toStdString() + ": line 2, column 2: the top level must be an object or an array of objects"},
      {"a sample going on past its line", {a, badLine}, {}, badLine.toStdString() + ": line 2, column 10: the text ends inside a value"},
      {"standard input", {"--json-lines"}, "{}\n{\"a\" 1}\n", "standard input: line 2, column 6: a colon is missing after the key"},
      {"a scalar line", {"--json-lines"}, "{}\n  12\n", "standard input: line 2, column 3: the top level must be an object or an array of objects"},
  };
  for (const auto& row : rows) {
    const QString out = home.path() + "/out";
    Result r = cli(QStringList{"--class", "R", "--out", out} + row.args, row.stdinData);
    EXPECT_EQ(r.exitCode, 2) << row.what;
    EXPECT_EQ(r.out, failed) << row.what;
    EXPECT_EQ(r.err, "quillmorph-cli: " + row.err + "\n") << row.what;
    EXPECT_EQ(files(out), QStringList()) << row.what;
  }
  // A sample that fails to be read on the way ends the run alike.
  Result unread = cli({"--class", "R", "--out", home.path() + "/unread", a, "/proc/self/mem"});
  EXPECT_EQ(unread.exitCode, 2);
  EXPECT_EQ(unread.out, failed);
  EXPECT_EQ(unread.err, "quillmorph-cli: cannot read /proc/self/mem: Input/output error\n");
  EXPECT_EQ(files(home.path() + "/unread"), QStringList());
  // The Downloads folder is emptied first, as on every run.
  write("Downloads/__ModelResult/Stale.h", "old");
  Result r = cli({"--class", "R", a, bad});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(files(downloads()), QStringList());
  // One text that fails is one text, as always.
  Result single = cli({"--class", "R", "--out", home.path() + "/single", bad});
  EXPECT_EQ(single.exitCode, 1);
  EXPECT_EQ(single.err, "quillmorph-cli: line 3, column 3: a comma or a closing brace is missing\n");
}

TEST_F(Cli, OpenShowsTheFolder) {
  Result r = cli({"--class", "R", "--open"}, "{}");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  QFile opened(home.path() + "/opened");
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  EXPECT_EQ(opened.readAll().toStdString(), downloads().toStdString() + "\n");
}

TEST_F(Cli, EarlyEndsExitWithOne) {
  Result blank = cli({"--class", "  "}, "{}");
  EXPECT_EQ(blank.exitCode, 1);
  EXPECT_EQ(blank.out, "请输入类名\n");

  Result array = cli({"--class", "R"}, "[{}]");
  EXPECT_EQ(array.exitCode, 1);
  EXPECT_EQ(array.out, "开始解析json字符串\n解析失败，请输入正确的json字符串!\n");

  const QString file = write("a-file", "x");
  Result outIsFile = cli({"--class", "R", "--out", file}, "{}");
  EXPECT_EQ(outIsFile.exitCode, 1);
  EXPECT_EQ(outIsFile.out, "没有文件操作权限，请到系统设置开通，并重新启动程序\n");
}

TEST_F(Cli, ConsoleThatCannotBeWrittenFails) {
  QProcess process;
  QProcessEnvironment env;
  env.insert("HOME", home.path());
  process.setProcessEnvironment(env);
  process.setStandardOutputFile("/dev/full");
  process.start(QM_CLI_PATH, {"--class", "R", "--out", home.path() + "/out"});
  ASSERT_TRUE(process.waitForStarted());
  process.write("{}");
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 1);
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
  const QString first = write("first.json", "{}");
  const struct {
    const char* what;
    QStringList args;
  } rows[] = {
      {"no class", {}},
      {"unknown option", {"--class", "R", "--colour"}},
      {"bad style", {"--class", "R", "--style", "java"}},
      {"a missing second file", {"--class", "R", first, "/nonexistent/b.json", first}},
      {"standard input twice", {"--class", "R", "-", first, "-"}},
      {"a folder among the samples", {"--class", "R", first, "/tmp"}},
      {"empty out folder", {"--class", "R", "--out", ""}},
      {"missing file", {"--class", "R", "/nonexistent/in.json"}},
      {"folder as file", {"--class", "R", "/tmp"}},
      {"unreadable file", {"--class", "R", "/proc/self/mem"}},
  };
  for (const auto& row : rows) {
    Result r = cli(row.args);
    EXPECT_EQ(r.exitCode, 2) << row.what;
    EXPECT_EQ(r.out, "") << row.what;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << row.what << ": " << r.err;
  }
  EXPECT_FALSE(QFile::exists(downloads()));
}

// One line per unusable name on standard error; the exit status and the
// console lines are those of any complete run.
TEST_F(Cli, WarningsAndValidNames) {
  const QString out = home.path() + "/out";
  const QString input = write("in.json", R"({"description": "d", "a-b": {}})");
  Result plain = cli({"--class", "root", "--out", out, input});
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.err,
            "warning: Root.description: clashes with NSObject's description\n"
            "warning: Root.a-b: \"-\" cannot stand in an identifier\n"
            "warning: A-B (from \"a-b\"): \"-\" cannot stand in an identifier\n");
  EXPECT_EQ(plain.out, "开始解析json字符串\n导出" + url(out, "Root.h") + "\n导出" + url(out, "Root.m") + "\n导出" +
                           url(out, "A-B.h") + "\n导出" + url(out, "A-B.m") + "\n转换完成!\n");

  const QString validOut = home.path() + "/valid";
  Result valid = cli({"--class", "root", "--valid-names", "--style", "swift", "--out", validOut, input});
  EXPECT_EQ(valid.exitCode, 0) << valid.err;
  EXPECT_EQ(valid.err, "");
  EXPECT_EQ(files(validOut), QStringList({"AB.swift", "Root.swift"}));
  QFile root(validOut + "/Root.swift");
  ASSERT_TRUE(root.open(QIODevice::ReadOnly));
  const std::string text = root.readAll().toStdString();
  EXPECT_THAT(text, HasSubstr("    var description_ : String?\n    var aB : AB?\n"));
  EXPECT_THAT(text, HasSubstr("        mapper.specify(property: &description_, name: \"description\")\n"
                              "        mapper.specify(property: &aB, name: \"a-b\")\n"));
}

TEST_F(Cli, HelpAndVersion) {
  Result help = cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out, HasSubstr("--class"));
  // Every style, from the table of styles.
  EXPECT_THAT(help.out, HasSubstr("Objective-C with MJExtension, Swift with HandyJSON or Swift with Codable."));
  EXPECT_THAT(help.out, HasSubstr("objc (default), swift or codable."));
  Result version = cli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "quillmorph-cli " QM_EXPECTED_VERSION "\n");
}

// Which settings file a run read, by the prefix each file gives: the
// user's by the XDG rules, the first found; the project's nearest the
// output folder; the project's over the user's.
TEST_F(Cli, SettingsFilesAreFoundByTheXdgRulesAndFromTheOutputFolder) {
  const QMap<QString, QByteArray> prefixes{
      {".config/quillmorph/settings.json", "H"}, {"cfg/quillmorph/settings.json", "C"},
      {"etc-xdg/quillmorph/settings.json", "S"}, {"proj/app/out/.quillmorph.json", "O"},
      {"proj/.quillmorph.json", "J"},            {".quillmorph.json", "M"},
  };
  const struct {
    const char* what;
    QStringList files;
    QStringList variables;  // NAME=VALUE, ~ the home; NAME alone: unset
    bool out;
    QString prefix;
  } rows[] = {
      {"no file", {}, {}, true, ""},
      {"the user's in XDG_CONFIG_HOME", {".config/quillmorph/settings.json"}, {}, true, "H"},
      {"XDG_CONFIG_HOME elsewhere", {".config/quillmorph/settings.json", "cfg/quillmorph/settings.json"},
       {"XDG_CONFIG_HOME=~/cfg"}, true, "C"},
      {"~/.config without XDG_CONFIG_HOME", {".config/quillmorph/settings.json", "cfg/quillmorph/settings.json"},
       {"XDG_CONFIG_HOME"}, true, "H"},
      {"~/.config for a relative XDG_CONFIG_HOME",
       {".config/quillmorph/settings.json", "cfg/quillmorph/settings.json"}, {"XDG_CONFIG_HOME=cfg"}, true, "H"},
      {"XDG_CONFIG_DIRS when the user has none", {"etc-xdg/quillmorph/settings.json"}, {}, true, "S"},
      {"the user's, not XDG_CONFIG_DIRS too", {".config/quillmorph/settings.json", "etc-xdg/quillmorph/settings.json"},
       {}, true, "H"},
      {"the project's in the output folder", {"proj/app/out/.quillmorph.json"}, {}, true, "O"},
      {"the project's in a parent", {"proj/.quillmorph.json"}, {}, true, "J"},
      {"the nearest project's", {"proj/app/out/.quillmorph.json", "proj/.quillmorph.json", ".quillmorph.json"}, {},
       true, "O"},
      {"the project's over the user's", {".config/quillmorph/settings.json", "proj/.quillmorph.json"}, {}, true, "J"},
      {"from the Downloads folder without --out", {"proj/.quillmorph.json", ".quillmorph.json"}, {}, false, "M"},
  };
  const QString input = write("in.json", "{\"a\": {}}");
  const QProcessEnvironment plain = env;
  for (const auto& row : rows) {
    for (const QString& file : row.files) write(file, "{\"prefix\": \"" + prefixes[file] + "\"}");
    for (const QString& variable : row.variables) {
      const qsizetype equals = variable.indexOf('=');
      if (equals < 0) env.remove(variable);
      else env.insert(variable.left(equals), QString(variable.mid(equals + 1)).replace("~", home.path()));
    }
    const QString out = home.path() + "/proj/app/out";
    QStringList args{"--class", "r", input};
    if (row.out) args << "--out" << out;
    Result r = cli(args);
    EXPECT_EQ(r.exitCode, 0) << row.what << ": " << r.err;
    EXPECT_EQ(files(row.out ? out : downloads()).filter(QRegularExpression("\\.h$")),
              QStringList({row.prefix + "A.h", row.prefix + "R.h"}))
        << row.what;
    env = plain;
    for (const QString& file : prefixes.keys()) QFile::remove(home.path() + "/" + file);
    QDir(out).removeRecursively();
  }
}

// The flag, then the project, then the user; =false turns a flag off, an
// empty list or text takes one back, and --no-config reads no file.
TEST_F(Cli, FlagsWinOverTheProjectAndTheProjectOverTheUser) {
  write(".config/quillmorph/settings.json", R"({"style": "codable", "prefix": "U", "author": "Ann", "public": true,
    "conformances": ["Hashable"]})");
  const QString input = write("in.json", "{\"a\": 1}");
  const QString out = home.path() + "/proj/out";
  const auto run = [&](const QStringList& flags) -> std::map<std::string, std::string> {
    QDir(out).removeRecursively();
    Result r = cli(QStringList{"--class", "r", "--out", out, input} + flags);
    EXPECT_EQ(r.exitCode, 0) << flags.join(' ').toStdString() << ": " << r.err;
    return contents(out);
  };
  const std::string ann = "// Created by Ann on ";
  const std::string user = "public struct UR: Codable, Hashable {\n    public var a: Int?\n";
  EXPECT_THAT(run({})["UR.swift"], AllOf(HasSubstr(ann), HasSubstr(user)));

  write("proj/.quillmorph.json", R"({"prefix": "P", "public": false})");
  EXPECT_THAT(run({})["PR.swift"], AllOf(HasSubstr(ann), HasSubstr("\nstruct PR: Codable, Hashable {\n    var a: Int?\n")));
  auto flagged = run({"--prefix", "F", "--public", "--author", "", "--conformances", ""});
  EXPECT_THAT(flagged["FR.swift"], AllOf(Not(HasSubstr("Ann")), HasSubstr("public struct FR: Codable {\n")));
  EXPECT_THAT(run({"--style", "objc"}), ::testing::Contains(::testing::Key("PR.h")));

  QFile::remove(home.path() + "/proj/.quillmorph.json");
  EXPECT_THAT(run({"--public=false", "--conformances", "Sendable"})["UR.swift"],
              HasSubstr("\nstruct UR: Codable, Sendable {\n    var a: Int?\n"));
  EXPECT_EQ(files(out).size(), 1);
  // None of the files: the defaults, and what the flags give.
  EXPECT_EQ(run({"--no-config"}).size(), 2);
  EXPECT_THAT(run({"--no-config", "--style", "swift"})["R.swift"], HasSubstr("class R: NSObject, HandyJSON {"));
}

// A settings file that cannot be used is a usage error that names it, the
// line and why; nothing is written and no folder is made or emptied.
TEST_F(Cli, BrokenSettingsFilesStopBeforeAnyFolderIsTouched) {
  QDir().mkpath(downloads());
  write("Downloads/__ModelResult/Stale.h", "old");
  const QString user = home.path() + "/.config/quillmorph/settings.json";
  const QString project = home.path() + "/proj/.quillmorph.json";
  const struct {
    const char* what;
    QString file;
    QByteArray text;  // empty: a folder in the file's place
    std::string error;
  } rows[] = {
      {"the user's, cut short", user, "{\n  \"public\": true,\n",
       ": line 3, column 1: the text ends inside a value\n"},
      {"the user's, a wrong type", user, "{\n  \"style\": \"swift\",\n  \"let\": \"yes\"\n}\n",
       ": line 3, column 10: \"let\" must be true or false\n"},
      {"the project's, an unknown key", project, "{\"prefix\": \"P\", \"publik\": true}",
       ": line 1, column 17: unknown key \"publik\"; the keys are style, prefix, validNames, allElements, mergeClasses, "
       "idiomaticNames, specificTypes, maps, enums, required, nullability, author, let, public, conformances\n"},
      {"the project's, an unknown word", project, "{\"conformances\": [\"Hashible\"]}",
       ": line 1, column 19: \"conformances\" takes Equatable, Hashable, Sendable, Identifiable, not \"Hashible\"\n"},
      {"a folder in the project's place", project, "", ": it is a folder\n"},
  };
  const QString input = write("in.json", "{\"a\": {}}");
  for (const auto& row : rows) {
    if (row.text.isEmpty()) QDir().mkpath(row.file);
    else write(QDir(home.path()).relativeFilePath(row.file), row.text);
    const std::string named = "quillmorph-cli: " + std::string(row.text.isEmpty() ? "cannot read " : "") +
                              row.file.toStdString() + row.error;
    for (const QStringList& out : {QStringList(), QStringList{"--out", home.path() + "/proj/new/out"}}) {
      // Without --out the project's file is not on the way.
      if (out.isEmpty() && row.file == project) continue;
      Result r = cli(QStringList{"--class", "r", input} + out);
      EXPECT_EQ(r.exitCode, 2) << row.what;
      EXPECT_EQ(r.out, "") << row.what;
      EXPECT_EQ(r.err, named) << row.what;
      EXPECT_EQ(files(downloads()), QStringList({"Stale.h"})) << row.what;
      EXPECT_FALSE(QFileInfo::exists(home.path() + "/proj/new")) << row.what;
    }
    // --no-config reads neither file.
    Result r = cli({"--class", "r", "--no-config", "--out", home.path() + "/proj/new/out", input});
    EXPECT_EQ(r.exitCode, 0) << row.what << ": " << r.err;
    EXPECT_EQ(files(home.path() + "/proj/new/out"), QStringList({"A.h", "A.m", "R.h", "R.m"})) << row.what;
    QDir(home.path() + "/proj/new").removeRecursively();
    QFile::remove(row.file);
    QDir(row.file).removeRecursively();
  }
}

}  // namespace
