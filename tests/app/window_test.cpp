// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_controller.h"

#include "app/json_editor.h"
#include "app/json_input.h"
#include "app/large_text_view.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

using qm::ViewController;

namespace {

// The tests compare the console's whole text with these, so each must match to the character. A
// refused class name gives kNoClassName alone; the other runs begin with kStart and end with
// kParseFailed or kDone.
const QString kStart = QStringLiteral("开始解析json字符串");
const QString kParseFailed = QStringLiteral("解析失败，请输入正确的json字符串!");
const QString kDone = QStringLiteral("转换完成!");
const QString kNoClassName = QStringLiteral("请输入类名");

// The window's elements are found by the names the form gives them, so a
// renamed or missing element fails here as it would fail the run.
template <class T>
T& outlet(QObject& window, const char* name) {
  T* element = window.findChild<T*>(QString::fromLatin1(name));
  // qFatal ends the whole test program, not just the current test, so the reference returned is
  // never to a null element.
  if (!element) qFatal("the window has no %s", name);
  return *element;
}

QPlainTextEdit& console(ViewController& window) { return outlet<QPlainTextEdit>(window, "msgTextView"); }

// The console's whole text for these lines: each one followed by "\n".
QString asLines(const QStringList& lines) {
  // No lines give an empty text, and an empty line still gives its "\n": {"a", ""} becomes
  // "a\n\n".
  QString text;
  for (const QString& line : lines) text += line + u'\n';
  return text;
}

// The callers check the console and the folder straight after the click, without waiting, so the
// run must be over when the click returns.
void clickStart(ViewController& window) {
  QTest::mouseClick(&outlet<QPushButton>(window, "startButton"), Qt::LeftButton);
}

qm::JsonInput& jsonInput(ViewController& window) { return outlet<qm::JsonInput>(window, "myScrollView"); }

// The JSON text as the window holds it, byte for byte.
QByteArray heldJson(ViewController& window) {
  const std::string_view bytes = jsonInput(window).bytes();
  // The bytes are copied, so the result does not depend on the input's own storage once this
  // returns.
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// `swift` only ever switches to Swift: false leaves the style as it stands, which is Objective-C
// in a new window. Filling a window with false after true would keep Swift.
void fillInputs(ViewController& window, const QString& className, const QString& prefix, const QString& json,
                bool swift) {
  outlet<QLineEdit>(window, "tfClassName").setText(className);
  outlet<QLineEdit>(window, "tfPrefix").setText(prefix);
  jsonInput(window).setText(json);
  if (swift) outlet<QAction>(window, "menuItemHandJson").trigger();
}

QStringList entriesOf(const QString& folder) {
  // Hidden files and subfolders are listed too, so anything a run leaves behind shows up. The
  // order is by name, not by the time of writing.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so a caller that needs it to exist must expect
  // some content, as fullRun does.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Where the console stands before one more message arrives. In the last case the caret is at the
// end while the view is at the top, which separates following the caret from following the tail.
enum class Scroll { Bottom, Top, OneLineAboveBottom, TopWithCaretAtEnd };

}  // namespace

// Lets Scroll be a column of test data, stored by addColumn and read by QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Scroll)

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls initTestCase once before the first test and init before each test and each data
  // row, so every row starts without a Downloads folder or an opener log.
  void initTestCase();
  void init();

  // A slot whose name ends in _data fills the table for the test of the same name, which then runs
  // once per row.
  void consoleText_data();
  void consoleText();
  void earlierTextKeepsItsColour();
  void tailFollowing_data();
  void tailFollowing();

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

 private:
  // The path follows from HOME as initTestCase sets it; the window under test has to arrive at the
  // same folder by its own lookup.
  QString folder() const { return home.path() + QStringLiteral("/Downloads/__ModelResult"); }
  QString openerLog() const { return home.path() + QStringLiteral("/opened.log"); }
  // What the stand-in opener records for one call with the folder.
  QByteArray openedFolder() const { return "1\n" + folder().toUtf8() + '\n'; }
  // The address is percent-encoded, so the blank in the home folder's name appears as %20: `window
  // test-` is expected as `window%20test-`.
  QString exportLine(const QString& name) const {
    return QStringLiteral("导出") + QUrl::fromLocalFile(folder() + u'/' + name).toString(QUrl::FullyEncoded);
  }

  // A blank in the path: the folder must reach the opener as one argument
  // and be percent-encoded in the export lines.
  QTemporaryDir home{QDir::tempPath() + QStringLiteral("/window test-XXXXXX")};
};

void WindowTest::initTestCase() {
  QVERIFY(home.isValid());
  // Before anything looks up a path: the Downloads folder and the opener
  // are the test's own, never the user's.
  QVERIFY(QDir(home.path()).mkpath(QStringLiteral("bin")));
  QFile opener(home.path() + QStringLiteral("/bin/xdg-open"));
  QVERIFY(opener.open(QIODevice::WriteOnly));
  // PATH holds only this folder, so the shell is named by its full path.
  opener.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + openerLog().toUtf8() + "'\n");
  opener.close();
  QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  qputenv("HOME", home.path().toUtf8());
  // On Linux, Qt looks in the configuration folder for a user's own choice of Downloads folder.
  // Pointing it at an empty place makes HOME's Downloads the answer.
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("PATH", (home.path() + QStringLiteral("/bin")).toUtf8());
}

void WindowTest::init() {
  // removeRecursively also succeeds when the folder does not exist, as before the first test. The
  // log's removal goes unchecked because there is often none.
  QVERIFY(QDir(home.path() + QStringLiteral("/Downloads")).removeRecursively());
  QFile::remove(openerLog());
}

void WindowTest::consoleText_data() {
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("text");

  QTest::newRow("one line") << QStringList{"导出file:///a/B.h"} << QString("导出file:///a/B.h\n");
  QTest::newRow("empty message") << QStringList{""} << QString("\n");
  QTest::newRow("empty messages between lines") << QStringList{"a", "", "", "b"} << QString("a\n\n\nb\n");
  // A message's own line ends are kept and one more is added, so "a\nb\n" leaves an empty line
  // before "c".
  QTest::newRow("message with line ends") << QStringList{"a\nb\n", "c"} << QString("a\nb\n\nc\n");
  QTest::newRow("blanks kept at both ends") << QStringList{"  x \t"} << QString("  x \t\n");
  QStringList many;
  for (int i = 0; i < 5000; ++i) many << QString::number(i);
  // Enough lines to reveal a limit on the console's length, which would drop the oldest ones.
  QTest::newRow("5,000 lines, all kept") << many << asLines(many);
}

void WindowTest::consoleText() {
  QFETCH(QStringList, messages);
  QFETCH(QString, text);
  ViewController window;
  for (const QString& message : messages) window.appendMessage(message);

  QCOMPARE(console(window).toPlainText(), text);
  // Every character is white, and the colour is all the appended text
  // carries: font and the rest stay the view's.
  for (QTextBlock block = console(window).document()->begin(); block.isValid(); block = block.next()) {
    // A fragment is a stretch of text with one format. The block after the last line end is empty
    // and has none, so it passes without a check.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      QCOMPARE(format.foreground().color(), QColor(Qt::white));
      QCOMPARE(format.properties().keys(), QList<int>{QTextFormat::ForegroundBrush});
    }
  }
}

void WindowTest::earlierTextKeepsItsColour() {
  ViewController window;
  QTextDocument& document = *console(window).document();
  window.appendMessage("first");
  // Text of another colour already there stays as it is.
  QTextCharFormat red;
  red.setForeground(Qt::red);
  // A cursor made from the document starts at position 0, so the red text goes in front of "first"
  // on the same line.
  QTextCursor(&document).insertText("red ", red);
  for (int i = 0; i < 100; ++i) window.appendMessage("more");

  // 101 messages make 101 lines, and the last line end opens one more, empty block: 102.
  QCOMPARE(document.blockCount(), 102);
  const QTextBlock first = document.firstBlock();
  QCOMPARE(first.text(), QString("red first"));
  auto it = first.begin();
  // The differing colours keep the first line in two fragments, red then white; had the later
  // messages recoloured it, the formats would no longer match.
  QCOMPARE(it.fragment().text(), QString("red "));
  QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::red));
  ++it;
  QCOMPARE(it.fragment().text(), QString("first"));
  QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::white));
}

void WindowTest::tailFollowing_data() {
  QTest::addColumn<Scroll>("scroll");
  QTest::addColumn<bool>("follows");

  QTest::newRow("view at the bottom") << Scroll::Bottom << true;
  QTest::newRow("scrolled to the top") << Scroll::Top << false;
  QTest::newRow("one line above the bottom") << Scroll::OneLineAboveBottom << false;
  // The caret moves along with text inserted where it stands; the view
  // must not chase it.
  QTest::newRow("scrolled to the top, caret at the end") << Scroll::TopWithCaretAtEnd << false;
}

void WindowTest::tailFollowing() {
  QFETCH(Scroll, scroll);
  QFETCH(bool, follows);
  ViewController window;
  window.resize(800, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QPlainTextEdit& view = console(window);
  QScrollBar& bar = *view.verticalScrollBar();
  for (int i = 0; i < 300; ++i) window.appendMessage(QString("行 %1").arg(i));
  // Without a real scroll range the top, the bottom and the line above it would be the same place,
  // and the cases would prove nothing.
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
      // The bar of a QPlainTextEdit counts in lines, not pixels, so one less is one line up.
      bar.setValue(bar.maximum() - 1);
      break;
    case Scroll::TopWithCaretAtEnd: {
      QTextCursor caret(view.document());
      caret.movePosition(QTextCursor::End);
      view.setTextCursor(caret);
      // Setting the caret scrolls it into view, so the move to the top has to come after it.
      bar.setValue(0);
      break;
    }
  }
  // Both values are taken after the scrolling and before the message: a view that does not follow
  // must keep the first, and the second shows that the text grew.
  const int before = bar.value();
  const int maximumBefore = bar.maximum();
  window.appendMessage("新的一行");

  QVERIFY(view.toPlainText().endsWith("行 299\n新的一行\n"));
  QVERIFY(bar.maximum() > maximumBefore);
  // A cursor of the test's own finds the end without moving the view's caret. cursorRect is in the
  // viewport's coordinates, so it lies inside the viewport's rectangle just when the end is
  // visible.
  QTextCursor end(view.document());
  end.movePosition(QTextCursor::End);
  const bool endShown = view.viewport()->rect().contains(view.cursorRect(end));
  if (follows) {
    QCOMPARE(bar.value(), bar.maximum());
    QVERIFY(endShown);
  } else {
    QCOMPARE(bar.value(), before);
    QVERIFY(!endShown);
  }
}

void WindowTest::styleChoice() {
  ViewController window;
  QAction& objc = outlet<QAction>(window, "menuItemMJ");
  QAction& swift = outlet<QAction>(window, "menuItemHandJson");
  QToolButton& button = outlet<QToolButton>(window, "styleButton");
  // The order counts as well: Objective-C comes first in the button's menu.
  QCOMPARE(button.actions(), (QList<QAction*>{&objc, &swift}));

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
  QVERIFY(swift.isChecked());

  objc.trigger();
  QVERIFY(objc.isChecked());
  QVERIFY(!swift.isChecked());
  QCOMPARE(button.text(), QString("Objective-C (MJExtension)"));
}

void WindowTest::earlyEnd_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("json");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("leftInFolder");

  // The class name is checked before the folder is emptied, so Old.h outlives a refused name. The
  // JSON is parsed after that, so a parse failure leaves the folder empty.
  const QStringList untouched{"Old.h"};
  const QStringList parseFailed{kStart, kParseFailed};
  QTest::newRow("empty class name") << "" << "{}" << QStringList{kNoClassName} << untouched;
  // U+3000 is the full-width blank of Chinese and Japanese text; it must count as a blank like the
  // space and the tab.
  QTest::newRow("class name of blanks only") << " \t\u3000 " << "{}" << QStringList{kNoClassName} << untouched;
  QTest::newRow("empty JSON") << "Root" << "" << parseFailed << QStringList{};
  QTest::newRow("JSON of blanks and line ends") << "Root" << " \n\n " << parseFailed << QStringList{};
  // The top level must be an object: an array is refused even when it holds one, and so is a bare
  // number.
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

void WindowTest::earlyEnd() {
  QFETCH(QString, className);
  QFETCH(QString, json);
  QFETCH(QStringList, lines);
  QFETCH(QStringList, leftInFolder);
  QVERIFY(QDir().mkpath(folder()));
  // A file from an earlier run, whose presence afterwards tells whether the run got as far as
  // emptying the folder.
  QFile old(folder() + "/Old.h");
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.close();
  ViewController window;
  // This message is missing from the expected lines, so the comparison also shows that a start
  // clears the console, even one that ends early.
  window.appendMessage("上一次运行的消息");
  fillInputs(window, className, "", json, false);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines(lines));
  QCOMPARE(entriesOf(folder()), leftInFolder);
  QVERIFY(!QFile::exists(openerLog()));
}

void WindowTest::fullRun_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("json");
  QTest::addColumn<bool>("swift");
  QTest::addColumn<QStringList>("written");

  const QString nested = "{\"id\": 1, \"owner\": {\"login\": \"x\"}}";
  // The class name loses its outer blanks, gets a capital and takes the prefix: " repo " with "QM"
  // gives QMRepo. The nested object is named after its key, so "owner" gives QMOwner.
  QTest::newRow("Objective-C, header before implementation")
      << " repo " << "QM" << nested << false << QStringList{"QMRepo.h", "QMRepo.m", "QMOwner.h", "QMOwner.m"};
  QTest::newRow("Swift") << " repo " << "QM" << nested << true << QStringList{"QMRepo.swift", "QMOwner.swift"};
  QTest::newRow("empty object, no prefix, Swift") << "demo" << "" << "{}" << true << QStringList{"Demo.swift"};
  QTest::newRow("blanks and line ends around the object")
      << "Root" << "" << "\n  {}  \n" << false << QStringList{"Root.h", "Root.m"};
  // Unlike the class name, the prefix is not trimmed: " x" keeps its blank, and the files are "
  // xRoot.swift" and " xA.swift".
  QTest::newRow("prefix used as typed") << "root" << " x" << "{\"a\": {}}" << true
                                        << QStringList{" xRoot.swift", " xA.swift"};
}

void WindowTest::fullRun() {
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

  QStringList lines{kStart};
  // The export lines must come in the order of `written`, outer class first and header before
  // implementation.
  for (const QString& name : written) lines << exportLine(name);
  lines << kDone;
  QCOMPARE(console(window).toPlainText(), asLines(lines));
  // The folder is listed by name, so the expected names are sorted in a copy. The match also
  // proves that Old.h is gone.
  QStringList sorted = written;
  sorted.sort();
  QCOMPARE(entriesOf(folder()), sorted);
  for (const QString& name : written) QVERIFY2(!contentsOf(folder() + u'/' + name).isEmpty(), qPrintable(name));
  // Exactly one record in the log: the folder was opened once, with its path as a single argument.
  QCOMPARE(contentsOf(openerLog()), openedFolder());
}

void WindowTest::jsonTextReachesTheRunUnchanged_data() {
  QTest::addColumn<QString>("key");

  // QTextDocument's plain text turns a no-break space into a blank and a line separator into a
  // line end, so a key that passed through it would come out changed.
  QTest::newRow("no-break space") << QString("a") + QChar(0x00A0) + "b";
  QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b";
  // One character that takes two QChars in the text and four bytes in UTF-8; both halves must stay
  // together on the way to the file.
  QTest::newRow("character outside the basic plane, a surrogate pair") << QString::fromUtf8("k\xF0\x9F\x98\x80");
}

void WindowTest::jsonTextReachesTheRunUnchanged() {
  QFETCH(QString, key);
  ViewController window;
  fillInputs(window, "Root", "", "{\"" + key + "\": 1}", true);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
  // The key is looked for as UTF-8 bytes in the generated file, which covers the whole way from
  // the input to the output.
  QVERIFY(contentsOf(folder() + "/Root.swift").contains(key.toUtf8()));
}

void WindowTest::twoRunsInARow() {
  ViewController window;
  fillInputs(window, "first", "", "{\"a\": {}, \"b\": {}}", false);
  clickStart(window);
  // Two empty objects beside the root give three classes with two files each; these are what the
  // second run must clear away.
  QCOMPARE(entriesOf(folder()), (QStringList{"A.h", "A.m", "B.h", "B.m", "First.h", "First.m"}));

  fillInputs(window, "second", "", "{}", true);
  clickStart(window);

  // The console holds the second run's lines alone, while the opener's log below holds a record
  // from each run.
  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Second.swift"), kDone}));
  QCOMPARE(entriesOf(folder()), QStringList{"Second.swift"});
  QCOMPARE(contentsOf(openerLog()), openedFolder() + openedFolder());
}

void WindowTest::startKeys_data() {
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<bool>("starts");

  QTest::newRow("Ctrl+Return starts") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
  QTest::newRow("Return alone types a line end") << Qt::KeyboardModifiers(Qt::NoModifier) << false;
}

void WindowTest::startKeys() {
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(bool, starts);
  ViewController window;
  window.show();
  // Key shortcuts and keyboard focus need an active window, so being merely shown is not enough
  // here.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  fillInputs(window, "Root", "", "{}", true);
  qm::JsonEditor& json = outlet<qm::JsonEditor>(window, "jsonEditor");
  json.setFocus();
  // With the caret at the end, a typed line end lands after the brace, giving the "{}\n" expected
  // below.
  json.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);

  // The key goes to the editor, where a user would be typing, so Ctrl+Return must start the run
  // although the editor has the focus.
  QTest::keyClick(&json, Qt::Key_Return, modifiers);

  if (starts) {
    QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
    // The key that starts the run must not also type a line end into the JSON.
    QCOMPARE(heldJson(window), QByteArray("{}"));
  } else {
    QCOMPARE(console(window).toPlainText(), QString());
    QCOMPARE(heldJson(window), QByteArray("{}\n"));
  }
}

// Supplies main(): it creates the QApplication that the widgets need, then runs the private slots
// of one WindowTest, whose temporary home is removed along with it.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
