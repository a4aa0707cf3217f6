// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_support.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "window/file_preview.h"
#include "window/json_input.h"
#include "window/qt_text.h"

namespace qm::testing {

// Gives the window tests a private environment and the helpers to work and inspect the window.
// initTestCase() runs once and points HOME, XDG_CONFIG_HOME and PATH into the temporary folder
// before creating the session settings; init() then runs before each test function or data row and
// restores an empty Downloads folder, no log and a recording opener. The free functions reach
// elements through outlet(), which aborts the program when a name is not found, so they return
// references without a check.
void WindowTestCase::initTestCase() {
  QVERIFY(home.isValid());
  // Before anything looks up a path: the Downloads folder and the opener
  // are the test's own, never the user's.
  QVERIFY(QDir(home.path()).mkpath(QStringLiteral("bin")));
  qputenv("HOME", home.path().toUtf8());
  // Qt looks for user-dirs.dirs in this folder to find Downloads. With no such file it falls back
  // to Downloads under HOME, which is what folder() expects.
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("PATH", (home.path() + QStringLiteral("/bin")).toUtf8());
  // As the program makes it before its window.
  session.emplace();
}

void WindowTestCase::init() {
  // Also succeeds when the folder does not exist, as before the first test.
  QVERIFY(QDir(home.path() + QStringLiteral("/Downloads")).removeRecursively());
  // The result is ignored, because there is no log unless the test before had a folder shown.
  QFile::remove(openerLog());
  // PATH holds only this folder, so the shell is named by its full path.
  writeOpener("printf '%s\\n' \"$#\" \"$@\" >> '" + openerLog().toUtf8() + "'");
}

QString WindowTestCase::exportLine(const QString& name) const {
  // The console shows a file URL, fully encoded: the blank in "window test-" becomes %20, as does
  // one at the start of a file name.
  return QStringLiteral("导出") + QUrl::fromLocalFile(folder() + u'/' + name).toString(QUrl::FullyEncoded);
}

void WindowTestCase::writeOpener(const QByteArray& body) const {
  QFile opener(home.path() + QStringLiteral("/bin/xdg-open"));
  // WriteOnly truncates, so a new body replaces the earlier script. A failing QVERIFY here leaves
  // only this function; the caller goes on.
  QVERIFY(opener.open(QIODevice::WriteOnly));
  opener.write("#!/bin/sh\n" + body + '\n');
  // Closed before anyone runs it, since Linux refuses to execute a file that is still open for
  // writing.
  opener.close();
  QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QPlainTextEdit& console(ViewController& window) { return outlet<QPlainTextEdit>(window, "msgTextView"); }

JsonInput& jsonInput(ViewController& window) { return outlet<JsonInput>(window, "jsonInput"); }

FilePreview& filePreview(ViewController& window) { return outlet<FilePreview>(window, "filePreview"); }

QString asLines(const QStringList& lines) {
  QString text;
  // The last line gets its "\n" too, and an empty list gives an empty text.
  for (const QString& line : lines) text += line + u'\n';
  return text;
}

void clickStart(ViewController& window) {
  QTest::mouseClick(&outlet<QPushButton>(window, "startButton"), Qt::LeftButton);
}

QByteArray heldJson(ViewController& window) {
  const std::string_view bytes = jsonInput(window).bytes();
  // Copies the bytes, since the view does not own them, and passes the size so that a zero byte
  // would not end the text.
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void fillInputs(ViewController& window, const QString& className, const QString& prefix, const QString& json,
                bool swift) {
  outlet<QLineEdit>(window, "tfClassName").setText(className);
  outlet<QLineEdit>(window, "tfPrefix").setText(prefix);
  jsonInput(window).setText(json);
  // False leaves the style as it is and does not go back to Objective-C, so a test may choose
  // another style beforehand.
  if (swift) outlet<QAction>(window, "style-swift").trigger();
}

QStringList previewNames(ViewController& window) {
  QStringList names;
  for (const CollectedFile& file : filePreview(window).files()) names << fromUtf8(file.name);
  return names;
}

QString boxName(const ConversionOption& option) { return fromUtf8(option.name) + QStringLiteral("Box"); }

std::vector<OptionBoxName> optionBoxNames() {
  std::vector<OptionBoxName> boxes;
  for (const ConversionOption& option : conversionOptions()) {
    const QString flag = QStringLiteral("--") + fromUtf8(option.flag);
    switch (option.kind) {
      case OptionKind::Flag:
        boxes.push_back({boxName(option), {flag}});
        break;
      case OptionKind::Choices:
        // One box per word: name "n", flag "f" and word "w" give the box "nwBox" and the arguments
        // "--f" and "w".
        for (const OptionChoice& choice : option.choices)
          boxes.push_back({fromUtf8(option.name) + fromUtf8(choice.word) + QStringLiteral("Box"), {flag, fromUtf8(choice.word)}});
        break;
      // An option that takes text has no check box, so it is left out.
      case OptionKind::Text:
        break;
    }
  }
  return boxes;
}

void checkOptions(ViewController& window, const QStringList& checked) {
  for (const OptionBoxName& box : optionBoxNames())
    outlet<QCheckBox>(window, qPrintable(box.name)).setChecked(checked.contains(box.name));
}

QStringList allOptions() {
  QStringList names;
  for (const OptionBoxName& box : optionBoxNames()) names << box.name;
  return names;
}

QStringList entriesOf(const QString& folder) {
  // Hidden entries count, so a stray dot file shows up. A folder that does not exist gives an
  // empty list, the same as an empty one.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  // A missing file reads as empty; where the difference matters, test for the file itself.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder + u'/' + name;
  QFile file(path);
  // QVERIFY cannot be used in a function that returns a value, so a failed or short write ends the
  // program.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
  return path;
}

void putOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QByteArray oneLongLine(int bytes) {
  QByteArray text = "{\"items\": [";
  // The length is checked before each number, so the result may run over: for 20 bytes the text
  // grows from 11 to 12, 15, 18 and 21, and the closing "]}" makes 23.
  for (int i = 0; text.size() < bytes; ++i) text += (i ? ", " : "") + QByteArray::number(i);
  return text + "]}";
}

}  // namespace qm::testing
