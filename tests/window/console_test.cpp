// SPDX-License-Identifier: GPL-3.0-or-later
// The window's console: the run's lines, each in white, kept whole; the view
// follows the newest line only while it shows the bottom.
#include "tests/window/window_support.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QWidget>
#include <QtTest>

#include "window/qt_text.h"

using namespace qm::testing;
using qm::ViewController;

namespace {

// Feeds messages to a ViewController, one by one or through a whole run, and reads the outcome
// from the QPlainTextEdit that console() returns: its text, its character formats and its scroll
// bar. The table-driven tests take their rows from the matching _data slot. The enum is one such
// column: it tells tailFollowing where to leave the scroll bar, and in one case the caret, before
// a further line arrives.
enum class Scroll { Bottom, Top, OneLineAboveBottom, TopWithCaretAtEnd };

}  // namespace

// QTest keeps column values by meta type, so addColumn<Scroll> and QFETCH need this declaration.
// It has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Scroll)

class ConsoleTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  // QTest pairs the slots by name: the one ending in _data fills the table, then its partner runs
  // once for each row.
  void consoleText_data();
  void consoleText();
  void earlierTextKeepsItsColour();
  void tailFollowing_data();
  void tailFollowing();
  void consoleKeepsItsLastLineAboveTheWarnings();
};

void ConsoleTest::consoleText_data() {
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("text");

  QTest::newRow("one line") << QStringList{"导出file:///a/B.h"} << QString("导出file:///a/B.h\n");
  QTest::newRow("empty message") << QStringList{""} << QString("\n");
  QTest::newRow("empty messages between lines") << QStringList{"a", "", "", "b"} << QString("a\n\n\nb\n");
  // The message's own last line end stays and the console adds another, so "a\nb\n" followed by
  // "c" leaves an empty line between b and c.
  QTest::newRow("message with line ends") << QStringList{"a\nb\n", "c"} << QString("a\nb\n\nc\n");
  QTest::newRow("blanks kept at both ends") << QStringList{"  x \t"} << QString("  x \t\n");
  // A limit on the number of blocks kept by the view would drop the lowest numbers first and fail
  // this row.
  QStringList many;
  for (int i = 0; i < 5000; ++i) many << QString::number(i);
  QTest::newRow("5,000 lines, all kept") << many << asLines(many);
}

void ConsoleTest::consoleText() {
  QFETCH(QStringList, messages);
  QFETCH(QString, text);
  ViewController window;
  for (const QString& message : messages) window.appendMessage(qm::toUtf8(message));

  QCOMPARE(console(window).toPlainText(), text);
  // Every character is white, and the colour is all the appended text
  // carries: font and the rest stay the view's.
  for (QTextBlock block = console(window).document()->begin(); block.isValid(); block = block.next()) {
    // An empty line has no fragments, so the loop body is skipped for it and only real characters
    // are checked.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      QCOMPARE(format.foreground().color(), QColor(Qt::white));
      // Comparing the whole key list, not just the colour, makes a font or background that slips
      // into the format fail.
      QCOMPARE(format.properties().keys(), QList<int>{QTextFormat::ForegroundBrush});
    }
  }
}

void ConsoleTest::earlierTextKeepsItsColour() {
  ViewController window;
  QTextDocument& document = *console(window).document();
  window.appendMessage("first");
  // Text of another colour already there stays as it is.
  QTextCharFormat red;
  red.setForeground(Qt::red);
  // A cursor built from a document starts at position 0, so the red text goes in front of "first"
  // within the same block.
  QTextCursor(&document).insertText("red ", red);
  for (int i = 0; i < 100; ++i) window.appendMessage("more");

  // "first" and the 100 "more" lines fill 101 blocks, and the line end after the last one opens an
  // empty block: 102.
  QCOMPARE(document.blockCount(), 102);
  const QTextBlock first = document.firstBlock();
  QCOMPARE(first.text(), QString("red first"));
  // A block is split into fragments where the format changes, so the iterator meets the red run
  // first and the white one next.
  auto it = first.begin();
  QCOMPARE(it.fragment().text(), QString("red "));
  QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::red));
  ++it;
  QCOMPARE(it.fragment().text(), QString("first"));
  QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::white));
}

void ConsoleTest::tailFollowing_data() {
  QTest::addColumn<Scroll>("scroll");
  QTest::addColumn<bool>("follows");

  QTest::newRow("view at the bottom") << Scroll::Bottom << true;
  QTest::newRow("scrolled to the top") << Scroll::Top << false;
  QTest::newRow("one line above the bottom") << Scroll::OneLineAboveBottom << false;
  // The caret moves along with text inserted where it stands; the view
  // must not chase it.
  QTest::newRow("scrolled to the top, caret at the end") << Scroll::TopWithCaretAtEnd << false;
}

void ConsoleTest::tailFollowing() {
  QFETCH(Scroll, scroll);
  QFETCH(bool, follows);
  ViewController window;
  window.resize(800, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QPlainTextEdit& view = console(window);
  QScrollBar& bar = *view.verticalScrollBar();
  for (int i = 0; i < 300; ++i) window.appendMessage(qm::toUtf8(QString("行 %1").arg(i)));
  // The range must be long enough for the top, the bottom and one line above it to be different
  // places.
  QVERIFY(bar.maximum() > 10);
  // Filling from an empty console kept the bottom in view throughout.
  QCOMPARE(bar.value(), bar.maximum());

  switch (scroll) {
    case Scroll::Bottom:
      break;
    case Scroll::Top:
      bar.setValue(0);
      break;
    case Scroll::OneLineAboveBottom:
      // The vertical bar of a QPlainTextEdit counts lines, not pixels, so one less is one line up.
      bar.setValue(bar.maximum() - 1);
      break;
    case Scroll::TopWithCaretAtEnd: {
      QTextCursor caret(view.document());
      caret.movePosition(QTextCursor::End);
      view.setTextCursor(caret);
      // Set after the caret, so that any scrolling caused by placing the caret is overridden and
      // the view really starts at the top.
      bar.setValue(0);
      break;
    }
  }
  // Read after the switch: this is the position a view that does not follow has to keep.
  const int before = bar.value();
  const int maximumBefore = bar.maximum();
  window.appendMessage("新的一行");

  QVERIFY(view.toPlainText().endsWith("行 299\n新的一行\n"));
  // Without this growth a view that never moved would still sit at the maximum, and the bottom row
  // would prove nothing.
  QVERIFY(bar.maximum() > maximumBefore);
  QTextCursor end(view.document());
  end.movePosition(QTextCursor::End);
  // cursorRect is in viewport coordinates, so it can be held against the viewport's rect directly.
  const bool endShown = view.viewport()->rect().contains(view.cursorRect(end));
  if (follows) {
    QCOMPARE(bar.value(), bar.maximum());
    QVERIFY(endShown);
  } else {
    QCOMPARE(bar.value(), before);
    QVERIFY(!endShown);
  }
}

// The warning panel appears under the console after the run: the console
// still shows its last line.
void ConsoleTest::consoleKeepsItsLastLineAboveTheWarnings() {
  ViewController window;
  window.resize(900, 640);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The object stays open while the loop adds k0 to k29; its closing brace is added in the call to
  // fillInputs.
  QString json = "{\"description\": 1";
  for (int i = 0; i < 30; ++i) json += QString(", \"k%1\": {}").arg(i);
  fillInputs(window, "Root", "", json + u'}', false);
  QPlainTextEdit& view = console(window);

  clickStart(window);

  QWidget& panel = outlet<QWidget>(window, "nameWarningPanel");
  QVERIFY(panel.isVisible());
  // The layout may settle only after further events, hence the retrying checks here and for the
  // scroll bar.
  QTRY_VERIFY(view.geometry().bottom() < panel.geometry().top());
  QScrollBar& bar = *view.verticalScrollBar();
  QVERIFY(bar.maximum() > 0);
  QTRY_COMPARE(bar.value(), bar.maximum());
  // The final line end leaves an empty last block. With n blocks, numbered from 0, that one is n -
  // 1 and the last line with text is n - 2.
  QTextCursor last(view.document()->findBlockByNumber(view.document()->blockCount() - 2));
  QCOMPARE(last.block().text(), kDone);
  QVERIFY(view.viewport()->rect().contains(view.cursorRect(last)));
}

QTEST_MAIN(ConsoleTest)
#include "console_test.moc"
