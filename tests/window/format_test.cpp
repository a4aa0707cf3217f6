// SPDX-License-Identifier: GPL-3.0-or-later
// 格式化: the text re-indented in place through the shortcut, the button or
// the menu entry, undone in one step; a minified text moved from the
// large-text view into the editor when its result suits it; a text that is
// no JSON document shown as a run shows it.
#include "tests/window/window_support.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <variant>

#include "run/json_format.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/large_text_view.h"

using namespace qm::testing;
using qm::ViewController;

namespace {

// Puts a text into the window, formats it in one of the ways this enum names, and checks the held
// text, the view that holds it, focus, caret, undo steps and message. format() carries out the
// user's action, offered() tells whether the window allows it, and formattedByTheCore() calls
// qm::formatJson directly for a reference result. The windows are shown and made active first,
// because key presses and focus depend on that.
enum class Way { ShortcutInTheText, ShortcutInTheClassName, Button, MenuEntry };

void format(ViewController& window, Way way) {
  switch (way) {
    case Way::ShortcutInTheText: {
      // The key goes to whichever of the two views holds the text. The cast gives both branches
      // the common type QWidget&.
      QWidget& view = jsonInput(window).holdsLargeText() ? static_cast<QWidget&>(outlet<qm::LargeTextView>(window, "largeTextView"))
                                                         : outlet<qm::JsonEditor>(window, "jsonEditor");
      view.setFocus();
      QTest::keyClick(&view, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
      break;
    }
    // The field is not one of the JSON views, so this way works only if the shortcut reaches
    // beyond the view that holds the text.
    case Way::ShortcutInTheClassName: {
      auto& field = outlet<QLineEdit>(window, "tfClassName");
      field.setFocus();
      QTest::keyClick(&field, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
      break;
    }
    case Way::Button:
      QTest::mouseClick(&outlet<QPushButton>(window, "formatButton"), Qt::LeftButton);
      break;
    case Way::MenuEntry: {
      auto& action = outlet<QAction>(window, "actionFormat");
      // QVERIFY returns from the function it stands in, so a failure here ends this helper while
      // the calling test runs on.
      QVERIFY(outlet<QMenu>(window, "menuEdit").actions().contains(&action));
      action.trigger();
      break;
    }
  }
}

// The core's result for the text, which the window must hold.
QByteArray formattedByTheCore(const QByteArray& json) {
  const qm::JsonFormatResult result = qm::formatJson({json.constData(), static_cast<std::size_t>(json.size())});
  // A refusal becomes a text that no test expects, so it shows up as a failed comparison.
  if (!std::holds_alternative<qm::FormattedJson>(result)) return "(refused)";
  const std::string& text = std::get<qm::FormattedJson>(result).text;
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool offered(ViewController& window) {
  const bool action = outlet<QAction>(window, "actionFormat").isEnabled();
  // QVERIFY expands to a plain return and cannot be used in a function that returns a value, hence
  // the abort.
  if (action != outlet<QPushButton>(window, "formatButton").isEnabled()) qFatal("the button does not follow the action");
  return action;
}

}  // namespace

// Lets QTest carry the enum as a column; formatsInPlace_data and QFETCH rely on it.
Q_DECLARE_METATYPE(Way)

class FormatTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void formatsInPlace_data();
  void formatsInPlace();
  void caretKeepsItsPlace();
  void failureIsShownAsARunShowsIt_data();
  void failureIsShownAsARunShowsIt();
  void largeText_data();
  void largeText();
  void resultTooLargeForTheEditorGoesToTheLargeView();
  void offeredAsTheViewsTakeTheResult();
};

void FormatTest::formatsInPlace_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<Way>("way");
  QTest::addColumn<QByteArray>("expected");

  // An empty object stays {} on one line, while an array with elements is spread over several.
  QTest::newRow("minified, Ctrl+Shift+F in the editor")
      << QByteArray(R"({"id":7,"tags":["a","b"],"owner":{}})") << Way::ShortcutInTheText
      << QByteArray("{\n  \"id\": 7,\n  \"tags\": [\n    \"a\",\n    \"b\"\n  ],\n  \"owner\": {}\n}");
  QTest::newRow("escapes and numbers as written, the button")
      << QByteArray(R"({"s":"\u00e9\"\\\ud83d\ude00","n":[1E+2,-0,0.10]})") << Way::Button
      << QByteArray("{\n  \"s\": \"\\u00e9\\\"\\\\\\ud83d\\ude00\",\n  \"n\": [\n    1E+2,\n    -0,\n    0.10\n  ]\n}");
  // The new line ends are CR LF like those of the text, the tab between members goes, and the line
  // end after the brace stays.
  QTest::newRow("CR LF lines and a tab, the menu entry")
      << QByteArray("{\r\n\"a\":1,\t\"b\":2}\r\n") << Way::MenuEntry
      << QByteArray("{\r\n  \"a\": 1,\r\n  \"b\": 2\r\n}\r\n");
  // The bytes are U+00A0 and U+2028. Inside a string they are content, so they must neither be
  // dropped as white space nor end a line.
  QTest::newRow("characters outside ASCII, Ctrl+Shift+F in the class name")
      << QByteArray("{\"名字\":\"\xC2\xA0\xE2\x80\xA8\"}") << Way::ShortcutInTheClassName
      << QByteArray("{\n  \"名字\": \"\xC2\xA0\xE2\x80\xA8\"\n}");
  QTest::newRow("a top-level array") << QByteArray("[{\"a\":1}]") << Way::ShortcutInTheText
                                     << QByteArray("[\n  {\n    \"a\": 1\n  }\n]");
  QTest::newRow("already formatted: nothing to undo")
      << QByteArray("{\n  \"a\": 1\n}") << Way::ShortcutInTheText << QByteArray("{\n  \"a\": 1\n}");
}

void FormatTest::formatsInPlace() {
  QFETCH(QByteArray, json);
  QFETCH(Way, way);
  QFETCH(QByteArray, expected);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(json);
  QVERIFY(offered(window));
  // Created after setText, so only signals caused by formatting are counted.
  QSignalSpy changed(&jsonInput(window), &qm::JsonInput::textChanged);

  format(window, way);

  QCOMPARE(heldJson(window), expected);
  // The core has to agree with the expectation written by hand, which ties the editor's result to
  // both.
  QCOMPARE(expected, formattedByTheCore(json));
  QVERIFY(!jsonInput(window).holdsLargeText());
  auto& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  QVERIFY(editor.hasFocus());
  // Formatting is no run: the console and the line under the text stay empty.
  QCOMPARE(console(window).toPlainText(), QString());
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());
  if (json == expected) {
    QCOMPARE(changed.count(), 0);
    // Loading the text left nothing to undo, and formatting a text that is already in shape must
    // not add an empty step.
    QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_CANUNDO), 0L);
    return;
  }
  // The preview and Start follow the change as they follow a key.
  QVERIFY(changed.count() > 0);
  // One step to undo, and one to redo.
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(heldJson(window), json);
  // One undo brought back the original and used up the history, so the whole change was a single
  // step.
  QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_CANUNDO), 0L);
  editor.SendScintilla(QsciScintillaBase::SCI_REDO);
  QCOMPARE(heldJson(window), expected);
}

// The caret stays at its character, whose place in the text has moved.
void FormatTest::caretKeepsItsPlace() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  const QByteArray json = R"({"a":1,"bcd":[2,3]})";
  jsonInput(window).setText(json);
  auto& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();
  // Scintilla positions count bytes from 0. Here "cd" starts at 9; after formatting, line ends and
  // indentation have moved it to 16.
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(json.indexOf("cd")));

  format(window, Way::ShortcutInTheText);

  QCOMPARE(heldJson(window), QByteArray("{\n  \"a\": 1,\n  \"bcd\": [\n    2,\n    3\n  ]\n}"));
  QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), long(heldJson(window).indexOf("cd")));
}

void FormatTest::failureIsShownAsARunShowsIt_data() {
  QTest::addColumn<QString>("json");
  QTest::addColumn<QString>("message");

  // The escape takes columns 8 to 13; the place reported is column 14, the quote standing where
  // the second half should follow.
  QTest::newRow("a lone surrogate escape") << R"({"a": "\ud800"})" << "第 1 行第 14 列：\\u 转义的代理项不成对";
  // Unlike the row above, the half is a raw character in column 9, after the x in column 8, and is
  // reported as invalid UTF-8.
  QTest::newRow("a lone surrogate pasted")
      << QString("{\"a\": \"x") + QChar(0xD83D) + "\"}" << "第 1 行第 9 列：不是有效的 UTF-8 字符";
  QTest::newRow("a trailing comma, lines down") << "{\n  \"a\": 1,\n}" << "第 3 行第 1 列：逗号后不能直接结束";
  QTest::newRow("a top-level scalar") << "\n 42" << "第 2 行第 2 列：顶层必须是 JSON 对象";
  QTest::newRow("an empty text") << "" << "第 1 行第 1 列：没有 JSON 内容";
  // The last character is cut off and an x put in its place. The x therefore stands at a column
  // equal to the length of the original line.
  QTest::newRow("in the large-text view, far along one line")
      << QString::fromUtf8(oneLongLine(100 * 1024).chopped(1)) + "x}"
      << QString("第 1 行第 %1 列：缺少逗号或右花括号").arg(oneLongLine(100 * 1024).size());
}

// The text stays, the place and the reason stand under it and the mark at
// its line, as Start shows them; the console is left alone.
void FormatTest::failureIsShownAsARunShowsIt() {
  QFETCH(QString, json);
  QFETCH(QString, message);
  ViewController window;
  window.resize(800, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  fillInputs(window, "Root", "", json, false);
  const QByteArray before = heldJson(window);
  const bool large = jsonInput(window).holdsLargeText();
  // Formatting is offered for a broken text too; the failure is found only when it is asked for.
  QVERIFY(offered(window));

  format(window, Way::Button);

  QCOMPARE(heldJson(window), before);
  QCOMPARE(jsonInput(window).holdsLargeText(), large);
  QCOMPARE(console(window).toPlainText(), QString());
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), message);
  auto& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  auto& view = outlet<qm::LargeTextView>(window, "largeTextView");
  QVERIFY(large ? view.hasFocus() : editor.hasFocus());
  // Gathers what shows the place of failure: the first line and column in sight for the large-text
  // view, or the caret's position and each line's marker mask for the editor. Taken after
  // formatting and again after Start, the two lists must be equal.
  const auto where = [&] {
    if (large) return QList<std::uint64_t>{view.firstShownLine(), view.firstShownColumn()};
    QList<std::uint64_t> marks{static_cast<std::uint64_t>(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS))};
    for (int i = 0; i < editor.lines(); ++i) marks << editor.markersAtLine(i);
    return marks;
  };
  const QList<std::uint64_t> formatted = where();

  clickStart(window);
  QCOMPARE(console(window).toPlainText(), asLines({kStart, kParseFailed}));
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), message);
  QCOMPARE(where(), formatted);
}

void FormatTest::largeText_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<bool>("offered");

  QTest::newRow("a minified response, into the editor") << oneLongLine(100 * 1024) << true;
  // More than 3 MiB of blanks puts the text in the large-text view, but the result is only a few
  // short lines. What counts is the size of the result, not of the input.
  QTest::newRow("white space that goes, into the editor")
      << QByteArray("{\"a\":") + QByteArray(3 * 1024 * 1024 + 100, ' ') + "[1,2]}" << true;
  QTest::newRow("a result over the editor's size") << oneLongLine(4 * 1024 * 1024) << false;
  // Formatting adds line ends only between tokens, so the string of 40 KiB stays on one line
  // however the text is laid out.
  QTest::newRow("a line no layout breaks")
      << QByteArray("{\"a\":\"") + QByteArray(40 * 1024, 'x') + "\",\"b\":1}" << false;
}

void FormatTest::largeText() {
  QFETCH(QByteArray, json);
  QFETCH(bool, offered);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(json);
  QVERIFY(jsonInput(window).holdsLargeText());
  // The fetched bool hides the helper of the same name, so the helper is reached through the
  // global scope.
  QCOMPARE(::offered(window), offered);

  // Sent in the rows where formatting is not offered as well: the shortcut must then leave text
  // and view as they are.
  format(window, Way::ShortcutInTheText);

  if (!offered) {
    QVERIFY(jsonInput(window).holdsLargeText());
    QCOMPARE(heldJson(window), json);
    return;
  }
  QVERIFY(!jsonInput(window).holdsLargeText());
  QCOMPARE(heldJson(window), formattedByTheCore(json));
  auto& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  QVERIFY(editor.hasFocus());
  // The text came from the other view, so there is no caret to carry over and the editor starts at
  // the beginning.
  QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
  QVERIFY(::offered(window));
}

// A result the editor would not take goes where a paste that large goes.
void FormatTest::resultTooLargeForTheEditorGoesToTheLargeView() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QByteArray json = "[";
  QByteArray line;
  // A line holds 1,000 elements in 2,000 bytes, so the input comes to about 2 MB in lines the
  // editor accepts. Formatted, each "0," becomes an indented line of 5 bytes with its line end,
  // which makes about 5 MB.
  for (int i = 0; i < 1000; ++i) line += "0,";
  for (int i = 0; i < 1000; ++i) json += line + '\n';
  json += "0]";
  jsonInput(window).setText(json);
  QVERIFY(!jsonInput(window).holdsLargeText());

  format(window, Way::Button);

  QVERIFY(jsonInput(window).holdsLargeText());
  QCOMPARE(heldJson(window), formattedByTheCore(json));
  QVERIFY(!offered(window));
}

// Offered for whatever the editor holds, and in the large-text view only
// for a text whose result the editor takes.
void FormatTest::offeredAsTheViewsTakeTheResult() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // An empty editor offers formatting too; a press would only report that there is no content.
  QVERIFY(offered(window));
  jsonInput(window).setText(oneLongLine(4 * 1024 * 1024));
  QVERIFY(!offered(window));
  jsonInput(window).setText(oneLongLine(100 * 1024));
  QVERIFY(offered(window));
  jsonInput(window).setText(oneLongLine(4 * 1024 * 1024));
  // Clearing brings the empty editor back, and the offer that the large text had withdrawn must
  // return with it.
  QTest::mouseClick(&outlet<QPushButton>(window, "clearLargeTextButton"), Qt::LeftButton);
  QVERIFY(!jsonInput(window).holdsLargeText());
  QVERIFY(offered(window));
}

QTEST_MAIN(FormatTest)
#include "format_test.moc"
