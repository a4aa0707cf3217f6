// SPDX-License-Identifier: GPL-3.0-or-later
// The window's choices in a settings file: exported as the file the command
// line reads, imported into every control, and kept between windows only
// while 记住这些选项 is on.
#include "tests/window/window_support.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>
#include <QtTest>
#include <map>

#include "run/saved_choices.h"
#include "window/qt_text.h"

using namespace qm::testing;
using qm::ViewController;

// Drives ViewController windows through their named controls and actions, then compares the
// controls, the note and the bytes of the settings files. Choices go out through exportChoices or
// the remembered file and come back through importChoices or a new window's construction. The
// tests work in one home folder, so a remembered file left there would be met by the next window
// built; tests that make one therefore end with it gone.
class ChoicesTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void exportWritesTheFileTheCommandLineReads();
  void importSetsEveryControl();
  void brokenFileChangesNothing_data();
  void brokenFileChangesNothing();
  void choicesAreKeptOnlyWhileAsked();
  void brokenRememberedFileIsNamed();
  void dialogsOfferTheProjectsFile();

 private:
  // Where a window looks for remembered choices when it is built, so a test that wants a file
  // found must write it before constructing the ViewController.
  QString rememberedFile() const { return home.path() + QStringLiteral("/.config/quillmorph/window.json"); }
  static QCheckBox& box(ViewController& window, const char* name) { return outlet<QCheckBox>(window, name); }
  static QLineEdit& field(ViewController& window, const char* name) { return outlet<QLineEdit>(window, name); }
  // Needs a checked action in the group, since checkedAction() gives null when there is none.
  static QString styleShown(ViewController& window) {
    return window.findChild<QActionGroup*>(QStringLiteral("styleGroup"))->checkedAction()->objectName();
  }
  // A hidden label counts as no note, whatever text it still holds. isVisibleTo() asks whether the
  // label would show if the window did, so this works for windows that are never shown.
  static QString note(ViewController& window) {
    QLabel& label = outlet<QLabel>(window, "consoleNote");
    return label.isVisibleTo(&window) ? label.text() : QString();
  }
};

// Chosen in the window, exported into a project's folder, the file gives
// the command line the window's choices: both write the same files from
// the same text, the command line given only the class name.
void ChoicesTest::exportWritesTheFileTheCommandLineReads() {
  // Points the system-wide settings folders into the test's home, so that the machine's own cannot
  // change the result. The command line started below inherits this environment.
  qputenv("XDG_CONFIG_DIRS", (home.path() + QStringLiteral("/etc-xdg")).toUtf8());
  const QString project = home.path() + QStringLiteral("/app");
  // Starts from an empty folder, as the lists of entries are compared whole further down.
  // removeRecursively() also succeeds when the folder does not exist.
  QVERIFY(QDir(project).removeRecursively() && QDir().mkpath(project));
  ViewController window;
  fillInputs(window, "repo", "XY", QString::fromUtf8(kNested), false);
  outlet<QAction>(window, "style-codable").trigger();
  box(window, "letBox").setChecked(true);
  box(window, "publicBox").setChecked(true);
  box(window, "conformancesHashableBox").setChecked(true);
  field(window, "authorField").setText("Ann");

  window.exportChoices(project + QStringLiteral("/.quillmorph.json"));
  // What the style implies (valid names, every element) is the style's,
  // not a choice of the user's.
  QCOMPARE(contentsOf(project + QStringLiteral("/.quillmorph.json")),
           QByteArray("{\n  \"style\": \"codable\",\n  \"prefix\": \"XY\",\n  \"validNames\": false,\n"
                      "  \"allElements\": false,\n  \"mergeClasses\": false,\n  \"idiomaticNames\": false,\n"
                      "  \"specificTypes\": false,\n  \"maps\": false,\n  \"enums\": false,\n  \"required\": false,\n"
                      "  \"nullability\": false,\n  \"author\": \"Ann\",\n  \"let\": true,\n  \"public\": true,\n"
                      "  \"conformances\": [\"Hashable\"]\n}\n"));
  QCOMPARE(note(window), QString());

  window.exportTo(project + QStringLiteral("/window"));
  // The input lies outside the project and no working directory is set, so --out is the one
  // argument that leads the command line to the project's .quillmorph.json.
  const QString input = writeFile(home.path(), QStringLiteral("input.json"), kNested);
  QProcess cli;
  cli.start(QStringLiteral(QM_CLI_PATH), {"--class", "repo", "--out", project + QStringLiteral("/cli"), input});
  // Also false when the program could not be started, so a wrong path fails here and not at the
  // exit code.
  QVERIFY(cli.waitForFinished(30000));
  QCOMPARE(cli.exitCode(), 0);
  const QStringList names = entriesOf(project + QStringLiteral("/window"));
  // The command line was given "repo" but no prefix, so the XY in its file names can have come
  // only from the exported file.
  QCOMPARE(names, (QStringList{"XYOwner.swift", "XYRepo.swift", "XYRepos.swift"}));
  QCOMPARE(entriesOf(project + QStringLiteral("/cli")), names);
  for (const QString& name : names) {
    const QByteArray text = contentsOf(project + QStringLiteral("/window/") + name);
    // Equal files alone would also pass if both sides ignored the choices, so the author and the
    // public keyword are looked for first.
    QVERIFY2(text.contains("// Created by Ann on ") && text.contains("public struct"), text.constData());
    QCOMPARE(contentsOf(project + QStringLiteral("/cli/") + name), text);
  }
}

// Every control is set as the file says, and what it leaves out to its
// default; what the style implies shows checked beside the choices.
void ChoicesTest::importSetsEveryControl() {
  ViewController window;
  fillInputs(window, "Root", "Old", "{}", true);
  // These choices, like the prefix and author, are absent from the file imported below. Setting
  // them first makes the return to defaults visible.
  box(window, "publicBox").setChecked(true);
  box(window, "mapsBox").setChecked(true);
  field(window, "authorField").setText("Bob");
  const QString file = writeFile(home.path(), QStringLiteral("choices.json"),
                                 R"({"style": "codable", "let": true, "conformances": ["Sendable"]})");

  window.importChoices(file);
  QCOMPARE(note(window), QString());
  QCOMPARE(styleShown(window), QStringLiteral("style-codable"));
  QCOMPARE(outlet<QToolButton>(window, "styleButton").text(), QStringLiteral("Swift (Codable)"));
  QCOMPARE(field(window, "tfPrefix").text(), QString());
  QCOMPARE(field(window, "authorField").text(), QString());
  QVERIFY(!box(window, "publicBox").isChecked());
  QVERIFY(!box(window, "mapsBox").isChecked());
  QVERIFY(box(window, "letBox").isChecked());
  QVERIFY(box(window, "conformancesSendableBox").isChecked());
  QVERIFY(!box(window, "conformancesHashableBox").isChecked());
  // Codable implies valid names, so the box is checked and locked although the file never mentions
  // it.
  QVERIFY(box(window, "validNamesBox").isChecked() && !box(window, "validNamesBox").isEnabled());
  // The class name is no choice of the file's.
  QCOMPARE(field(window, "tfClassName").text(), QStringLiteral("Root"));

  // Exported again, the same choices, every one given.
  window.exportChoices(home.path() + QStringLiteral("/again.json"));
  const QByteArray again = contentsOf(home.path() + QStringLiteral("/again.json"));
  const auto read = qm::readSavedChoices({again.constData(), static_cast<std::size_t>(again.size())});
  const auto original = qm::readSavedChoices(R"({"style": "codable", "let": true, "conformances": ["Sendable"]})");
  // The export lists every key and the original only three, so completed() has to fill in the
  // original before the two can be equal. std::get throws if either text was refused.
  QVERIFY(std::get<qm::SavedChoices>(read) == qm::completed(std::get<qm::SavedChoices>(original)));
}

// Qt Test calls this first and then runs brokenFileChangesNothing once for each row.
void ChoicesTest::brokenFileChangesNothing_data() {
  QTest::addColumn<QByteArray>("text");  // empty: a folder in the file's place
  QTest::addColumn<QString>("why");

  // Columns count from 1 and point at the offending character: the comma is the 13th, so the brace
  // after it is at 14.
  QTest::newRow("not JSON") << QByteArray("{\"let\": true,}") << QStringLiteral("第 1 行第 14 列：逗号后不能直接结束");
  QTest::newRow("a wrong type") << QByteArray("{\n  \"style\": \"swift\",\n  \"public\": \"yes\"\n}")
                                << QStringLiteral("第 3 行第 13 列：\"public\" 应为 true 或 false");
  QTest::newRow("an unknown style") << QByteArray("{\"style\": \"java\"}")
                                    << QStringLiteral("第 1 行第 11 列：\"style\" 应为 objc、swift 或 codable，不能是 \"java\"");
  // An empty reason selects the other message, the one for a file that cannot be read at all.
  QTest::newRow("a folder") << QByteArray() << QString();
}

void ChoicesTest::brokenFileChangesNothing() {
  QFETCH(QByteArray, text);
  QFETCH(QString, why);
  // The row's tag is part of the name, so a folder made for one row never stands in the way of
  // another row's file.
  const QString file = home.path() + QStringLiteral("/broken ") + QTest::currentDataTag() + QStringLiteral(".json");
  if (text.isEmpty()) QVERIFY(QDir().mkpath(file));
  else writeFile(home.path(), QFileInfo(file).fileName(), text);
  ViewController window;
  fillInputs(window, "Root", "Keep", "{}", true);
  box(window, "letBox").setChecked(true);

  window.importChoices(file);
  // The path is filled in before the reason is appended, so the reason's text never passes through
  // arg().
  QCOMPARE(note(window), why.isEmpty() ? QStringLiteral("无法读取选项文件“%1”").arg(file)
                                       : QStringLiteral("选项文件“%1”").arg(file) + why);
  // Swift, the prefix and let were all set before the import. They differ from a new window's
  // defaults, so a reset would show as clearly as a partial import.
  QCOMPARE(styleShown(window), QStringLiteral("style-swift"));
  QCOMPARE(field(window, "tfPrefix").text(), QStringLiteral("Keep"));
  QVERIFY(box(window, "letBox").isChecked());
}

// By default a window keeps nothing; while 记住这些选项 is on, every change
// is in the window's own file and the next window starts with it; turned
// off, the file goes.
void ChoicesTest::choicesAreKeptOnlyWhileAsked() {
  // The result is not checked, as there may be no file to remove.
  QFile::remove(rememberedFile());
  {
    // Each block ends its window before the next is built, so the next one can know only what is
    // on disk.
    ViewController window;
    QVERIFY(!outlet<QAction>(window, "actionRememberChoices").isChecked());
    fillInputs(window, "Root", "XY", "{}", true);
    box(window, "letBox").setChecked(true);
    QVERIFY(!QFileInfo::exists(rememberedFile()));
  }
  {
    ViewController window;
    QCOMPARE(field(window, "tfPrefix").text(), QString());
    QCOMPARE(styleShown(window), QStringLiteral("style-objc"));
    QVERIFY(!box(window, "letBox").isChecked());

    fillInputs(window, "Root", "XY", "{}", true);
    outlet<QAction>(window, "actionRememberChoices").trigger();
    QVERIFY(outlet<QAction>(window, "actionRememberChoices").isChecked());
    // Turning the option on writes the choices already made, without waiting for another change.
    QVERIFY(contentsOf(rememberedFile()).contains("\"prefix\": \"XY\""));
    field(window, "tfPrefix").setText("XZ");
    box(window, "publicBox").setChecked(true);
    field(window, "authorField").setText("Ann");
    outlet<QAction>(window, "style-codable").trigger();
    // Read while the window is still open, which shows that changes are saved as they are made and
    // not on closing.
    const QByteArray kept = contentsOf(rememberedFile());
    QVERIFY2(kept.contains("\"style\": \"codable\",\n  \"prefix\": \"XZ\",") && kept.contains("\"public\": true") &&
                 kept.contains("\"author\": \"Ann\""),
             kept.constData());
  }
  {
    ViewController window;
    QVERIFY(outlet<QAction>(window, "actionRememberChoices").isChecked());
    QCOMPARE(styleShown(window), QStringLiteral("style-codable"));
    QCOMPARE(field(window, "tfPrefix").text(), QStringLiteral("XZ"));
    QCOMPARE(field(window, "authorField").text(), QStringLiteral("Ann"));
    QVERIFY(box(window, "publicBox").isChecked());
    // The class name was "Root" in the window before, but it is not among the remembered choices.
    QCOMPARE(field(window, "tfClassName").text(), QString());
    QCOMPARE(note(window), QString());

    outlet<QAction>(window, "actionRememberChoices").trigger();
    QVERIFY(!QFileInfo::exists(rememberedFile()));
    // A change after turning the option off must not bring the file back.
    field(window, "tfPrefix").setText("AB");
    QVERIFY(!QFileInfo::exists(rememberedFile()));
  }
  ViewController window;
  QVERIFY(!outlet<QAction>(window, "actionRememberChoices").isChecked());
  QCOMPARE(field(window, "tfPrefix").text(), QString());
  QCOMPARE(styleShown(window), QStringLiteral("style-objc"));
  // Looks a level above the folder of window.json, so more than the file's absence is checked.
  QCOMPARE(entriesOf(home.path() + QStringLiteral("/.config")), QStringList{});
}

// A remembered file that cannot be used: named, the defaults, and nothing
// remembered until asked again, which writes the file anew.
void ChoicesTest::brokenRememberedFileIsNamed() {
  QVERIFY(QDir().mkpath(QFileInfo(rememberedFile()).path()));
  // Valid JSON with a number where text belongs. The 1 is the 12th character, which gives the
  // column in the note.
  writeFile(QFileInfo(rememberedFile()).path(), QStringLiteral("window.json"), "{\"prefix\": 1}");
  ViewController window;
  QCOMPARE(note(window), QStringLiteral("未恢复记住的选项：选项文件“%1”第 1 行第 12 列：\"prefix\" 应为双引号括起的文本")
                             .arg(rememberedFile()));
  QVERIFY(!outlet<QAction>(window, "actionRememberChoices").isChecked());
  QCOMPARE(field(window, "tfPrefix").text(), QString());
  field(window, "tfPrefix").setText("XY");
  // With remembering off, the edit above leaves the unusable file byte for byte as it was.
  QCOMPARE(contentsOf(rememberedFile()), QByteArray("{\"prefix\": 1}"));

  outlet<QAction>(window, "actionRememberChoices").trigger();
  QVERIFY(contentsOf(rememberedFile()).contains("\"prefix\": \"XY\""));
  // Leaves no remembered prefix for windows built later in this home.
  QVERIFY(QFile::remove(rememberedFile()));
}

// The export offers the name the command line looks for in a project, and
// both dialogs show hidden files and open where the last one was.
void ChoicesTest::dialogsOfferTheProjectsFile() {
  const QString project = home.path() + QStringLiteral("/project");
  QVERIFY(QDir().mkpath(project));
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  fillInputs(window, "Root", "QM", "{}", false);

  outlet<QAction>(window, "actionExportChoices").trigger();
  QFileDialog* dialog = window.findChild<QFileDialog*>(QStringLiteral("exportChoicesDialog"));
  QVERIFY(dialog);
  QTRY_VERIFY(dialog->isVisible());
  QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
  QVERIFY(dialog->filter().testFlag(QDir::Hidden));
  // Canonical paths are compared because a temporary folder may be reached through a symbolic
  // link.
  QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
  QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral(".quillmorph.json"));
  // Stands in for the user's choice of a file: the signal is emitted directly, so the dialog's own
  // widgets need not be operated.
  emit dialog->fileSelected(project + QStringLiteral("/.quillmorph.json"));
  dialog->close();
  // Closing must also delete the dialog, which happens only once events are processed, hence the
  // wait.
  QTRY_VERIFY(!window.findChild<QFileDialog*>(QStringLiteral("exportChoicesDialog")));
  QVERIFY(contentsOf(project + QStringLiteral("/.quillmorph.json")).contains("\"prefix\": \"QM\""));

  // Moves the prefix away from the exported QM, so that the last check can pass only through the
  // import.
  field(window, "tfPrefix").setText("Other");
  outlet<QAction>(window, "actionImportChoices").trigger();
  dialog = window.findChild<QFileDialog*>(QStringLiteral("importChoicesDialog"));
  QVERIFY(dialog);
  QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
  QVERIFY(dialog->filter().testFlag(QDir::Hidden));
  // The import dialog opens in the folder the export went to: the two share the last folder used.
  QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(project).canonicalPath());
  emit dialog->fileSelected(project + QStringLiteral("/.quillmorph.json"));
  dialog->close();
  QTRY_VERIFY(!window.findChild<QFileDialog*>(QStringLiteral("importChoicesDialog")));
  QCOMPARE(field(window, "tfPrefix").text(), QStringLiteral("QM"));
}

QTEST_MAIN(ChoicesTest)
#include "choices_test.moc"
