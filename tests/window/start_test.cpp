// SPDX-License-Identifier: GPL-3.0-or-later
// The form and Start: the style chosen, the inputs read as typed, the files
// written into the Downloads folder and the folder shown, and the runs that
// end early.
#include "tests/window/window_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "window/json_editor.h"

using namespace qm::testing;
using qm::ViewController;

class StartTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void styleChoice();
  void earlyEnd_data();
  void earlyEnd();
  void fullRun_data();
  void fullRun();
  void jsonTextReachesTheRunUnchanged_data();
  void jsonTextReachesTheRunUnchanged();
  void twoRunsInARow();
  void startKeys_data();
  void startKeys();
  void emptyClassNameIsPointedOut_data();
  void emptyClassNameIsPointedOut();
  void openerFailureLine_data();
  void openerFailureLine();
};

void StartTest::styleChoice() {
  ViewController window;
  QAction& objc = outlet<QAction>(window, "style-objc");
  QAction& swift = outlet<QAction>(window, "style-swift");
  QAction& codable = outlet<QAction>(window, "style-codable");
  QToolButton& button = outlet<QToolButton>(window, "styleButton");
  // Compares the actions as pointers, so the menu must hold these very three, in this order.
  QCOMPARE(button.actions(), (QList<QAction*>{&objc, &swift, &codable}));
  QCOMPARE(codable.text(), QString("Swift (Codable)"));

  // The window opens on the Objective-C style.
  QVERIFY(objc.isChecked());
  QVERIFY(!swift.isChecked());
  QCOMPARE(button.text(), objc.text());

  swift.trigger();
  QVERIFY(!objc.isChecked());
  QVERIFY(swift.isChecked());
  QCOMPARE(button.text(), QString("Swift (HandyJSON)"));

  // Choosing the chosen item again keeps it.
  swift.trigger();
  // A checkable action on its own would switch off at the second trigger; staying checked shows
  // that the styles exclude one another and one remains chosen.
  QVERIFY(swift.isChecked());

  objc.trigger();
  QVERIFY(objc.isChecked());
  QVERIFY(!swift.isChecked());
  QCOMPARE(button.text(), QString("Objective-C (MJExtension)"));
}

void StartTest::earlyEnd_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("json");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("leftInFolder");

  // A missing class name stops the run before the folder is touched, so Old.h survives. A text
  // that fails to parse gets past that check, and its rows expect Old.h to be gone.
  const QStringList untouched{"Old.h"};
  const QStringList parseFailed{kStart, kParseFailed};
  QTest::newRow("empty class name") << "" << "{}" << QStringList{kNoClassName} << untouched;
  // U+3000 is the ideographic space, so the check for blanks has to reach beyond ASCII.
  QTest::newRow("class name of blanks only") << " \t\u3000 " << "{}" << QStringList{kNoClassName} << untouched;
  QTest::newRow("empty JSON") << "Root" << "" << parseFailed << QStringList{};
  QTest::newRow("JSON of blanks and line ends") << "Root" << " \n\n " << parseFailed << QStringList{};
  // Valid JSON is not enough: the top level has to be an object, even when an array holds one.
  QTest::newRow("top-level array holding an object") << "Root" << "[{\"a\": 1}]" << parseFailed << QStringList{};
  QTest::newRow("top-level array of numbers") << "Root" << "[1, 2]" << parseFailed << QStringList{};
  QTest::newRow("bare number") << "Root" << "42" << parseFailed << QStringList{};
  QTest::newRow("syntax error") << "Root" << "{\"a\": }" << parseFailed << QStringList{};
  // Valid JSON but for a character that UTF-8 cannot encode: refused, not
  // replaced by something that would parse.
  QTest::newRow("lone leading half of a surrogate pair")
      << "Root" << QString("{\"a\": \"") + QChar(0xD83D) + "\"}" << parseFailed << QStringList{};
  QTest::newRow("lone trailing half of a surrogate pair")
      << "Root" << QString("{\"a\": \"") + QChar(0xDE00) + "x\"}" << parseFailed << QStringList{};
}

void StartTest::earlyEnd() {
  QFETCH(QString, className);
  QFETCH(QString, json);
  QFETCH(QStringList, lines);
  QFETCH(QStringList, leftInFolder);
  QVERIFY(QDir().mkpath(folder()));
  // A leftover of an earlier run, whose presence afterwards tells whether the run got as far as
  // clearing the folder.
  QFile old(folder() + "/Old.h");
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.close();
  ViewController window;
  // The exact comparison below fails if this message is still there, so even a run that ends at
  // the class name must clear the console first.
  window.appendMessage("上一次运行的消息");
  fillInputs(window, className, "", json, false);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines(lines));
  QCOMPARE(entriesOf(folder()), leftInFolder);
  QVERIFY(!QFile::exists(openerLog()));
}

void StartTest::fullRun_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("json");
  QTest::addColumn<bool>("swift");
  QTest::addColumn<QStringList>("written");

  const QString nested = "{\"id\": 1, \"owner\": {\"login\": \"x\"}}";
  // The class name loses its outer blanks, gets a capital and then the prefix: " repo " becomes
  // "Repo", then "QMRepo". The key "owner" names the nested class in the same way, "QMOwner". The
  // names are listed in the order the run writes them, the root class first.
  QTest::newRow("Objective-C, header before implementation")
      << " repo " << "QM" << nested << false << QStringList{"QMRepo.h", "QMRepo.m", "QMOwner.h", "QMOwner.m"};
  QTest::newRow("Swift") << " repo " << "QM" << nested << true << QStringList{"QMRepo.swift", "QMOwner.swift"};
  QTest::newRow("empty object, no prefix, Swift") << "demo" << "" << "{}" << true << QStringList{"Demo.swift"};
  QTest::newRow("blanks and line ends around the object")
      << "Root" << "" << "\n  {}  \n" << false << QStringList{"Root.h", "Root.m"};
  // Unlike the class name, the prefix keeps its blank: " x" and "Root" give " xRoot.swift", and
  // the key "a" gives " xA.swift".
  QTest::newRow("prefix used as typed") << "root" << " x" << "{\"a\": {}}" << true
                                        << QStringList{" xRoot.swift", " xA.swift"};
}

void StartTest::fullRun() {
  QFETCH(QString, className);
  QFETCH(QString, prefix);
  QFETCH(QString, json);
  QFETCH(bool, swift);
  QFETCH(QStringList, written);
  QVERIFY(QDir().mkpath(folder()));
  QFile old(folder() + "/Old.h");
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.close();
  ViewController window;
  fillInputs(window, className, prefix, json, swift);

  clickStart(window);

  // One export line per file stands between the first and last line, in the order of `written`;
  // this is where the order of writing is checked.
  QStringList lines{kStart};
  for (const QString& name : written) lines << exportLine(name);
  lines << kDone;
  QCOMPARE(console(window).toPlainText(), asLines(lines));
  QStringList sorted = written;
  // entriesOf() lists by name, not in writing order, so QMOwner.h comes before QMRepo.h here.
  // Old.h is not in the list, so the run must have removed it.
  sorted.sort();
  QCOMPARE(entriesOf(folder()), sorted);
  for (const QString& name : written) QVERIFY2(!contentsOf(folder() + u'/' + name).isEmpty(), qPrintable(name));
  // The log must hold a single call with a single argument, although the folder's path contains a
  // blank. It is read without waiting, so the opener has to be finished when the click returns.
  QCOMPARE(contentsOf(openerLog()), openedFolder());
}

void StartTest::jsonTextReachesTheRunUnchanged_data() {
  QTest::addColumn<QString>("key");

  // Qt's own QTextDocument::toPlainText() turns U+00A0 into a plain blank and U+2028 into a line
  // end. Text that passed through such a conversion would lose these keys.
  QTest::newRow("no-break space") << QString("a") + QChar(0x00A0) + "b";
  QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b";
  // Four bytes in UTF-8 but two QChars. The whole pair must pass, while either half alone is
  // refused in earlyEnd().
  QTest::newRow("character outside the basic plane, a surrogate pair") << QString::fromUtf8("k\xF0\x9F\x98\x80");
}

void StartTest::jsonTextReachesTheRunUnchanged() {
  QFETCH(QString, key);
  ViewController window;
  fillInputs(window, "Root", "", "{\"" + key + "\": 1}", true);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
  // Searches the raw bytes of the file, so a key that was replaced, normalized or escaped on the
  // way is not found.
  QVERIFY(contentsOf(folder() + "/Root.swift").contains(key.toUtf8()));
}

void StartTest::twoRunsInARow() {
  ViewController window;
  fillInputs(window, "first", "", "{\"a\": {}, \"b\": {}}", false);
  clickStart(window);
  // The two keys and the root class give three classes with two files each, listed by name rather
  // than in writing order.
  QCOMPARE(entriesOf(folder()), (QStringList{"A.h", "A.m", "B.h", "B.m", "First.h", "First.m"}));

  // The second run writes fewer files, in another style, so anything left of the first shows in
  // the listing.
  fillInputs(window, "second", "", "{}", true);
  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Second.swift"), kDone}));
  QCOMPARE(entriesOf(folder()), QStringList{"Second.swift"});
  QCOMPARE(contentsOf(openerLog()), openedFolder() + openedFolder());
}

void StartTest::startKeys_data() {
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<bool>("starts");

  QTest::newRow("Ctrl+Return starts") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
  QTest::newRow("Return alone types a line end") << Qt::KeyboardModifiers(Qt::NoModifier) << false;
}

void StartTest::startKeys() {
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(bool, starts);
  ViewController window;
  window.show();
  // Keyboard focus and shortcuts need an active window, so the key must not be sent before that.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  fillInputs(window, "Root", "", "{}", true);
  qm::JsonEditor& json = outlet<qm::JsonEditor>(window, "jsonEditor");
  json.setFocus();
  // Puts the caret behind "{}". At the start of the text, a plain Return would give "\n{}" instead
  // of the "{}\n" expected below.
  json.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);

  QTest::keyClick(&json, Qt::Key_Return, modifiers);

  if (starts) {
    QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
    // Ctrl+Return must start the run without also typing a line end into the text.
    QCOMPARE(heldJson(window), QByteArray("{}"));
  } else {
    QCOMPARE(console(window).toPlainText(), QString());
    QCOMPARE(heldJson(window), QByteArray("{}\n"));
  }
}

void StartTest::emptyClassNameIsPointedOut_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("json");
  QTest::addColumn<bool>("pointedOut");
  QTest::newRow("empty") << "" << "{}" << true;
  QTest::newRow("blanks only") << " \t " << "{}" << true;
  // Near misses: a name, and a run that fails for another reason.
  QTest::newRow("a name") << "Root" << "{}" << false;
  QTest::newRow("a name and a bad text") << "x" << "{," << false;
}

void StartTest::emptyClassNameIsPointedOut() {
  QFETCH(QString, className);
  QFETCH(QString, json);
  QFETCH(bool, pointedOut);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QLineEdit& field = outlet<QLineEdit>(window, "tfClassName");
  // Taken before the run, as the colour to compare with and to return to.
  const QColor plain = field.palette().color(QPalette::Base);
  fillInputs(window, className, "", json, false);
  // Moves the focus away from the field first, so that finding it there after Start is the run's
  // doing.
  outlet<qm::JsonEditor>(window, "jsonEditor").setFocus();

  clickStart(window);

  if (pointedOut) QCOMPARE(console(window).toPlainText(), asLines({kNoClassName}));
  QCOMPARE(field.hasFocus(), pointedOut);
  // A dynamic property that was never set reads as an invalid QVariant, which toBool() turns into
  // false, so the rows without a mark need no special case.
  QCOMPARE(field.property("missing").toBool(), pointedOut);
  QCOMPARE(field.palette().color(QPalette::Base) != plain, pointedOut);
  if (!pointedOut) return;

  // Typing a name takes the mark away.
  QTest::keyClicks(&field, "R");
  QVERIFY(!field.property("missing").toBool());
  QCOMPARE(field.palette().color(QPalette::Base), plain);
}

void StartTest::openerFailureLine_data() {
  QTest::addColumn<QByteArray>("opener");  // empty: none on PATH
  QTest::newRow("the opener fails") << QByteArray("exit 4");
  QTest::newRow("no opener") << QByteArray();
}

// The console's lines stay the run's; a red line under it says the folder
// could not be shown, and where it is.
void StartTest::openerFailureLine() {
  QFETCH(QByteArray, opener);
  if (opener.isEmpty())
    QVERIFY(QFile::remove(home.path() + QStringLiteral("/bin/xdg-open")));
  else
    writeOpener(opener);
  ViewController window;
  fillInputs(window, "Root", "", "{}", true);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
  QLabel& note = outlet<QLabel>(window, "consoleNote");
  // The window is never shown here, so isVisible() would be false in any case; isVisibleTo() tells
  // whether the note would appear with the window.
  QVERIFY(note.isVisibleTo(&window));
  QCOMPARE(note.text(), QStringLiteral("无法在文件管理器中打开文件夹“%1”").arg(folder()));
  QCOMPARE(note.palette().color(QPalette::WindowText), QColor(176, 0, 32));

  // The next run, with the folder shown, takes the line away.
  init();
  // The inputs are still in the window. init() also deleted the log, so it holds the call of this
  // run alone.
  clickStart(window);
  QCOMPARE(contentsOf(openerLog()), openedFolder());
  QVERIFY(!note.isVisibleTo(&window));
}

// The class is declared in this .cpp, so its moc file has to be included here as well, or its
// meta-object is not defined.
QTEST_MAIN(StartTest)
#include "start_test.moc"
