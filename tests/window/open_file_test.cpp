// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a JSON file: through the dialog, the menu and Ctrl+O, or dropped
// onto the window; its bytes become the text, or the text stays and a line
// under it says why.
#include "tests/window/window_support.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "window/json_editor.h"
#include "window/json_input.h"

using namespace qm::testing;
using qm::ViewController;

namespace {

// Opens files by path, through the dialog and by drag and drop, and compares the held bytes and
// the message under the text with what each file should give. The tests that read a bad file set a
// known text first, so that a refusal shows as that text unchanged. The values here pick the
// trigger in the dialog test, whose three ways must all end at the same dialog.
enum class OpenWay { Shortcut, Button, MenuEntry };

}  // namespace

class OpenFileTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void openFile_data();
  void openFile();
  void openThroughTheDialog_data();
  void openThroughTheDialog();
  void dropFile_data();
  void dropFile();
};

// An empty message marks a row that opens, and only then is held compared. The empty file
// therefore expects an empty text, while the rows with a message expect the old text although
// their held is empty too.
void OpenFileTest::openFile_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<QByteArray>("held");  // empty: the old text stays
  QTest::addColumn<QString>("message");

  QTest::newRow("the file's bytes") << QByteArray("{\"a\": 1}\n") << QByteArray("{\"a\": 1}\n") << "";
  // The three bytes EF BB BF go: 11 bytes in the file, 8 in the text.
  QTest::newRow("leading byte-order mark dropped")
      << QByteArray("\xEF\xBB\xBF{\"a\": 1}") << QByteArray("{\"a\": 1}") << "";
  QTest::newRow("a byte-order mark inside is kept")
      << QByteArray("{\"a\": \"\xEF\xBB\xBF\"}") << QByteArray("{\"a\": \"\xEF\xBB\xBF\"}") << "";
  // Line ends and special spaces must come through byte for byte, with no change to LF or to a
  // plain space.
  QTest::newRow("CR LF, no-break space and line separator kept")
      << QByteArray("{\r\n\"a\xC2\xA0\xE2\x80\xA8\": 1\r\n}") << QByteArray("{\r\n\"a\xC2\xA0\xE2\x80\xA8\": 1\r\n}")
      << "";
  QTest::newRow("an empty file") << QByteArray() << QByteArray() << "";
  const QString notUtf8 = QStringLiteral("不是 UTF-8 文本");
  // E9 opens a three-byte sequence in UTF-8, but a quotation mark follows where a continuation
  // byte must stand.
  QTest::newRow("Latin-1, not UTF-8") << QByteArray("{\"caf\xE9\": 1}") << QByteArray() << notUtf8;
  // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 does not allow.
  QTest::newRow("an encoded surrogate, not UTF-8")
      << QByteArray("{\"a\": \"\xED\xA0\x80\"}") << QByteArray() << notUtf8;
  // C0 AF spells "/" in two bytes, where UTF-8 accepts only the shortest form, the single byte 2F.
  QTest::newRow("an overlong form, not UTF-8") << QByteArray("{\"\xC0\xAF\": 1}") << QByteArray() << notUtf8;
  // E4 B8 are the first two bytes of a three-byte character, and the file ends before the third.
  QTest::newRow("cut off inside a character") << QByteArray("{\"\xE4\xB8") << QByteArray() << notUtf8;
}

void OpenFileTest::openFile() {
  QFETCH(QByteArray, contents);
  QFETCH(QByteArray, held);
  QFETCH(QString, message);
  ViewController window;
  jsonInput(window).setText(QString::fromUtf8(kOldJson));
  // The space in the name matters for the message, which must show the path as it is, not
  // percent-encoded.
  const QString path = writeFile(home.path(), QStringLiteral("sample file.json"), contents);

  window.openFile(path);

  QCOMPARE(heldJson(window), message.isEmpty() ? held : kOldJson);
  const QString shown = outlet<QLabel>(window, "jsonMessage").text();
  if (message.isEmpty()) {
    QCOMPARE(shown, QString());
  } else {
    QVERIFY2(shown.contains(message) && shown.contains(path), qPrintable(shown));
  }
}

void OpenFileTest::openThroughTheDialog_data() {
  QTest::addColumn<int>("way");
  // The enum travels as an int, a type QFETCH already knows, and is cast back in the switch.
  QTest::newRow("Ctrl+O") << int(OpenWay::Shortcut);
  QTest::newRow("the open button") << int(OpenWay::Button);
  QTest::newRow("the File menu's entry") << int(OpenWay::MenuEntry);
}

void OpenFileTest::openThroughTheDialog() {
  QFETCH(int, way);
  const QString path = writeFile(home.path(), QStringLiteral("dialog.json"), "{\"picked\": true}");
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(QString::fromUtf8(kOldJson));

  switch (OpenWay(way)) {
    case OpenWay::Shortcut:
      // The key goes to the editor itself, so the shortcut has to work while the caret is in the
      // text.
      QTest::keyClick(&outlet<qm::JsonEditor>(window, "jsonEditor"), Qt::Key_O, Qt::ControlModifier);
      break;
    case OpenWay::Button:
      QTest::mouseClick(&outlet<QPushButton>(window, "openButton"), Qt::LeftButton);
      break;
    case OpenWay::MenuEntry: {
      QMenu& file = outlet<QMenu>(window, "menuFile");
      // File must be the first menu in the bar; value(0) gives null for an empty bar, so the
      // comparison fails instead of reading out of range.
      QCOMPARE(window.menuBar()->actions().value(0), file.menuAction());
      QVERIFY(file.actions().contains(&outlet<QAction>(window, "actionOpen")));
      outlet<QAction>(window, "actionOpen").trigger();
      break;
    }
  }

  // A dialog for existing files, JSON and JSON Lines files first; what it
  // reports chosen is opened.
  auto& dialog = outlet<QFileDialog>(window, "openDialog");
  // Reached only if the trigger returns while the dialog is open; a dialog that blocked in its own
  // event loop would hold the test up before this line.
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFiles);
  QCOMPARE(dialog.nameFilters().value(0), QStringLiteral("JSON 文件 (*.json *.jsonl *.ndjson)"));
  // Stands in for the user's choice by emitting the dialog's signal. The text is compared straight
  // after, so the file has to be read within the emit.
  emit dialog.filesSelected({path});
  QCOMPARE(heldJson(window), QByteArray("{\"picked\": true}"));
}

void OpenFileTest::dropFile_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("large");  // the window holds a large text when the file is dropped
  QTest::newRow("onto the editor") << "jsonEditor" << false;
  QTest::newRow("onto the large-text view") << "largeTextView" << true;
  QTest::newRow("onto the console") << "msgTextView" << false;
  QTest::newRow("onto the window elsewhere") << "" << false;
}

void OpenFileTest::dropFile() {
  QFETCH(QString, target);
  QFETCH(bool, large);
  // One file that opens, with a byte-order mark that a drop must strip as well, and one that is
  // refused.
  const QString path = writeFile(home.path(), QStringLiteral("dropped.json"), "\xEF\xBB\xBF{\"dropped\": 1}");
  const QString latin1 = writeFile(home.path(), QStringLiteral("latin1.json"), "{\"caf\xE9\": 1}");
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QByteArray before = large ? oneLongLine(100 * 1024) : kOldJson;
  jsonInput(window).setText(before);
  // Makes sure the row is set up as meant: 100 * 1024 must count as large text, and the old JSON
  // must not.
  QCOMPARE(jsonInput(window).holdsLargeText(), large);
  QWidget* onto = &window;
  if (!target.isEmpty()) {
    // A scroll area gets its drag and drop events through its viewport, so the drop is sent there
    // and not to the area itself.
    auto* area = outlet<QAbstractScrollArea>(window, qPrintable(target)).viewport();
    onto = area;
  }

  // The refused file goes first and alone, while the old text is still there to be kept.
  dropOnto(*onto, {latin1});
  QCOMPARE(heldJson(window), before);
  QVERIFY(outlet<QLabel>(window, "jsonMessage").text().contains(QStringLiteral("不是 UTF-8")));

  // Of several files, each that can be read is opened, and the first is
  // shown; the one that cannot is named.
  dropOnto(*onto, {path, latin1});
  QCOMPARE(heldJson(window), QByteArray("{\"dropped\": 1}"));
  // In the large-text row, the small file also has to take the window out of its large-text state.
  QVERIFY(!jsonInput(window).holdsLargeText());
  // The closing quotation mark ties the reason to the file's name, so a message that gave the
  // reason alone, or for the other file, would fail.
  QVERIFY(outlet<QLabel>(window, "jsonMessage").text().contains(QStringLiteral("latin1.json”不是 UTF-8")));
}

QTEST_MAIN(OpenFileTest)
#include "open_file_test.moc"
