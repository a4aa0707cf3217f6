// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON text: pasted and dropped text kept exactly, texts too large for
// the editor held by the read-only large-text view, and where a text fails
// shown in either.
#include "tests/window/window_support.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/large_text_view.h"

using namespace qm::testing;
using qm::ViewController;

// Brings JSON into the window by drop, paste, typing and file, and checks that the held bytes are
// exactly those given and that the right view holds them. Short texts belong in the editor; a very
// long line or a text of several MiB goes to the read-only large-text view, which can be cleared
// or replaced from the keyboard. The remaining tests start a run on broken texts and compare the
// reported line and column with what the current view shows. heldJson() and holdsLargeText() are
// the main witnesses throughout.
class JsonInputTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void dropText_data();
  void dropText();
  void pastedTextIsKeptExactly_data();
  void pastedTextIsKeptExactly();
  void pasteAtTheCaret();
  void largeTextView_data();
  void largeTextView();
  void largeTextIsClearedOrReplacedInOneStep_data();
  void largeTextIsClearedOrReplacedInOneStep();
  void failurePosition_data();
  void failurePosition();
  void failureMarkGoesWithTheNextChange();
};

void JsonInputTest::dropText_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QString>("dropped");
  QTest::addColumn<QByteArray>("after");
  QTest::addColumn<bool>("large");

  const QByteArray longLine = oneLongLine(100 * 1024);
  QTest::newRow("into the empty editor") << "jsonEditor" << QByteArray() << "{\"a\":\r\n1}" << QByteArray("{\"a\":\r\n1}")
                                         << false;
  // The drop point lies near the top left corner, in front of the brace, so the line end becomes
  // the first byte.
  QTest::newRow("at the start of the first line, where it is dropped")
      << "jsonEditor" << QByteArray("{\"a\": 1}") << "\n" << QByteArray("\n{\"a\": 1}") << false;
  // U+D83D alone is written out as the three bytes ED A0 BD. That is not valid UTF-8, so a run
  // refuses the text instead of reading a replacement character.
  QTest::newRow("a lone surrogate kept as bytes no reader accepts")
      << "jsonEditor" << QByteArray() << QString("{\"a\": \"") + QChar(0xD83D) + "\"}"
      << QByteArray("{\"a\": \"\xED\xA0\xBD\"}") << false;
  QTest::newRow("a long line, past the editor") << "jsonEditor" << QByteArray() << QString::fromUtf8(longLine)
                                                << longLine << true;
  // The long line has to be loaded first, as it brings up the view that is the target here. The
  // drop replaces that text and does not add to it.
  QTest::newRow("onto the large-text view, in its place")
      << "largeTextView" << longLine << "{\"small\": 1}" << QByteArray("{\"small\": 1}") << false;
}

void JsonInputTest::dropText() {
  QFETCH(QString, target);
  QFETCH(QByteArray, before);
  QFETCH(QString, dropped);
  QFETCH(QByteArray, after);
  QFETCH(bool, large);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Loading the text comes first because it decides which view is on screen to take the drop.
  jsonInput(window).setText(before);
  // A scroll area gets its drag and drop events through its viewport, so the events are sent there
  // and not to the view itself.
  QWidget& onto = *outlet<QAbstractScrollArea>(window, qPrintable(target)).viewport();

  QMimeData data;
  data.setText(dropped);
  const QPoint at(2, 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&onto, &enter);
  // An ignored enter event would end a real drag here, before any drop, so its acceptance is
  // checked separately.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&onto, &drop);

  QVERIFY(drop.isAccepted());
  QCOMPARE(heldJson(window), after);
  QCOMPARE(jsonInput(window).holdsLargeText(), large);
}

void JsonInputTest::pastedTextIsKeptExactly_data() {
  QTest::addColumn<QString>("json");
  QTest::addColumn<bool>("refused");

  // A QTextDocument's plain text turns U+00A0 into a blank and U+2028 into a line end. This row
  // and the next fail if the text passes through such a conversion.
  QTest::newRow("no-break space") << QString("{\"a") + QChar(0x00A0) + "b\": 1}" << false;
  QTest::newRow("line separator") << QString("{\"a") + QChar(0x2028) + "b\": 1}" << false;
  QTest::newRow("CR LF and a lone CR") << QString("{\r\n\"a\": 1,\r\"b\": 2\r\n}") << false;
  QTest::newRow("a pair of surrogates") << QString::fromUtf8("{\"k\xF0\x9F\x98\x80\": 1}") << false;
  // U+FEFF inside the key is content; taking it for a byte order mark and dropping it would change
  // the key.
  QTest::newRow("tab and a raw U+FEFF") << QString("{\t\"a") + QChar(0xFEFF) + "\": 1}" << false;
  // Half a pair has no UTF-8 form. The text may be held, but the run must refuse it.
  QTest::newRow("lone leading half of a pair") << QString("{\"a\": \"") + QChar(0xD83D) + "\"}" << true;
  QTest::newRow("lone trailing half of a pair") << QString("{\"a\": \"") + QChar(0xDE00) + "x\"}" << true;
}

void JsonInputTest::pastedTextIsKeptExactly() {
  QFETCH(QString, json);
  QFETCH(bool, refused);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  outlet<QLineEdit>(window, "tfClassName").setText("Root");
  // The Swift style makes one file, Root.swift, so a successful run has a single export line to
  // expect.
  outlet<QAction>(window, "style-swift").trigger();
  putOnClipboard(json);
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();

  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);

  // For half a pair toUtf8() puts in a substitute, so there would be no proper text to compare
  // with; those rows are judged by the run alone.
  if (!refused) QCOMPARE(heldJson(window), json.toUtf8());
  clickStart(window);
  if (refused) {
    QCOMPARE(console(window).toPlainText(), asLines({kStart, kParseFailed}));
    // A refused text must leave no files behind, not just report the failure.
    QCOMPARE(entriesOf(folder()), QStringList());
  } else {
    QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
  }
}

void JsonInputTest::pasteAtTheCaret() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(QString("{\"a\": 1}"));
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();
  editor.setSelection(0, 6, 0, 7);  // the "1"
  putOnClipboard("[2,\r\n3]");

  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  // A copy taken while the buffer's gap stands at the caret, mid-text, as
  // the preview takes it, is the text.
  QTest::keyClicks(&editor, " ");
  QCOMPARE(jsonInput(window).textValue(), QByteArray("{\"a\": [2,\r\n3] }"));
  // Takes back the blank typed for the check above, so the text is again the pasted one.
  QTest::keyClick(&editor, Qt::Key_Backspace);
  QCOMPARE(heldJson(window), QByteArray("{\"a\": [2,\r\n3]}"));
  QVERIFY(!jsonInput(window).holdsLargeText());

  // The same from the context menu's entry, which calls paste().
  editor.setCursorPosition(0, 0);
  putOnClipboard(" ");
  editor.paste();
  QCOMPARE(heldJson(window), QByteArray(" {\"a\": [2,\r\n3]}"));

  // Undone in one step.
  editor.undo();
  // Only the pasted blank is gone; the earlier paste is a step of its own and stays.
  QCOMPARE(heldJson(window), QByteArray("{\"a\": [2,\r\n3]}"));

  // A long line pasted into the text makes the whole of it large.
  const QByteArray line = oneLongLine(64 * 1024);
  editor.setCursorPosition(0, 0);
  putOnClipboard(QString::fromUtf8(line) + u'\n');
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  QVERIFY(jsonInput(window).holdsLargeText());
  // The paste is joined with what the editor held, and the joined text moves to the other view
  // with its CR LF intact.
  QCOMPARE(heldJson(window), line + "\n{\"a\": [2,\r\n3]}");
}

void JsonInputTest::largeTextView_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("facts");  // as the view states them

  const QByteArray line = oneLongLine(3 * 1024 * 1024);
  QTest::newRow("one line of 3 MiB") << line << QString("（%1 字节），1 行").arg(line.size());
  // Over the editor's size: many short lines, CR LF ends.
  QByteArray lines = "{\r\n";
  // Starts at 1 for the opening brace's line. The loop adds one for each member, and the 2 added
  // afterwards are the "end" line and the closing brace.
  int count = 1;
  for (int i = 0; lines.size() < 4 * 1024 * 1024; ++i, ++count) lines += "  \"k" + QByteArray::number(i) + "\": [1, 2, 3],\r\n";
  lines += "  \"end\": null\r\n}";
  count += 2;
  QTest::newRow("4 MiB in short lines") << lines << QString("（%1 字节），%2 行").arg(lines.size()).arg(count);
}

void JsonInputTest::largeTextView() {
  QFETCH(QByteArray, json);
  QFETCH(QString, facts);
  ViewController window;
  window.resize(800, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  outlet<QLineEdit>(window, "tfClassName").setText("Root");
  outlet<QAction>(window, "style-swift").trigger();
  putOnClipboard(QString::fromUtf8(json));
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();

  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);

  // Held whole, by the large-text view; the editor never took it in.
  QVERIFY(jsonInput(window).holdsLargeText());
  // The size is judged before anything is inserted, so the editor stays empty and never has to lay
  // out the text.
  QCOMPARE(editor.length(), 0);
  QCOMPARE(heldJson(window), json);
  auto& view = outlet<qm::LargeTextView>(window, "largeTextView");
  QVERIFY(view.isVisible());
  const QString info = outlet<QLabel>(window, "largeTextInfo").text();
  QVERIFY2(info.contains(facts), qPrintable(info));

  // Scrolls to the end of the last line and back.
  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  QScrollBar& down = *view.verticalScrollBar();
  QScrollBar& across = *view.horizontalScrollBar();
  QCOMPARE(down.value(), down.maximum());
  // At the end, the first line shown plus a page reaches the last line. The minimum covers a text
  // shorter than a page: with one line, 0 + 1 is 1.
  QCOMPARE(view.firstShownLine() + std::min<std::uint64_t>(down.pageStep(), view.lineCount()), view.lineCount());
  if (view.lineCount() == 1) {
    // Along the one line to its very end.
    QVERIFY(across.maximum() > 1000000);
    QCOMPARE(across.value(), across.maximum());
    // The columns in sight must reach past the last character, so the end of the line is really
    // visible and the bar has not just stopped early.
    QVERIFY(view.firstShownColumn() + across.pageStep() > view.longestLineChars());
    QCOMPARE(view.longestLineChars(), static_cast<std::uint64_t>(json.size()));
  }
  QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(view.firstShownLine(), 0u);
  QCOMPARE(view.firstShownColumn(), 0u);
  // A key typed into the read-only view changes nothing.
  QTest::keyClick(&view, Qt::Key_A);
  QCOMPARE(heldJson(window), json);
  // Select all and copy hands over the whole text; Escape lets go of it.
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), json);
  QTest::keyClick(&view, Qt::Key_Escape);
  QVERIFY(!view.allSelected());

  // The run reads the held bytes.
  clickStart(window);
  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
}

void JsonInputTest::largeTextIsClearedOrReplacedInOneStep_data() {
  // The number selects the case in the switch of the test; the first three rows empty the text,
  // the others replace it.
  QTest::addColumn<int>("step");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("select all, delete") << 0 << QByteArray();
  QTest::newRow("select all, backspace") << 1 << QByteArray();
  QTest::newRow("the clear button") << 2 << QByteArray();
  // With everything selected a typed character replaces the text, although the same key without a
  // selection changes nothing in this view.
  QTest::newRow("select all, type a character") << 3 << QByteArray("{");
  QTest::newRow("paste a small text") << 4 << QByteArray("{\"small\": 1}");
  QTest::newRow("open a small file") << 5 << QByteArray("{\"file\": 1}");
}

void JsonInputTest::largeTextIsClearedOrReplacedInOneStep() {
  QFETCH(int, step);
  QFETCH(QByteArray, after);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(oneLongLine(100 * 1024));
  auto& view = outlet<qm::LargeTextView>(window, "largeTextView");
  view.setFocus();
  // Watches only from here on, so the signal for loading the long line is not counted.
  QSignalSpy changed(&jsonInput(window), &qm::JsonInput::textChanged);

  switch (step) {
    case 0:
    case 1:
      QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
      QVERIFY(view.allSelected());
      // Select all comes first in both cases; the two keys differ only in the row they belong to.
      QTest::keyClick(&view, step == 0 ? Qt::Key_Delete : Qt::Key_Backspace);
      break;
    case 2:
      QTest::mouseClick(&outlet<QPushButton>(window, "clearLargeTextButton"), Qt::LeftButton);
      break;
    case 3:
      QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(&view, "{");
      break;
    case 4:
      putOnClipboard(QString::fromUtf8(after));
      QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
      break;
    case 5:
      // The file's content takes the place of the large text, just as a paste into this view does.
      window.openFile(writeFile(home.path(), QStringLiteral("small.json"), after));
      break;
  }

  QVERIFY(!jsonInput(window).holdsLargeText());
  QCOMPARE(heldJson(window), after);
  // The preview, the failure's mark and 格式化 follow the change, an
  // emptied text too.
  QVERIFY(changed.count() > 0);
  // The view has let go of its bytes. An empty text still counts as one line.
  QCOMPARE(view.lineCount(), 1u);
  QVERIFY(view.bytes().empty());
  // The editor takes the keys from here on, after what is there.
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  QVERIFY(editor.hasFocus());
  QTest::keyClicks(&editor, "x");
  // Shows where the caret was left. After the typed brace the x follows it, giving "{x". A pasted
  // or opened text leaves the caret at its start, so the x comes first. An emptied text holds the
  // x alone.
  QCOMPARE(heldJson(window), step == 3 ? after + "x" : (step >= 4 ? "x" + after : QByteArray("x")));
}

void JsonInputTest::failurePosition_data() {
  QTest::addColumn<QString>("json");
  QTest::addColumn<int>("line");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("reason");

  QTest::newRow("trailing comma") << "{\n  \"a\": 1,\n}" << 3 << 1 << "逗号后不能直接结束";
  QTest::newRow("missing comma") << "{\n  \"a\": 1\n  \"b\": 2\n}" << 3 << 3 << "缺少逗号或右花括号";
  // The bracket is in column 7 and the 1 in column 8, so the 2 where a comma was expected is in
  // column 10.
  QTest::newRow("missing comma in an array") << "{\"a\": [1 2]}" << 1 << 10 << "缺少逗号或右方括号";
  QTest::newRow("single quotes") << "{\n  'a': 1\n}" << 2 << 3 << "此处应为双引号括起的键";
  // The text has 11 characters; a string that never closes is reported one past the end, in column
  // 12.
  QTest::newRow("unclosed string") << "{\"a\": \"abc}" << 1 << 12 << "字符串缺少结尾的双引号";
  // The same column as in the row above, but here the line end itself is the character refused,
  // not the end of the text.
  QTest::newRow("a line end inside a string") << "{\"a\": \"abc}\n" << 1 << 12 << "字符串中有未转义的控制字符";
  // The backslash is in column 9; the q after it, which makes the escape invalid, is the one
  // reported.
  QTest::newRow("bad escape") << "{\"a\": \"x\\qy\"}" << 1 << 10 << "无效的转义序列";
  QTest::newRow("invalid UTF-8: a lone surrogate pasted")
      << QString("{\"a\": \"x") + QChar(0xD83D) + "\"}" << 1 << 9 << "不是有效的 UTF-8 字符";
  QTest::newRow("a top level that is an array") << "\n  [{\"a\": 1}]" << 2 << 3 << "顶层必须是 JSON 对象";
  QTest::newRow("empty text") << "  \n " << 2 << 2 << "没有 JSON 内容";
  // Columns count characters, however many bytes or UTF-16 units each.
  QTest::newRow("columns in characters")
      << QString::fromUtf8("{\"名字\xF0\x9F\x98\x80\": 1,}") << 1 << 11 << "逗号后不能直接结束";
  QTest::newRow("CR LF and a lone CR end lines") << "{\r\n\"a\": 1,\r\"b\" 2}" << 3 << 5 << "键后缺少冒号";
  QTest::newRow("U+2028 does not end a line")
      << QString("{\"a") + QChar(0x2028) + "\": 1, \"b\": tru}" << 1 << 16 << "无效的字面量，应为 true、false 或 null";
  QTest::newRow("in the large-text view, far along one line")
      << QString::fromUtf8(oneLongLine(100 * 1024).chopped(1)) + "x}" << 1 << oneLongLine(100 * 1024).size()
      << "缺少逗号或右花括号";
}

void JsonInputTest::failurePosition() {
  QFETCH(QString, json);
  QFETCH(int, line);
  QFETCH(int, column);
  QFETCH(QString, reason);
  ViewController window;
  window.resize(800, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  fillInputs(window, "Root", "", json, false);

  clickStart(window);

  // The console says what it always said; the text shows where.
  QCOMPARE(console(window).toPlainText(), asLines({kStart, kParseFailed}));
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString("第 %1 行第 %2 列：%3").arg(line).arg(column).arg(reason));
  if (jsonInput(window).holdsLargeText()) {
    auto& view = outlet<qm::LargeTextView>(window, "largeTextView");
    QVERIFY(view.hasFocus());
    // The view counts lines from 0, the message from 1.
    QCOMPARE(view.firstShownLine(), static_cast<std::uint64_t>(line - 1));
    const std::uint64_t first = view.firstShownColumn();
    // Scrolling along the line was needed: the first column in sight is no longer the start.
    QVERIFY(first > 0);
    // The column counts from 1 and first from 0, so the columns in sight run from first + 1 to
    // first + pageStep.
    QVERIFY(first < static_cast<std::uint64_t>(column) &&
            static_cast<std::uint64_t>(column) <= first + view.horizontalScrollBar()->pageStep());
    return;
  }
  // Where the editor itself counts the cursor to be.
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  QVERIFY(editor.hasFocus());
  // This is an offset in bytes, which is not yet a column when characters take several bytes.
  const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const long caretLine = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  const long lineStart = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, caretLine);
  QCOMPARE(caretLine + 1, long(line));
  // Counts whole characters from the line's start to the caret. In the row with the characters
  // outside ASCII, 17 bytes but 10 characters come before the brace, which gives column 11.
  QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, lineStart, caret) + 1, long(column));
  // The failing line must carry a mark and every other line must have none.
  for (int i = 0; i < editor.lines(); ++i) QCOMPARE(editor.markersAtLine(i) != 0, i == line - 1);
}

void JsonInputTest::failureMarkGoesWithTheNextChange() {
  ViewController window;
  fillInputs(window, "Root", "", "{\"a\": 1,}", false);
  clickStart(window);
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  QVERIFY(editor.markersAtLine(0) != 0);
  QVERIFY(!outlet<QLabel>(window, "jsonMessage").text().isEmpty());

  // From the end of the document, the two deletions take away the closing brace and then the
  // comma.
  editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  editor.SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
  editor.SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
  QCOMPARE(heldJson(window), QByteArray("{\"a\": 1"));

  // The text is still not valid JSON, but the mark belonged to the earlier text and goes with the
  // first change, without a new run.
  QCOMPARE(editor.markersAtLine(0), 0u);
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());

  // A run that succeeds leaves nothing marked.
  jsonInput(window).setText(QString("{}"));
  clickStart(window);
  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.h"), exportLine("Root.m"), kDone}));
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());
}

QTEST_MAIN(JsonInputTest)
#include "json_input_test.moc"
