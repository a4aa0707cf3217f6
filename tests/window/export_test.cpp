// SPDX-License-Identifier: GPL-3.0-or-later
// Export into a folder of the user's: made when missing, never emptied, the
// files already there kept; the same files and lines as quillmorph-cli --out.
#include "tests/window/window_support.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QtTest>
#include <map>

#include "window/qt_text.h"

using namespace qm::testing;
using qm::ViewController;

// Exports from the window into folders below the test's home, then checks the files on disk, the
// console's lines, the note under it and the folder the dialog opens in. One table sets files
// already present against files expected to be written. The other sends the same inputs through
// exportTo and through the command line program and compares both results. The table-driven tests
// remove their target folder before use, so nothing left in it can pass for a result.
class ExportTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void exportKeepsExistingFiles_data();
  void exportKeepsExistingFiles();
  void exportWritesWhatTheCommandLineWrites_data();
  void exportWritesWhatTheCommandLineWrites();
  void exportDialogOffersTheLastFolder();
};

void ExportTest::exportKeepsExistingFiles_data() {
  QTest::addColumn<bool>("folderExists");
  QTest::addColumn<QStringList>("before");  // files there before, each holding "old"
  QTest::addColumn<QStringList>("written");

  // The test's input is an object for class "repo" with a nested "owner" object, so a run makes
  // two classes with a .h and a .m each. The order matters: the expected console lines are built
  // from it.
  const QStringList all{"Repo.h", "Repo.m", "Owner.h", "Owner.m"};
  QTest::newRow("missing folder, made with its parents") << false << QStringList{} << all;
  QTest::newRow("empty folder") << true << QStringList{} << all;
  QTest::newRow("other files stay") << true << QStringList{"Notes.txt", "Repo.swift"} << all;
  // Keeping is decided file by file: Owner.m is still written although its header is kept.
  QTest::newRow("a file of the run's is kept")
      << true << QStringList{"Owner.h"} << QStringList{"Repo.h", "Repo.m", "Owner.m"};
  QTest::newRow("every file is kept") << true << all << QStringList{};
}

void ExportTest::exportKeepsExistingFiles() {
  QFETCH(bool, folderExists);
  QFETCH(QStringList, before);
  QFETCH(QStringList, written);
  // The path has blanks in it, which the console is expected to show percent-encoded, as the
  // FullyEncoded URL below does.
  const QString chosen = home.path() + QStringLiteral("/Xcode project/Models ") + QTest::currentDataTag();
  // Removing a folder that does not exist counts as success, so this also holds when there is
  // nothing to remove.
  QVERIFY(QDir(chosen).removeRecursively());
  if (folderExists) QVERIFY(QDir().mkpath(chosen));
  for (const QString& name : before) writeFile(chosen, name, "old");
  ViewController window;
  // The expected text starts at kStart, so this older message must be gone once the export has
  // run.
  window.appendMessage("上一次运行的消息");
  fillInputs(window, "repo", "", "{\"id\": 1, \"owner\": {\"login\": \"x\"}}", false);

  window.exportTo(chosen);

  QStringList lines{kStart};
  for (const QString& name : written)
    lines << QStringLiteral("导出") + QUrl::fromLocalFile(chosen + u'/' + name).toString(QUrl::FullyEncoded);
  lines << kDone;
  QCOMPARE(console(window).toPlainText(), asLines(lines));
  QStringList present = before + written;
  present.removeDuplicates();
  // The order of creation says nothing here: the entries are compared as a sorted list.
  present.sort();
  QCOMPARE(entriesOf(chosen), present);
  for (const QString& name : before) QCOMPARE(contentsOf(chosen + u'/' + name), QByteArray("old"));
  // The files there before hold "old", so a leading "//" tells a generated file from a kept one.
  for (const QString& name : written) QVERIFY(contentsOf(chosen + u'/' + name).startsWith("//"));
  // The kept files are named under the console; the folder is not shown,
  // and the Downloads folder is not touched.
  QLabel& note = outlet<QLabel>(window, "consoleNote");
  QStringList kept;
  // Only files the run would have written itself count as kept. Notes.txt and Repo.swift clash
  // with nothing an Objective-C run makes, so that row expects no note.
  for (const QString& name : before)
    if (!name.endsWith(".txt") && !name.endsWith(".swift")) kept << name;
  // The window is never shown here, so isVisible would be false in any case; isVisibleTo asks
  // whether the label would show along with its window.
  QCOMPARE(note.isVisibleTo(&window), !kept.isEmpty());
  for (const QString& name : kept) QVERIFY2(note.text().contains(name), qPrintable(note.text()));
  QVERIFY(!QFile::exists(openerLog()));
  QVERIFY(!QFileInfo::exists(folder()));
}

void ExportTest::exportWritesWhatTheCommandLineWrites_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("style");
  QTest::addColumn<QStringList>("options");

  QTest::newRow("nested, objc") << kNested << "repo" << "" << "objc" << QStringList{};
  // Both front ends are given the class name with its leading blank, so they also have to agree on
  // how they treat it.
  QTest::newRow("nested, swift, prefix") << kNested << " repo" << "QM" << "swift" << QStringList{};
  QTest::newRow("unusable names, objc") << kHostile << "data" << "" << "objc" << QStringList{};
  QTest::newRow("unusable names, swift, all options") << kHostile << "data" << "X" << "swift" << allOptions();
  QTest::newRow("not an object") << QByteArray("[1]") << "Root" << "" << "objc" << QStringList{};
}

// Every front end makes the same files and lines of the same inputs: the
// window's export and quillmorph-cli --out into the same folder.
void ExportTest::exportWritesWhatTheCommandLineWrites() {
  QFETCH(QByteArray, json);
  QFETCH(QString, className);
  QFETCH(QString, prefix);
  QFETCH(QString, style);
  QFETCH(QStringList, options);
  // The command line's words for each of the window's options.
  std::map<QString, QStringList> flags;
  for (const OptionBoxName& box : optionBoxNames()) flags[box.name] = box.arguments;
  // Both runs use the same folder because its path appears in the lines that are compared.
  const QString out = home.path() + QStringLiteral("/out folder");
  const QString input = writeFile(home.path(), QStringLiteral("input.json"), json);

  QVERIFY(QDir(out).removeRecursively());
  ViewController window;
  fillInputs(window, className, prefix, QString::fromUtf8(json), false);
  outlet<QAction>(window, qPrintable("style-" + style)).trigger();
  checkOptions(window, options);
  window.exportTo(out);
  // Lines and files are read into memory now, as the folder is removed before the command line
  // program runs.
  const QString windowLines = console(window).toPlainText();
  std::map<QString, QByteArray> windowFiles;
  for (const QString& name : entriesOf(out)) windowFiles[name] = contentsOf(out + u'/' + name);

  // Files that are present are kept rather than rewritten, so without this the second run would
  // leave the window's files and the comparison would test nothing.
  QVERIFY(QDir(out).removeRecursively());
  // The window's inputs alone: no settings file of the machine's.
  QStringList arguments{"--no-config", "--class", className, "--prefix", prefix, "--style", style, "--out", out};
  for (const QString& option : options) {
    // Checked first because at() throws for a missing key, which would hide the name of the option
    // concerned.
    QVERIFY2(flags.count(option), qPrintable("no flag known for " + option));
    arguments << flags.at(option);
  }
  arguments << input;
  QProcess cli;
  cli.start(QStringLiteral(QM_CLI_PATH), arguments);
  QVERIFY(cli.waitForFinished(30000));
  const QString cliLines = QString::fromUtf8(cli.readAllStandardOutput());
  std::map<QString, QByteArray> cliFiles;
  for (const QString& name : entriesOf(out)) cliFiles[name] = contentsOf(out + u'/' + name);

  QCOMPARE(windowLines, cliLines);
  QVERIFY(windowFiles == cliFiles);
  // Two empty maps are equal as well. This makes sure that files were written in every row but the
  // one whose top level is an array.
  QCOMPARE(windowFiles.empty(), json == "[1]");
}

// The dialog opens in the folder chosen last, while the window lives, and
// Qt's own memory of its dialogs stays out of the user's settings.
void ExportTest::exportDialogOffersTheLastFolder() {
  const QString chosen = home.path() + QStringLiteral("/chosen");
  QVERIFY(QDir().mkpath(chosen));
  // Emptied first, so that whatever the last line of this test finds there was written by the
  // windows below.
  QDir(home.path() + QStringLiteral("/.config")).removeRecursively();
  {
    // The block ends this window's life before the second one is made, which shows that the folder
    // is remembered by the window alone.
    ViewController window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fillInputs(window, "Root", "", "{}", false);

    QTest::mouseClick(&outlet<QPushButton>(window, "exportButton"), Qt::LeftButton);
    QFileDialog* dialog = window.findChild<QFileDialog*>(QStringLiteral("exportDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    // Canonical paths are compared because a temporary home may be reached through a symbolic
    // link.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
    dialog->setDirectory(chosen);
    // Stands in for the user's confirmation: the signal carries the chosen folder, and the export
    // is expected to follow from it.
    emit dialog->fileSelected(chosen);
    dialog->close();
    // The dialog may go only after further events. Waiting for that keeps the next search from
    // finding the old one.
    QTRY_VERIFY(!window.findChild<QFileDialog*>(QStringLiteral("exportDialog")));
    QCOMPARE(entriesOf(chosen), (QStringList{"Root.h", "Root.m"}));

    outlet<QAction>(window, "actionExport").trigger();
    dialog = window.findChild<QFileDialog*>(QStringLiteral("exportDialog"));
    QVERIFY(dialog);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(chosen).canonicalPath());
    dialog->reject();
    QTRY_VERIFY(!window.findChild<QFileDialog*>(QStringLiteral("exportDialog")));
  }
  // A new window starts from the home folder again.
  ViewController window;
  outlet<QAction>(window, "actionExport").trigger();
  QFileDialog* dialog = window.findChild<QFileDialog*>(QStringLiteral("exportDialog"));
  QVERIFY(dialog);
  QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
  dialog->reject();
  QTRY_VERIFY(!window.findChild<QFileDialog*>(QStringLiteral("exportDialog")));
  QCOMPARE(entriesOf(home.path() + QStringLiteral("/.config")), QStringList{});
}

QTEST_MAIN(ExportTest)
#include "export_test.moc"
