// SPDX-License-Identifier: GPL-3.0-or-later
// The focus and the keys: Tab walks the window as it stands on the screen,
// and the editor, where Tab indents, is left with Ctrl+Tab.
#include "tests/window/window_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "window/file_preview.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/large_text_view.h"

using namespace qm::testing;
using qm::ViewController;

// Drives the window with real key events and checks two things after each walk: which widget has
// the focus, and that the held JSON is unchanged by keys meant only to move. One test records the
// object names Tab passes through until it is back at the start. The other stays around the
// editor, where plain Tab edits the text and only the Ctrl forms move the focus out.
class KeyboardTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void tabOrderFollowsTheScreen();
  void tabIndentsCtrlTabLeaves();
};

// Tab walks the window as it stands on the screen; the editor, where Tab
// indents, is left with Ctrl+Tab.
void KeyboardTest::tabOrderFollowsTheScreen() {
  ViewController window;
  window.resize(1000, 700);
  window.show();
  // QApplication::focusWidget() is null while no window of the application is active, so the walk
  // can't start earlier.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, "Root", "", "{\"a\": {}}", false);
  QVERIFY(updated.wait());
  outlet<QLineEdit>(window, "tfClassName").setFocus();

  QStringList walked;
  // The bound ends a walk that never returns to its start; the list then holds 40 names and the
  // comparison below fails.
  for (int i = 0; i < 40; ++i) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // The start is recorded while the list is empty, so only the second arrival at it ends the
    // walk.
    if (!walked.isEmpty() && focus->objectName() == "tfClassName") break;
    walked << focus->objectName();
    const bool editor = focus->objectName() == "jsonEditor";
    QTest::keyClick(focus, Qt::Key_Tab, editor ? Qt::ControlModifier : Qt::NoModifier);
  }
  QStringList expected{"tfClassName", "tfPrefix", "styleButton"};
  // One button for each option group, in the order optionGroups() gives them; a group with the id
  // "x" adds "xOptionsButton".
  for (const qm::OptionGroupText& group : qm::optionGroups())
    expected << qm::fromUtf8(group.id) + QStringLiteral("OptionsButton");
  expected << QStringList{"startButton",    "exportButton",       "openButton",  "formatButton", "jsonEditor",
                          "copyFileButton", "copyAllFilesButton", "previewList", "previewText",
                          "msgTextView"};
  QCOMPARE(walked, expected);
  // Nothing was typed on the way.
  QCOMPARE(heldJson(window), QByteArray("{\"a\": {}}"));
}

void KeyboardTest::tabIndentsCtrlTabLeaves() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(QString("{}"));
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();
  // Puts the caret between the braces, so the indent lands inside them.
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1L);

  QTest::keyClick(&editor, Qt::Key_Tab);
  QVERIFY(editor.hasFocus());
  QVERIFY(heldJson(window).size() > 2);
  QCOMPARE(heldJson(window).front(), '{');
  QCOMPARE(heldJson(window).back(), '}');
  // With the first and last byte cut off, only whitespace may remain, be it a tab or spaces.
  QCOMPARE(heldJson(window).mid(1).chopped(1).trimmed(), QByteArray());
  const QByteArray indented = heldJson(window);
  QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(editor.hasFocus());

  // Puts the indented text back, since Shift+Tab may have changed it and the comparisons below
  // need it exact.
  editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, indented.constData());
  QTest::keyClick(&editor, Qt::Key_Tab, Qt::ControlModifier);
  QVERIFY(filePreview(window).isAncestorOf(QApplication::focusWidget()));
  QCOMPARE(heldJson(window), indented);
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget()->objectName(), QString("formatButton"));
  QCOMPARE(heldJson(window), indented);

  // The large-text view, where Tab moves on as it is, takes Ctrl+Tab too.
  jsonInput(window).setText(oneLongLine(100 * 1024));
  auto& large = outlet<qm::LargeTextView>(window, "largeTextView");
  large.setFocus();
  QTest::keyClick(&large, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(!large.hasFocus());
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
