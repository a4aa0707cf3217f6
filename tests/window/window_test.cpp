// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/view_controller.h"

#include "window/code_view.h"
#include "window/file_preview.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/large_text_view.h"
#include "window/preview_run.h"
#include "window/qt_text.h"
#include "run/conversion_options.h"
#include "window/session_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QFile>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <optional>

using qm::ViewController;

namespace {

// These texts are compared with the console's whole contents, character for character, so a change
// of wording or punctuation in the window has to be made here as well. kStart opens a run that got
// past the class-name check; a run without a class name says kNoClassName alone, with no kStart
// before it.
const QString kStart = QStringLiteral("开始解析json字符串");
const QString kParseFailed = QStringLiteral("解析失败，请输入正确的json字符串!");
const QString kDone = QStringLiteral("转换完成!");
const QString kNoClassName = QStringLiteral("请输入类名");

// The window's elements are found by the names the form gives them, so a
// renamed or missing element fails here as it would fail the run.
template <class T>
T& outlet(QObject& window, const char* name) {
  // The search goes through the whole tree under the window, and the type must match as well as
  // the name. A miss ends the test program through qFatal: QVERIFY expands to a bare return, which
  // a function returning a reference cannot use, and there is no element to hand back.
  T* element = window.findChild<T*>(QString::fromLatin1(name));
  if (!element) qFatal("the window has no %s", name);
  return *element;
}

QPlainTextEdit& console(ViewController& window) { return outlet<QPlainTextEdit>(window, "msgTextView"); }

// The console's whole text for these lines: each one followed by "\n".
QString asLines(const QStringList& lines) {
  // An empty list gives an empty text, and an empty line still counts: {"a", ""} becomes "a\n\n".
  // That tells a console with nothing in it from one holding a blank line.
  QString text;
  for (const QString& line : lines) text += line + u'\n';
  return text;
}

// The tests read the console, the folder and the opener's log right after this call, without
// waiting, so they rely on the run being finished when the click returns. The window need not be
// shown for the click to arrive.
void clickStart(ViewController& window) {
  QTest::mouseClick(&outlet<QPushButton>(window, "startButton"), Qt::LeftButton);
}

qm::JsonInput& jsonInput(ViewController& window) { return outlet<qm::JsonInput>(window, "jsonInput"); }

// The JSON text as the window holds it, byte for byte.
QByteArray heldJson(ViewController& window) {
  // The view carries its own length and need not end in a zero byte, so the size is passed along.
  // The returned array is a deep copy and stays as it was when a later step changes the window's
  // text.
  const std::string_view bytes = jsonInput(window).bytes();
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// With `swift` false the style is left as it stands, not set back to Objective-C, so a second call
// on the same window keeps a Swift choice made earlier. The option boxes are not touched either.
void fillInputs(ViewController& window, const QString& className, const QString& prefix, const QString& json,
                bool swift) {
  outlet<QLineEdit>(window, "tfClassName").setText(className);
  outlet<QLineEdit>(window, "tfPrefix").setText(prefix);
  jsonInput(window).setText(json);
  if (swift) outlet<QAction>(window, "style-swift").trigger();
}

// Hidden entries and subfolders are listed too, so a leftover of any kind makes a comparison fail.
// The names come sorted, whatever order they were written in. A missing folder gives an empty list
// just as an empty one does; a test that cares about the difference asks QFileInfo::exists.
QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened reads as empty, so comparing two results proves little if both
// files may be missing. Where that matters the tests also check the file names or that the
// contents are not empty.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Where the console is scrolled to before a new line arrives. The last value sets the caret and
// the view apart, which shows that following depends on the view and not on the caret.
enum class Scroll { Bottom, Top, OneLineAboveBottom, TopWithCaretAtEnd };

const QByteArray kOldJson = "{\"old\": 1}";

// A JSON object on one line of about `bytes` bytes: too long a line for
// the editor.
QByteArray oneLongLine(int bytes) {
  // The length is checked before each number goes in, so the result runs slightly past `bytes`.
  // With 15: the opening is 11 bytes long, "0" makes it 12, ", 1" makes it 15 and ends the loop,
  // and "]}" brings it to 17. The text is valid JSON and plain ASCII, so bytes and characters
  // count the same.
  QByteArray text = "{\"items\": [";
  for (int i = 0; text.size() < bytes; ++i) text += (i ? ", " : "") + QByteArray::number(i);
  return text + "]}";
}

// An existing file of that name is cut to nothing first, so tests may reuse names. The file is
// flushed and closed as `file` goes out of scope on return, before the window gets to read it.
// `folder` must exist already; failure ends the program, since a test without its input would
// prove nothing.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder + u'/' + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
  return path;
}

void putOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// A drag of these files onto `target`, entered, moved and dropped as the
// platform delivers it.
void dropOnto(QWidget& target, const QStringList& paths) {
  // The events keep only a pointer to this object. It may live on the stack because sendEvent
  // delivers each event before it returns.
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  const QPoint at = target.rect().center();
  // A widget gets the moves and the drop of a drag only after it has accepted the enter event, so
  // the three are sent in this order.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  // A failed check in this helper leaves the helper only: the failure is recorded, but the calling
  // test goes on to its next statement.
  QVERIFY(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
  QVERIFY(drop.isAccepted());
}

}  // namespace

// Lets a Scroll travel in a test table's column and come back through QFETCH. The macro
// specializes a Qt template, so it stands at global scope, after the enum and outside the unnamed
// namespace. OpenWay further down does without it by going through int.
Q_DECLARE_METATYPE(Scroll)

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds these slots by name: initTestCase runs once before the rest, init before each
  // row of each test, and a slot named like a test with "_data" at its end fills the table that
  // test reads with QFETCH. Renaming one of a pair without the other cuts the table off from its
  // test.
  void initTestCase();
  void init();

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
  void nameWarnings_data();
  void nameWarnings();

  void openFile_data();
  void openFile();
  void openThroughTheDialog_data();
  void openThroughTheDialog();
  void dropFile_data();
  void dropFile();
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

  void previewIsWhatStartWrites_data();
  void previewIsWhatStartWrites();
  void previewFollowsEveryInput();
  void newerChangeWinsOverASlowerOlderOne();
  void largeTextIsPreviewedOnRequest();
  void copyAndCopyAll();
  void exportKeepsExistingFiles_data();
  void exportKeepsExistingFiles();
  void exportWritesWhatTheCommandLineWrites_data();
  void exportWritesWhatTheCommandLineWrites();
  void exportDialogOffersTheLastFolder();
  void tabOrderFollowsTheScreen();
  void tabIndentsCtrlTabLeaves();
  void minimumSize();
  void openerFailureLine_data();
  void openerFailureLine();
  void emptyClassNameIsPointedOut_data();
  void emptyClassNameIsPointedOut();
  void consoleKeepsItsLastLineAboveTheWarnings();

 private:
  // Where a run begun with Start puts its files. Such a run empties the folder of what was there
  // before, as the Old.h of earlyEnd and fullRun shows, while exportTo keeps existing files. The
  // path follows from HOME, which initTestCase points into `home`.
  QString folder() const { return home.path() + QStringLiteral("/Downloads/__ModelResult"); }
  // The opener appends here the number of its arguments and then each argument on a line of its
  // own. A path split at its blank would show up as "2" and two lines instead of "1" and one. No
  // file at all means the opener was not called.
  QString openerLog() const { return home.path() + QStringLiteral("/opened.log"); }
  // What the stand-in opener records for one call with the folder.
  QByteArray openedFolder() const { return "1\n" + folder().toUtf8() + '\n'; }
  // The console names a file by its URL with everything encoded that needs it: the blank in
  // "window test-" appears as "%20", and a file named " xA.swift" ends the line with
  // "/%20xA.swift".
  QString exportLine(const QString& name) const {
    return QStringLiteral("导出") + QUrl::fromLocalFile(folder() + u'/' + name).toString(QUrl::FullyEncoded);
  }

  void writeOpener(const QByteArray& body) const;

  // A blank in the path: the folder must reach the opener as one argument
  // and be percent-encoded in the export lines.
  QTemporaryDir home{QDir::tempPath() + QStringLiteral("/window test-XXXXXX")};
  // Optional so that it is not made along with the test object, which exists before initTestCase
  // has changed the environment. Declared after `home`, it is destroyed first, while the temporary
  // folder is still there.
  std::optional<qm::SessionSettings> session;
};

void WindowTest::initTestCase() {
  QVERIFY(home.isValid());
  // Before anything looks up a path: the Downloads folder and the opener
  // are the test's own, never the user's.
  QVERIFY(QDir(home.path()).mkpath(QStringLiteral("bin")));
  // HOME decides where the Downloads folder and the file dialogs' starting folder are, and
  // XDG_CONFIG_HOME where settings are kept. exportDialogOffersTheLastFolder later looks into that
  // .config folder to see that nothing was written.
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  // With PATH cut down to this one folder, deleting the test's xdg-open leaves no opener to be
  // found, which is what openerFailureLine needs for its second row. Other programs must be
  // started by their full path from here on.
  qputenv("PATH", (home.path() + QStringLiteral("/bin")).toUtf8());
  // As the program makes it before its window.
  session.emplace();
}

// Each row starts with no Downloads folder, no log and a working opener. openerFailureLine also
// calls this by hand to get a working opener back in the middle of a test.
void WindowTest::init() {
  QVERIFY(QDir(home.path() + QStringLiteral("/Downloads")).removeRecursively());
  // The opener appends to its log, so records of an earlier row would otherwise be counted for the
  // next. The file is often not there, so the result is not looked at.
  QFile::remove(openerLog());
  // PATH holds only this folder, so the shell is named by its full path.
  writeOpener("printf '%s\\n' \"$#\" \"$@\" >> '" + openerLog().toUtf8() + "'");
}

void WindowTest::writeOpener(const QByteArray& body) const {
  QFile opener(home.path() + QStringLiteral("/bin/xdg-open"));
  QVERIFY(opener.open(QIODevice::WriteOnly));
  opener.write("#!/bin/sh\n" + body + '\n');
  // Closing flushes the script to the disk and ends the write access before the file is made
  // executable and run; a system may refuse to execute a file that is still open for writing.
  opener.close();
  QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void WindowTest::consoleText_data() {
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("text");

  QTest::newRow("one line") << QStringList{"导出file:///a/B.h"} << QString("导出file:///a/B.h\n");
  QTest::newRow("empty message") << QStringList{""} << QString("\n");
  QTest::newRow("empty messages between lines") << QStringList{"a", "", "", "b"} << QString("a\n\n\nb\n");
  // A message's own line ends are kept and one more is added after it: "a\nb\n" fills two lines
  // and leaves an empty third before "c".
  QTest::newRow("message with line ends") << QStringList{"a\nb\n", "c"} << QString("a\nb\n\nc\n");
  QTest::newRow("blanks kept at both ends") << QStringList{"  x \t"} << QString("  x \t\n");
  // Enough lines that a limit on the console's length, or a cost that grows steeply with each
  // append, would show.
  QStringList many;
  for (int i = 0; i < 5000; ++i) many << QString::number(i);
  QTest::newRow("5,000 lines, all kept") << many << asLines(many);
}

// The messages go in as UTF-8, the form the window takes them in, and are read back from the
// document. The text is compared first, then the format of each piece of it.
void WindowTest::consoleText() {
  QFETCH(QStringList, messages);
  QFETCH(QString, text);
  ViewController window;
  for (const QString& message : messages) window.appendMessage(qm::toUtf8(message));

  QCOMPARE(console(window).toPlainText(), text);
  // Every character is white, and the colour is all the appended text
  // carries: font and the rest stay the view's.
  for (QTextBlock block = console(window).document()->begin(); block.isValid(); block = block.next()) {
    // A block is made of fragments, runs of text with one format. An empty line has none, so the
    // inner loop passes it by.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      QCOMPARE(format.foreground().color(), QColor(Qt::white));
      QCOMPARE(format.properties().keys(), QList<int>{QTextFormat::ForegroundBrush});
    }
  }
}

// Guards against colouring the console as a whole: that would pass consoleText, where all the text
// is white anyway, but would repaint older text here.
void WindowTest::earlierTextKeepsItsColour() {
  ViewController window;
  QTextDocument& document = *console(window).document();
  window.appendMessage("first");
  // Text of another colour already there stays as it is.
  QTextCharFormat red;
  red.setForeground(Qt::red);
  // A fresh cursor stands at position 0, so the red text lands in front of "first", in the same
  // block. The later appends then have text of another colour before them.
  QTextCursor(&document).insertText("red ", red);
  for (int i = 0; i < 100; ++i) window.appendMessage("more");

  // One line with "red first", 100 lines of "more", and the empty block that the last line end
  // opens: 1 + 100 + 1 = 102.
  QCOMPARE(document.blockCount(), 102);
  const QTextBlock first = document.firstBlock();
  QCOMPARE(first.text(), QString("red first"));
  auto it = first.begin();
  QCOMPARE(it.fragment().text(), QString("red "));
  QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::red));
  // The two formats split the first line into two fragments, so the next one has to begin exactly
  // where the red text ends.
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

// Fills the console, puts the view where the row says, appends one line and looks whether the view
// moved. A reader who has scrolled up must keep their place, while a view at the bottom goes on
// showing the newest line.
void WindowTest::tailFollowing() {
  QFETCH(Scroll, scroll);
  QFETCH(bool, follows);
  ViewController window;
  window.resize(800, 600);
  window.show();
  // The scroll bar gets its range from the laid-out view, so the window has to be on the screen
  // before the numbers below mean anything.
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QPlainTextEdit& view = console(window);
  QScrollBar& bar = *view.verticalScrollBar();
  for (int i = 0; i < 300; ++i) window.appendMessage(qm::toUtf8(QString("行 %1").arg(i)));
  // Makes sure there is something to scroll. With a maximum of 0, the top and the bottom would be
  // the same place and the rows could not differ.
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
      // The vertical bar of a QPlainTextEdit counts lines, not pixels, so one less than the
      // maximum is one line up. This is the nearest miss to the bottom that still must not be
      // followed.
      bar.setValue(bar.maximum() - 1);
      break;
    case Scroll::TopWithCaretAtEnd: {
      QTextCursor caret(view.document());
      caret.movePosition(QTextCursor::End);
      view.setTextCursor(caret);
      // Setting the text cursor scrolls the caret into view, so going back to the top has to come
      // after it.
      bar.setValue(0);
      break;
    }
  }
  // Taken before the append, because the new line changes the range and may change the value.
  const int before = bar.value();
  const int maximumBefore = bar.maximum();
  window.appendMessage("新的一行");

  QVERIFY(view.toPlainText().endsWith("行 299\n新的一行\n"));
  // The range has grown, so a view that stayed put is no longer at the maximum. This keeps the two
  // outcomes below from being true at once.
  QVERIFY(bar.maximum() > maximumBefore);
  QTextCursor end(view.document());
  end.movePosition(QTextCursor::End);
  // The cursor's rectangle is given in the viewport's coordinates. The end of the document is in
  // the empty block after the last line end, so seeing it means seeing the new line as well.
  const bool endShown = view.viewport()->rect().contains(view.cursorRect(end));
  if (follows) {
    QCOMPARE(bar.value(), bar.maximum());
    QVERIFY(endShown);
  } else {
    QCOMPARE(bar.value(), before);
    QVERIFY(!endShown);
  }
}

// The three styles are actions shown by one button. The test checks their order, which one is on
// at first, that choosing one lets go of the other, and that the button's caption follows the
// choice.
void WindowTest::styleChoice() {
  ViewController window;
  QAction& objc = outlet<QAction>(window, "style-objc");
  QAction& swift = outlet<QAction>(window, "style-swift");
  QAction& codable = outlet<QAction>(window, "style-codable");
  QToolButton& button = outlet<QToolButton>(window, "styleButton");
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
  // A checkable action left to itself would switch off when triggered a second time, and the
  // window would be left with no style chosen.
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

  // A run stopped by a missing class name ends before it touches the folder, so the old file is
  // still there.
  const QStringList untouched{"Old.h"};
  // A run with a class name empties the folder before it reads the JSON, so a text that cannot be
  // parsed leaves no old file behind and no new one either. The expected folder is therefore empty
  // in the rows that use these lines.
  const QStringList parseFailed{kStart, kParseFailed};
  QTest::newRow("empty class name") << "" << "{}" << QStringList{kNoClassName} << untouched;
  // U+3000 is the full-width blank of Chinese and Japanese text. It counts as a blank like the tab
  // and the space, so the trimmed name is empty.
  QTest::newRow("class name of blanks only") << " \t\u3000 " << "{}" << QStringList{kNoClassName} << untouched;
  QTest::newRow("empty JSON") << "Root" << "" << parseFailed << QStringList{};
  QTest::newRow("JSON of blanks and line ends") << "Root" << " \n\n " << parseFailed << QStringList{};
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

// Runs that end before writing anything. Each starts with a file in the folder and a line in the
// console, because what happens to them is part of the result: the console is cleared in all the
// rows, the folder only in those with a class name.
void WindowTest::earlyEnd() {
  QFETCH(QString, className);
  QFETCH(QString, json);
  QFETCH(QStringList, lines);
  QFETCH(QStringList, leftInFolder);
  QVERIFY(QDir().mkpath(folder()));
  QFile old(folder() + "/Old.h");
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.close();
  ViewController window;
  window.appendMessage("上一次运行的消息");
  fillInputs(window, className, "", json, false);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines(lines));
  QCOMPARE(entriesOf(folder()), leftInFolder);
  // The folder is shown only after a run that got to its end.
  QVERIFY(!QFile::exists(openerLog()));
}

void WindowTest::fullRun_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("json");
  QTest::addColumn<bool>("swift");
  QTest::addColumn<QStringList>("written");

  // Gives two classes: the top one named after the class-name field and one named after the key
  // "owner". " repo " loses its blanks and gets a capital, then the prefix goes in front: "QM" +
  // "Repo". The key becomes "QMOwner" in the same way.
  const QString nested = "{\"id\": 1, \"owner\": {\"login\": \"x\"}}";
  QTest::newRow("Objective-C, header before implementation")
      << " repo " << "QM" << nested << false << QStringList{"QMRepo.h", "QMRepo.m", "QMOwner.h", "QMOwner.m"};
  QTest::newRow("Swift") << " repo " << "QM" << nested << true << QStringList{"QMRepo.swift", "QMOwner.swift"};
  QTest::newRow("empty object, no prefix, Swift") << "demo" << "" << "{}" << true << QStringList{"Demo.swift"};
  QTest::newRow("blanks and line ends around the object")
      << "Root" << "" << "\n  {}  \n" << false << QStringList{"Root.h", "Root.m"};
  // Unlike the class name, the prefix keeps its blanks: " x" + "Root" gives " xRoot.swift", and
  // the nested class gets the same prefix, " xA.swift".
  QTest::newRow("prefix used as typed") << "root" << " x" << "{\"a\": {}}" << true
                                        << QStringList{" xRoot.swift", " xA.swift"};
}

// A whole run by the Start button, checked at each place it leaves a trace: the console's lines in
// order, the files in the folder, and the call of the opener. The Old.h made beforehand must be
// gone at the end.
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
  for (const QString& name : written) lines << exportLine(name);
  lines << kDone;
  QCOMPARE(console(window).toPlainText(), asLines(lines));
  // `written` is in the order of the console's lines, the outer class before the nested one. The
  // folder listing comes sorted by name, so it needs a sorted copy.
  QStringList sorted = written;
  sorted.sort();
  QCOMPARE(entriesOf(folder()), sorted);
  for (const QString& name : written) QVERIFY2(!contentsOf(folder() + u'/' + name).isEmpty(), qPrintable(name));
  // Equality with a single record says three things: the opener ran, it ran once, and it got the
  // folder as one argument despite the blank in the path.
  QCOMPARE(contentsOf(openerLog()), openedFolder());
}

void WindowTest::jsonTextReachesTheRunUnchanged_data() {
  QTest::addColumn<QString>("key");

  // Qt's rich-text documents hand a no-break space back as an ordinary blank and a line separator
  // as a line end when asked for plain text. Held that way, the JSON would lose these characters
  // on its way to the run, so the key is looked for in the written file.
  QTest::newRow("no-break space") << QString("a") + QChar(0x00A0) + "b";
  QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b";
  QTest::newRow("character outside the basic plane, a surrogate pair") << QString::fromUtf8("k\xF0\x9F\x98\x80");
}

void WindowTest::jsonTextReachesTheRunUnchanged() {
  QFETCH(QString, key);
  ViewController window;
  fillInputs(window, "Root", "", "{\"" + key + "\": 1}", true);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
  // The key has to be found in the generated Swift file in the same UTF-8 bytes it was typed with.
  QVERIFY(contentsOf(folder() + "/Root.swift").contains(key.toUtf8()));
}

// A second run on the same window starts afresh: its console lines and files take the place of the
// first run's. The first run also shows that a missing folder is made.
void WindowTest::twoRunsInARow() {
  ViewController window;
  fillInputs(window, "first", "", "{\"a\": {}, \"b\": {}}", false);
  clickStart(window);
  QCOMPARE(entriesOf(folder()), (QStringList{"A.h", "A.m", "B.h", "B.m", "First.h", "First.m"}));

  fillInputs(window, "second", "", "{}", true);
  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Second.swift"), kDone}));
  QCOMPARE(entriesOf(folder()), QStringList{"Second.swift"});
  // The log is not emptied between the two runs, so it holds one record for each.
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
  // Key events and focus need an active window, so being exposed is not enough here.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  fillInputs(window, "Root", "", "{}", true);
  qm::JsonEditor& json = outlet<qm::JsonEditor>(window, "jsonEditor");
  json.setFocus();
  // Puts the caret after the "}" so that a typed line end goes to the end of the text: "{}"
  // becomes "{}\n".
  json.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);

  QTest::keyClick(&json, Qt::Key_Return, modifiers);

  // When the shortcut starts the run, the editor must not also take the key as text, so the held
  // JSON has to be unchanged. In the other row the key does its usual work and no run begins.
  if (starts) {
    QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
    QCOMPARE(heldJson(window), QByteArray("{}"));
  } else {
    QCOMPARE(console(window).toPlainText(), QString());
    QCOMPARE(heldJson(window), QByteArray("{}\n"));
  }
}

void WindowTest::nameWarnings_data() {
  QTest::addColumn<bool>("swift");
  QTest::addColumn<bool>("validNames");
  QTest::addColumn<QStringList>("written");
  QTest::addColumn<QStringList>("warnings");

  // The warnings in the order the panel lists them. The last is about a class, not a property: the
  // key "root" would give a second class named Root, so it gets "1Root", which no identifier may
  // begin with.
  const QStringList objcWarnings{
      QStringLiteral("Root.ID：重复声明，JSON 键 \"id\" 也声明为此名称"),
      QStringLiteral("Root.description：与 NSObject 的 description 冲突"),
      QStringLiteral("Root.@type：标识符中不能有 \"@\""),
      QStringLiteral("Root.newValue：以单词 \"new\" 开头，ARC 把它留给返回持有对象的方法"),
      QStringLiteral("1Root（来自 \"root\"）：标识符不能以 \"1\" 开头"),
  };
  QStringList swiftWarnings = objcWarnings;
  // Index 3 is the line about "newValue". It rests on a rule of ARC for method names, which Swift
  // does not have; the other warnings are the same in both languages.
  swiftWarnings.removeAt(3);
  QTest::newRow("Objective-C, names as they are")
      << false << false << QStringList{"Root.h", "Root.m", "1Root.h", "1Root.m"} << objcWarnings;
  QTest::newRow("Swift, names as they are")
      << true << false << QStringList{"Root.swift", "1Root.swift"} << swiftWarnings;
  // With valid names asked for, the second class is called "Root1" instead of "1Root", and nothing
  // is left to warn about.
  QTest::newRow("Objective-C, names that compile")
      << false << true << QStringList{"Root.h", "Root.m", "Root1.h", "Root1.m"} << QStringList{};
  QTest::newRow("Swift, names that compile") << true << true << QStringList{"Root.swift", "Root1.swift"}
                                             << QStringList{};
}

// The warnings go under the console; the console's lines stay as they were.
void WindowTest::nameWarnings() {
  QFETCH(bool, swift);
  QFETCH(bool, validNames);
  QFETCH(QStringList, written);
  QFETCH(QStringList, warnings);
  ViewController window;
  fillInputs(window, "root", "",
             R"({"id": 1, "ID": 2, "description": "d", "@type": "t", "newValue": "v", "root": {}})", swift);
  QCheckBox& box = outlet<QCheckBox>(window, "validNamesBox");
  QVERIFY(!box.isChecked());
  // Set after fillInputs, which leaves the boxes alone, so the order of the two does not matter.
  // The check before it makes sure that the rows without valid names really test the default.
  box.setChecked(validNames);

  clickStart(window);

  QStringList lines{kStart};
  for (const QString& name : written) lines << exportLine(name);
  lines << kDone;
  QCOMPARE(console(window).toPlainText(), asLines(lines));
  QWidget& panel = outlet<QWidget>(window, "nameWarningPanel");
  // isVisibleTo asks whether the panel would show if the window were shown. This window is not, so
  // isVisible would be false in each row and prove nothing.
  QCOMPARE(panel.isVisibleTo(&window), !warnings.isEmpty());
  if (!warnings.isEmpty()) {
    QCOMPARE(outlet<QLabel>(window, "nameWarningCount").text(),
             QStringLiteral("名称警告：%1 个名称无法编译").arg(warnings.size()));
    QCOMPARE(outlet<QPlainTextEdit>(window, "nameWarningList").toPlainText(), warnings.join(u'\n'));
  }

  // A run without unusable names takes the panel away again.
  fillInputs(window, "root", "", "{}", swift);
  // The style and the box stay as the row set them. Only the JSON has changed, so it is the new
  // run's result that hides the panel.
  clickStart(window);
  QVERIFY(!panel.isVisibleTo(&window));
}

void WindowTest::openFile_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<QByteArray>("held");  // empty: the old text stays
  QTest::addColumn<QString>("message");

  QTest::newRow("the file's bytes") << QByteArray("{\"a\": 1}\n") << QByteArray("{\"a\": 1}\n") << "";
  // The three bytes EF BB BF at the start mark the file as UTF-8 and are no part of the JSON. The
  // next row has them inside a string, where they are content and have to stay.
  QTest::newRow("leading byte-order mark dropped")
      << QByteArray("\xEF\xBB\xBF{\"a\": 1}") << QByteArray("{\"a\": 1}") << "";
  QTest::newRow("a byte-order mark inside is kept")
      << QByteArray("{\"a\": \"\xEF\xBB\xBF\"}") << QByteArray("{\"a\": \"\xEF\xBB\xBF\"}") << "";
  QTest::newRow("CR LF, no-break space and line separator kept")
      << QByteArray("{\r\n\"a\xC2\xA0\xE2\x80\xA8\": 1\r\n}") << QByteArray("{\r\n\"a\xC2\xA0\xE2\x80\xA8\": 1\r\n}")
      << "";
  // What decides between the two meanings of an empty `held` is the message: here it is empty too,
  // so the file was opened and the window's text is now empty, instead of the old text having
  // stayed.
  QTest::newRow("an empty file") << QByteArray() << QByteArray() << "";
  const QString notUtf8 = QStringLiteral("不是 UTF-8 文本");
  QTest::newRow("Latin-1, not UTF-8") << QByteArray("{\"caf\xE9\": 1}") << QByteArray() << notUtf8;
  // ED A0 80 follows the bit pattern of a three-byte character but encodes U+D800, half of a
  // surrogate pair, which UTF-8 does not allow. The overlong C0 AF in the next row spells "/" in
  // two bytes where one is enough, and is barred as well.
  QTest::newRow("an encoded surrogate, not UTF-8")
      << QByteArray("{\"a\": \"\xED\xA0\x80\"}") << QByteArray() << notUtf8;
  QTest::newRow("an overlong form, not UTF-8") << QByteArray("{\"\xC0\xAF\": 1}") << QByteArray() << notUtf8;
  // E4 B8 are the first two bytes of a three-byte character, and the file ends there. A check that
  // looks only at bytes it has complete characters for would miss it.
  QTest::newRow("cut off inside a character") << QByteArray("{\"\xE4\xB8") << QByteArray() << notUtf8;
}

// Opens a file over a text already held. A file that is refused must leave that text alone and say
// why and which file, in the label for JSON messages; one that is taken must leave that label
// empty.
void WindowTest::openFile() {
  QFETCH(QByteArray, contents);
  QFETCH(QByteArray, held);
  QFETCH(QString, message);
  ViewController window;
  jsonInput(window).setText(QString::fromUtf8(kOldJson));
  const QString path = writeFile(home.path(), QStringLiteral("sample file.json"), contents);

  window.openFile(path);

  // `held` counts only in rows without a message. In the others the comparison is with the text
  // set before opening.
  QCOMPARE(heldJson(window), message.isEmpty() ? held : kOldJson);
  const QString shown = outlet<QLabel>(window, "jsonMessage").text();
  if (message.isEmpty()) {
    QCOMPARE(shown, QString());
  } else {
    QVERIFY2(shown.contains(message) && shown.contains(path), qPrintable(shown));
  }
}

// The three ways to the same dialog. The table holds them as int, so the test turns the number
// back into the enum before its switch.
enum class OpenWay { Shortcut, Button, MenuEntry };

void WindowTest::openThroughTheDialog_data() {
  QTest::addColumn<int>("way");
  QTest::newRow("Ctrl+O") << int(OpenWay::Shortcut);
  QTest::newRow("the open button") << int(OpenWay::Button);
  QTest::newRow("the File menu's entry") << int(OpenWay::MenuEntry);
}

// Each way has to lead to a dialog that does not block: the test goes on after the key or click,
// finds the dialog as a child of the window, and answers it.
void WindowTest::openThroughTheDialog() {
  QFETCH(int, way);
  const QString path = writeFile(home.path(), QStringLiteral("dialog.json"), "{\"picked\": true}");
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(QString::fromUtf8(kOldJson));

  switch (OpenWay(way)) {
    case OpenWay::Shortcut:
      QTest::keyClick(&outlet<qm::JsonEditor>(window, "jsonEditor"), Qt::Key_O, Qt::ControlModifier);
      break;
    case OpenWay::Button:
      QTest::mouseClick(&outlet<QPushButton>(window, "openButton"), Qt::LeftButton);
      break;
    case OpenWay::MenuEntry: {
      QMenu& file = outlet<QMenu>(window, "menuFile");
      // The File menu comes first in the menu bar, and the entry in it is the very action the test
      // triggers.
      QCOMPARE(window.menuBar()->actions().value(0), file.menuAction());
      QVERIFY(file.actions().contains(&outlet<QAction>(window, "actionOpen")));
      outlet<QAction>(window, "actionOpen").trigger();
      break;
    }
  }

  // A dialog for one existing file, JSON files first; what it reports
  // chosen is opened.
  auto& dialog = outlet<QFileDialog>(window, "openDialog");
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
  QVERIFY(dialog.nameFilters().value(0).contains("*.json"));
  // Sends the dialog's own signal with the path instead of working through its file list. The
  // connected slots run before this returns, so the text can be compared on the next line.
  emit dialog.fileSelected(path);
  QCOMPARE(heldJson(window), QByteArray("{\"picked\": true}"));
}

void WindowTest::dropFile_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("large");  // the window holds a large text when the file is dropped
  QTest::newRow("onto the editor") << "jsonEditor" << false;
  QTest::newRow("onto the large-text view") << "largeTextView" << true;
  QTest::newRow("onto the console") << "msgTextView" << false;
  QTest::newRow("onto the window elsewhere") << "" << false;
}

// Drops files on each part of the window that could take them. A file that is not UTF-8 goes
// first, so the test sees both that the old text survives a refusal and that the message about it
// goes away when a good file follows.
void WindowTest::dropFile() {
  QFETCH(QString, target);
  QFETCH(bool, large);
  const QString path = writeFile(home.path(), QStringLiteral("dropped.json"), "\xEF\xBB\xBF{\"dropped\": 1}");
  const QString latin1 = writeFile(home.path(), QStringLiteral("latin1.json"), "{\"caf\xE9\": 1}");
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Texts with very long lines are held by the large-text view. The editor and that view take
  // turns at showing the text, so the row for the large view needs a text that brings it up first.
  const QByteArray before = large ? oneLongLine(100 * 1024) : kOldJson;
  jsonInput(window).setText(before);
  QCOMPARE(jsonInput(window).holdsLargeText(), large);
  QWidget* onto = &window;
  if (!target.isEmpty()) {
    // In a scroll area the viewport lies under the mouse, not the area itself, so that is where
    // the platform would deliver the drop.
    auto* area = outlet<QAbstractScrollArea>(window, qPrintable(target)).viewport();
    onto = area;
  }

  // dropOnto expects this drop to be accepted as well: the window takes the file and then refuses
  // its contents with a message, rather than turning the drag away.
  dropOnto(*onto, {latin1});
  QCOMPARE(heldJson(window), before);
  QVERIFY(outlet<QLabel>(window, "jsonMessage").text().contains(QStringLiteral("不是 UTF-8")));

  // Of several files, the first is opened.
  dropOnto(*onto, {path, latin1});
  QCOMPARE(heldJson(window), QByteArray("{\"dropped\": 1}"));
  // The small text also brings the window back from the large-text view to the editor.
  QVERIFY(!jsonInput(window).holdsLargeText());
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());
}

void WindowTest::dropText_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QString>("dropped");
  QTest::addColumn<QByteArray>("after");
  QTest::addColumn<bool>("large");

  // About 100 KiB on one line, long enough for the large-text view. The same bytes are both the
  // dropped text and the expected result, so nothing may be cut or changed on the way.
  const QByteArray longLine = oneLongLine(100 * 1024);
  QTest::newRow("into the empty editor") << "jsonEditor" << QByteArray() << "{\"a\":\r\n1}" << QByteArray("{\"a\":\r\n1}")
                                         << false;
  // The drop lands in the top left corner, before the first character, so the line end goes in
  // front of the "{". Text dropped into the editor is inserted; the last row shows that the
  // large-text view has its text replaced instead.
  QTest::newRow("at the start of the first line, where it is dropped")
      << "jsonEditor" << QByteArray("{\"a\": 1}") << "\n" << QByteArray("\n{\"a\": 1}") << false;
  // U+D83D is written as if it were a character: its bits 1101 100000 111101 fill the three-byte
  // pattern as ED A0 BD. Those bytes are not valid UTF-8, so the parser refuses the text later
  // instead of reading a replacement character that would parse.
  QTest::newRow("a lone surrogate kept as bytes no reader accepts")
      << "jsonEditor" << QByteArray() << QString("{\"a\": \"") + QChar(0xD83D) + "\"}"
      << QByteArray("{\"a\": \"\xED\xA0\xBD\"}") << false;
  QTest::newRow("a long line, past the editor") << "jsonEditor" << QByteArray() << QString::fromUtf8(longLine)
                                                << longLine << true;
  QTest::newRow("onto the large-text view, in its place")
      << "largeTextView" << longLine << "{\"small\": 1}" << QByteArray("{\"small\": 1}") << false;
}

// Like dropFile but with text on the drag and no file URLs. The text reaches the window as UTF-16
// and is compared with the bytes held afterwards.
void WindowTest::dropText() {
  QFETCH(QString, target);
  QFETCH(QByteArray, before);
  QFETCH(QString, dropped);
  QFETCH(QByteArray, after);
  QFETCH(bool, large);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  jsonInput(window).setText(before);
  QWidget& onto = *outlet<QAbstractScrollArea>(window, qPrintable(target)).viewport();

  QMimeData data;
  data.setText(dropped);
  // Two pixels in from the corner of the viewport. That is on the first line, at its start, which
  // the row about the place of the drop counts on.
  const QPoint at(2, 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&onto, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&onto, &drop);

  QVERIFY(drop.isAccepted());
  QCOMPARE(heldJson(window), after);
  QCOMPARE(jsonInput(window).holdsLargeText(), large);
}

void WindowTest::pastedTextIsKeptExactly_data() {
  QTest::addColumn<QString>("json");
  QTest::addColumn<bool>("refused");

  QTest::newRow("no-break space") << QString("{\"a") + QChar(0x00A0) + "b\": 1}" << false;
  QTest::newRow("line separator") << QString("{\"a") + QChar(0x2028) + "b\": 1}" << false;
  QTest::newRow("CR LF and a lone CR") << QString("{\r\n\"a\": 1,\r\"b\": 2\r\n}") << false;
  QTest::newRow("a pair of surrogates") << QString::fromUtf8("{\"k\xF0\x9F\x98\x80\": 1}") << false;
  QTest::newRow("tab and a raw U+FEFF") << QString("{\t\"a") + QChar(0xFEFF) + "\": 1}" << false;
  QTest::newRow("lone leading half of a pair") << QString("{\"a\": \"") + QChar(0xD83D) + "\"}" << true;
  QTest::newRow("lone trailing half of a pair") << QString("{\"a\": \"") + QChar(0xDE00) + "x\"}" << true;
}

// The JSON comes in by the clipboard and Ctrl+V, as a user would bring it, so fillInputs is not
// used. The bytes are checked right after pasting and again by way of the run.
void WindowTest::pastedTextIsKeptExactly() {
  QFETCH(QString, json);
  QFETCH(bool, refused);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  outlet<QLineEdit>(window, "tfClassName").setText("Root");
  outlet<QAction>(window, "style-swift").trigger();
  putOnClipboard(json);
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();

  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);

  // For a lone surrogate there is no expected value to compare with: toUtf8 puts a replacement in
  // its place. Those rows are judged by the run, which has to fail to parse.
  if (!refused) QCOMPARE(heldJson(window), json.toUtf8());
  clickStart(window);
  if (refused) {
    QCOMPARE(console(window).toPlainText(), asLines({kStart, kParseFailed}));
    QCOMPARE(entriesOf(folder()), QStringList());
  } else {
    QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
  }
}

// Follows one text through a paste over a selection, typing, deleting, a paste by the menu's way,
// an undo, and a paste that makes it large. Each step starts from the text the last one left, so
// the order matters.
void WindowTest::pasteAtTheCaret() {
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
  // textValue() is asked for here rather than bytes(), because it is the copy that must come out
  // whole. The pasted text keeps its CR LF, and the blank typed after it stands before the closing
  // brace.
  QCOMPARE(jsonInput(window).textValue(), QByteArray("{\"a\": [2,\r\n3] }"));
  QTest::keyClick(&editor, Qt::Key_Backspace);
  QCOMPARE(heldJson(window), QByteArray("{\"a\": [2,\r\n3]}"));
  QVERIFY(!jsonInput(window).holdsLargeText());

  // The same from the context menu's entry, which calls paste().
  editor.setCursorPosition(0, 0);
  putOnClipboard(" ");
  editor.paste();
  // paste() leads to the same exact insertion as the key: the blank is in front and the CR LF
  // further on is untouched.
  QCOMPARE(heldJson(window), QByteArray(" {\"a\": [2,\r\n3]}"));

  // Undone in one step.
  editor.undo();
  // A single undo takes back the whole paste and nothing of the edits before it.
  QCOMPARE(heldJson(window), QByteArray("{\"a\": [2,\r\n3]}"));

  // A long line pasted into the text makes the whole of it large.
  const QByteArray line = oneLongLine(64 * 1024);
  editor.setCursorPosition(0, 0);
  putOnClipboard(QString::fromUtf8(line) + u'\n');
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  QVERIFY(jsonInput(window).holdsLargeText());
  // The limit applies to the result, not to the clipboard alone: the old text is kept behind the
  // pasted line, and both move to the large-text view together.
  QCOMPARE(heldJson(window), line + "\n{\"a\": [2,\r\n3]}");
}

void WindowTest::largeTextView_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("facts");  // as the view states them

  // The length of this line alone sends the text to the large-text view. The second row has only
  // short lines and gets there by its total size.
  const QByteArray line = oneLongLine(3 * 1024 * 1024);
  QTest::newRow("one line of 3 MiB") << line << QString("（%1 字节），1 行").arg(line.size());
  // Over the editor's size: many short lines, CR LF ends.
  QByteArray lines = "{\r\n";
  // The lines are counted while they are built: 1 for the opening "{", 1 for each key written by
  // the loop, and 2 at the end for "end" and the closing brace. The last line has no line end and
  // still counts.
  int count = 1;
  for (int i = 0; lines.size() < 4 * 1024 * 1024; ++i, ++count) lines += "  \"k" + QByteArray::number(i) + "\": [1, 2, 3],\r\n";
  lines += "  \"end\": null\r\n}";
  count += 2;
  QTest::newRow("4 MiB in short lines") << lines << QString("（%1 字节），%2 行").arg(lines.size()).arg(count);
}

// Goes through what the large-text view offers in one window: taking in a pasted text, stating its
// facts, scrolling, copying, and giving its bytes to the run. The editor stays empty throughout.
void WindowTest::largeTextView() {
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
  // A length of 0 shows that the text went straight to the other view instead of passing through
  // the editor, where a line of 3 MiB would be slow to lay out.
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
  // At the end the last page is shown. The smaller of page and line count covers a text shorter
  // than a page: with one line this is 0 + 1 = 1, while with many lines the first shown line is
  // the count less a page.
  QCOMPARE(view.firstShownLine() + std::min<std::uint64_t>(down.pageStep(), view.lineCount()), view.lineCount());
  if (view.lineCount() == 1) {
    // Along the one line to its very end.
    QVERIFY(across.maximum() > 1000000);
    QCOMPARE(across.value(), across.maximum());
    // Column numbers start at 0, so a sum greater than the length means the place just after the
    // last character is in view too.
    QVERIFY(view.firstShownColumn() + across.pageStep() > view.longestLineChars());
    // The generated text is ASCII, so its number of characters is its number of bytes.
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
  // The clipboard holds UTF-16, so the comparison goes back through UTF-8. In the second row it
  // also shows that CR LF was not turned into a bare line end.
  QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), json);
  QTest::keyClick(&view, Qt::Key_Escape);
  QVERIFY(!view.allSelected());

  // The run reads the held bytes.
  clickStart(window);
  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
}

void WindowTest::largeTextIsClearedOrReplacedInOneStep_data() {
  // The numbers choose a case of the switch in the test and have no meaning beyond that. The
  // expected focus and caret at the end depend on them as well.
  QTest::addColumn<int>("step");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("select all, delete") << 0 << QByteArray();
  QTest::newRow("select all, backspace") << 1 << QByteArray();
  QTest::newRow("the clear button") << 2 << QByteArray();
  QTest::newRow("select all, type a character") << 3 << QByteArray("{");
  QTest::newRow("paste a small text") << 4 << QByteArray("{\"small\": 1}");
  QTest::newRow("open a small file") << 5 << QByteArray("{\"file\": 1}");
}

// In a text this large nothing can be edited in place, so the ways out are to clear it or to
// replace it. Each has to work in a single action and lead back to the editor.
void WindowTest::largeTextIsClearedOrReplacedInOneStep() {
  QFETCH(int, step);
  QFETCH(QByteArray, after);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(oneLongLine(100 * 1024));
  auto& view = outlet<qm::LargeTextView>(window, "largeTextView");
  view.setFocus();

  switch (step) {
    case 0:
    case 1:
      QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
      QVERIFY(view.allSelected());
      // Delete and Backspace act on the whole text here because all of it is selected.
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
      window.openFile(writeFile(home.path(), QStringLiteral("small.json"), after));
      break;
  }

  QVERIFY(!jsonInput(window).holdsLargeText());
  QCOMPARE(heldJson(window), after);
  // An empty text counts as one empty line, not as none. The view lets go of its bytes when it
  // hands over, so two copies of the text are not kept.
  QCOMPARE(view.lineCount(), 1u);
  QVERIFY(view.bytes().empty());
  // The editor takes the keys from here on, after what is there.
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  // The view had the focus until now. Had it stayed there or gone nowhere, further typing would be
  // lost.
  QVERIFY(editor.hasFocus());
  QTest::keyClicks(&editor, "x");
  // Shows where the caret is left. After a typed "{" it stands behind it, giving "{x"; after a
  // paste or an opened file it stands at the start, giving "x{..."; after clearing there is only
  // the "x".
  QCOMPARE(heldJson(window), step == 3 ? after + "x" : (step >= 4 ? "x" + after : QByteArray("x")));
}

void WindowTest::failurePosition_data() {
  QTest::addColumn<QString>("json");
  QTest::addColumn<int>("line");
  // Line and column count from 1, and a column is a character. In {"名字😀": 1,} the closing brace is
  // the 11th character, though it would be the 12th UTF-16 unit and the 18th byte.
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("reason");

  QTest::newRow("trailing comma") << "{\n  \"a\": 1,\n}" << 3 << 1 << "逗号后不能直接结束";
  QTest::newRow("missing comma") << "{\n  \"a\": 1\n  \"b\": 2\n}" << 3 << 3 << "缺少逗号或右花括号";
  // The position is that of the first character that does not fit. In {"a": [1 2]} the "2" is the
  // 10th character.
  QTest::newRow("missing comma in an array") << "{\"a\": [1 2]}" << 1 << 10 << "缺少逗号或右方括号";
  QTest::newRow("single quotes") << "{\n  'a': 1\n}" << 2 << 3 << "此处应为双引号括起的键";
  // The text is 11 characters long and ends inside the string, so the position is one past its
  // end, column 12. In the next row a line end stands in that place; the column is the same but
  // the reason is another.
  QTest::newRow("unclosed string") << "{\"a\": \"abc}" << 1 << 12 << "字符串缺少结尾的双引号";
  QTest::newRow("a line end inside a string") << "{\"a\": \"abc}\n" << 1 << 12 << "字符串中有未转义的控制字符";
  // The column is that of the letter after the backslash: the backslash is the 9th character and
  // the "q" the 10th.
  QTest::newRow("bad escape") << "{\"a\": \"x\\qy\"}" << 1 << 10 << "无效的转义序列";
  QTest::newRow("invalid UTF-8: a lone surrogate pasted")
      << QString("{\"a\": \"x") + QChar(0xD83D) + "\"}" << 1 << 9 << "不是有效的 UTF-8 字符";
  QTest::newRow("a top level that is an array") << "\n  [{\"a\": 1}]" << 2 << 3 << "顶层必须是 JSON 对象";
  QTest::newRow("empty text") << "  \n " << 2 << 2 << "没有 JSON 内容";
  // Columns count characters, however many bytes or UTF-16 units each.
  QTest::newRow("columns in characters")
      << QString::fromUtf8("{\"名字\xF0\x9F\x98\x80\": 1,}") << 1 << 11 << "逗号后不能直接结束";
  // CR LF ends one line, not two, and a CR alone ends one as well. The third line is then "b" 2},
  // with the "2" as its 5th character, where a colon should be.
  QTest::newRow("CR LF and a lone CR end lines") << "{\r\n\"a\": 1,\r\"b\" 2}" << 3 << 5 << "键后缺少冒号";
  QTest::newRow("U+2028 does not end a line")
      << QString("{\"a") + QChar(0x2028) + "\": 1, \"b\": tru}" << 1 << 16 << "无效的字面量，应为 true、false 或 null";
  // Cutting off the final "}" and adding "x}" puts the "x" exactly where the brace was. That was
  // the last character, so its column equals the length of the original text.
  QTest::newRow("in the large-text view, far along one line")
      << QString::fromUtf8(oneLongLine(100 * 1024).chopped(1)) + "x}" << 1 << oneLongLine(100 * 1024).size()
      << "缺少逗号或右花括号";
}

// A failed run has to lead the user to the fault: the reason and the place in the message, the
// focus in whichever view holds the text, the caret or the scroll position at the fault, and in
// the editor a mark on its line.
void WindowTest::failurePosition() {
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
    // The view counts lines from 0 and the message from 1, hence the difference of one.
    QCOMPARE(view.firstShownLine(), static_cast<std::uint64_t>(line - 1));
    const std::uint64_t first = view.firstShownColumn();
    QVERIFY(first > 0);
    // The column counts from 1 and `first` from 0, so the fault is in sight when first <= column -
    // 1 < first + page. The two comparisons say the same without the subtraction. The check before
    // them makes sure the view really scrolled to the right.
    QVERIFY(first < static_cast<std::uint64_t>(column) &&
            static_cast<std::uint64_t>(column) <= first + view.horizontalScrollBar()->pageStep());
    return;
  }
  // Where the editor itself counts the cursor to be.
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  QVERIFY(editor.hasFocus());
  // Scintilla's positions are byte offsets into the UTF-8 text. They are fine for finding the line
  // but cannot be compared with a column directly.
  const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const long caretLine = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  const long lineStart = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, caretLine);
  QCOMPARE(caretLine + 1, long(line));
  // Counts the characters between the start of the line and the caret instead of taking the
  // difference of the two offsets, which would be too large on a line with Chinese text.
  QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, lineStart, caret) + 1, long(column));
  // The marker is on the failing line and on no other.
  for (int i = 0; i < editor.lines(); ++i) QCOMPARE(editor.markersAtLine(i) != 0, i == line - 1);
}

// A mark points at a place in the text as it was when the run failed. As soon as the text changes
// it may point at the wrong thing, so the mark and its message both have to go, without another
// run.
void WindowTest::failureMarkGoesWithTheNextChange() {
  ViewController window;
  fillInputs(window, "Root", "", "{\"a\": 1,}", false);
  clickStart(window);
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  QVERIFY(editor.markersAtLine(0) != 0);
  QVERIFY(!outlet<QLabel>(window, "jsonMessage").text().isEmpty());

  // From the end of {"a": 1,} the two deletions take the "}" and then the ",". Scintilla's own
  // commands are sent, so neither focus nor a shown window is needed.
  editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  editor.SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
  editor.SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
  QCOMPARE(heldJson(window), QByteArray("{\"a\": 1"));

  QCOMPARE(editor.markersAtLine(0), 0u);
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());

  // A run that succeeds leaves nothing marked.
  jsonInput(window).setText(QString("{}"));
  clickStart(window);
  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.h"), exportLine("Root.m"), kDone}));
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());
}

namespace {

qm::FilePreview& filePreview(ViewController& window) { return outlet<qm::FilePreview>(window, "filePreview"); }

// The names are in the preview's own order, which the tests compare with the order in which a run
// writes; they are not sorted.
QStringList previewNames(ViewController& window) {
  QStringList names;
  for (const qm::CollectedFile& file : filePreview(window).files()) names << qm::fromUtf8(file.name);
  return names;
}

// The check box of an option: the page's name of it and "Box".
QString boxName(const qm::ConversionOption& option) { return qm::fromUtf8(option.name) + QStringLiteral("Box"); }

// Checks the options of these names and leaves the others off.
void checkOptions(ViewController& window, const QStringList& checked) {
  // Walks all known options, so a call with an empty list switches each one off. An option added
  // to the table without a check box of the expected name ends the program in outlet().
  for (const qm::ConversionOption& option : qm::conversionOptions()) {
    const QString name = boxName(option);
    outlet<QCheckBox>(window, qPrintable(name)).setChecked(checked.contains(name));
  }
}

QStringList allOptions() {
  QStringList names;
  for (const qm::ConversionOption& option : qm::conversionOptions()) names << boxName(option);
  return names;
}

// Undoes asLines: only the empty piece after the last line end is dropped. "a\n\n" splits into
// "a", "" and "" and gives "a" and "", so an empty line of the console is not lost. An empty text
// gives an empty list.
QStringList linesOf(const QString& text) {
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// Texts the preview and Start must agree on, every kind of file among them:
// nested classes, arrays, names that will not compile and names that no
// file system takes.
const QByteArray kNested = R"({"id": 1, "owner": {"login": "x", "repos": [{"name": "q"}]}, "tags": ["a"]})";
// The key "a/b" would put a path separator into a file name, and the key of 300 letters is longer
// than the 255 bytes that common file systems allow. Both hold empty objects, which matters when
// classes are merged. The other keys give names that can be written but not compiled.
const QByteArray kHostile = R"({"id": 1, "ID": 2, "default": {"a-b": [{"x": 1.5}]}, "data": {"data": {}},
  "description": "d", "new": {}, "a/b": {}, ")" + QByteArray(300, 'k') + R"(": {}, "名字": {"值": null}})";

}  // namespace

void WindowTest::previewIsWhatStartWrites_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("style");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<bool>("refuses");  // some file is one the disk refuses

  // The flag at the end says whether some file of this text cannot be written. It is true for the
  // hostile text alone.
  const std::tuple<const char*, QByteArray, bool> texts[] = {{"nested", kNested, false},
                                                             {"names that will not compile or be written", kHostile, true},
                                                             {"empty object", "{}", false}};
  // No option, each alone, and all together.
  std::vector<std::pair<QString, QStringList>> optionSets{{QStringLiteral("no option"), {}}};
  // The rows follow the table of options, so a new option is tested without a change here.
  for (const qm::ConversionOption& option : qm::conversionOptions())
    optionSets.emplace_back(qm::fromUtf8(option.flag), QStringList{boxName(option)});
  // With a single option, "all together" would be the row made for it just above.
  if (qm::conversionOptions().size() > 1) optionSets.emplace_back(QStringLiteral("all options"), allOptions());
  // Every text is combined with every output style and every set of options.
  for (const auto& [textName, json, refuses] : texts)
    for (const qm::OutputStyle& style : qm::outputStyles())
      for (const auto& [optionsName, options] : optionSets)
        // Merged, the classes whose names no disk takes are empty ones
        // that another empty class stands for.
        QTest::addRow("%s, %s, %s", textName, style.id.data(), qPrintable(optionsName))
            << json << qm::fromUtf8(style.id) << options
            << (refuses && !options.contains(QStringLiteral("mergeClassesBox")));
}

// The files of the preview are, name for name and byte for byte, the files
// Start writes; a file the disk refuses is marked as the console reports it.
void WindowTest::previewIsWhatStartWrites() {
  QFETCH(QByteArray, json);
  QFETCH(QString, style);
  QFETCH(QStringList, options);
  QFETCH(bool, refuses);
  ViewController window;
  // The spy is made before the inputs change. A preview finished before anyone listened could not
  // be counted, and the count matters below.
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, " repo ", "XY", QString::fromUtf8(json), false);
  outlet<QAction>(window, qPrintable("style-" + style)).trigger();
  checkOptions(window, options);
  QVERIFY(updated.wait());
  // The name, the prefix, the JSON, the style and the options all changed in one go, yet a single
  // preview came of it: changes that follow closely on one another are gathered.
  QCOMPARE(updated.size(), 1);

  clickStart(window);

  const QStringList lines = linesOf(console(window).toPlainText());
  QStringList expectedLines{kStart};
  QStringList written;
  // The list is read after the run, because `result` is then what the run reported for each file,
  // while `text` is still what the preview made.
  for (const qm::CollectedFile& file : filePreview(window).files()) {
    const QString name = qm::fromUtf8(file.name);
    // Leaving out a file because one of that name exists belongs to exporting. It has no place in
    // a run with Start, whose folder is emptied first.
    QVERIFY(file.result != qm::SaveResult::Skipped);
    const bool refused = file.result == qm::SaveResult::Failed;
    // A refused file still has its line in the console, with the word for failure after the URL,
    // and the run goes on to the next file.
    expectedLines << (refused ? exportLine(name) + QStringLiteral("失败") : exportLine(name));
    if (refused) continue;
    written << name;
    QCOMPARE(contentsOf(folder() + u'/' + name), QByteArray::fromStdString(file.text));
  }
  expectedLines << kDone;
  QCOMPARE(lines, expectedLines);
  // Fewer files written than previewed means at least one was refused. That must be so in exactly
  // the rows that say so; otherwise a row meant to test refusals could pass without one.
  QCOMPARE(static_cast<std::size_t>(written.size()) < filePreview(window).files().size(), refuses);
  written.sort();
  QCOMPARE(entriesOf(folder()), written);
}

// A change to any input the run reads makes a new preview.
void WindowTest::previewFollowsEveryInput() {
  ViewController window;
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  // A new window makes a first preview without any input. It has to be waited for, or its signal
  // would be taken for the answer to the first change below.
  QVERIFY(updated.wait());
  // With no class name, the preview says what the run would say.
  QVERIFY(previewNames(window).isEmpty());
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(), kNoClassName);

  outlet<QLineEdit>(window, "tfClassName").setText("root");
  // wait() returns true only for a signal that arrives while it waits. Each change is therefore
  // followed by its own wait, and the result is read after that.
  QVERIFY(updated.wait());
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(), kParseFailed + QStringLiteral("\n第 1 行第 1 列：没有 JSON 内容"));

  jsonInput(window).setText(QString("{}"));
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"Root.h", "Root.m"}));
  QVERIFY(!outlet<QLabel>(window, "previewMessage").isVisibleTo(&window));

  jsonInput(window).setText(QString("{\"a\": {}}"));
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"Root.h", "Root.m", "A.h", "A.m"}));

  outlet<QLineEdit>(window, "tfPrefix").setText("QM");
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"QMRoot.h", "QMRoot.m", "QMA.h", "QMA.m"}));

  outlet<QAction>(window, "style-swift").trigger();
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"QMRoot.swift", "QMA.swift"}));

  outlet<QLineEdit>(window, "tfPrefix").setText("");
  // Two inputs change here before the single wait. They make one preview, so the next wait cannot
  // pick up a late signal from this step.
  jsonInput(window).setText(QString("{\"a\": {}, \"1\": {}}"));
  QVERIFY(updated.wait());
  const QStringList plain{"Root.swift", "A.swift", "1.swift"};
  QCOMPARE(previewNames(window), plain);
  // Each option on, then off again.
  for (const qm::ConversionOption& option : qm::conversionOptions()) {
    QCheckBox& box = outlet<QCheckBox>(window, qPrintable(boxName(option)));
    // Both directions are checked: switching an option off again has to make a new preview too.
    // After the loop all are off, so the names must be the plain ones again.
    for (const bool checked : {true, false}) {
      box.setChecked(checked);
      QVERIFY2(updated.wait(), qPrintable(boxName(option)));
    }
  }
  QCOMPARE(previewNames(window), plain);
  outlet<QCheckBox>(window, "validNamesBox").setChecked(true);
  QVERIFY(updated.wait());
  // "1" cannot begin an identifier, so its class is renamed "_1" and the file follows the class.
  QCOMPARE(previewNames(window), (QStringList{"Root.swift", "A.swift", "_1.swift"}));

  // A text that is no JSON object: the run's line, and where and why.
  jsonInput(window).setText(QString("{\"a\": 1,}"));
  QVERIFY(updated.wait());
  QVERIFY(previewNames(window).isEmpty());
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(),
           kParseFailed + QStringLiteral("\n第 1 行第 9 列：逗号后不能直接结束"));
  // The preview writes nothing and leaves the editor unmarked.
  QCOMPARE(console(window).toPlainText(), QString());
  // init removed the whole Downloads folder, so the model folder could only be here if the preview
  // had made it.
  QVERIFY(!QFileInfo::exists(folder()));
  QCOMPARE(outlet<qm::JsonEditor>(window, "jsonEditor").markersAtLine(0), 0u);
}

// An older preview that takes longer than a newer one is stopped by the
// newer change, and its result, come what may, is never shown.
void WindowTest::newerChangeWinsOverASlowerOlderOne() {
  ViewController window;
  qm::FilePreview& preview = filePreview(window);
  // Holds the older computation back until the test lets it go. The preview computes away from the
  // test's own thread, so blocking there leaves the window free to react to the newer change.
  QSemaphore releaseOlder;
  std::atomic<int> calls{0};
  std::atomic<bool> olderStarted{false}, olderToldToStop{false};
  // The function keeps references to the test's local variables. It must not be running any more
  // when they go, which is one reason why the test waits for isComputing() to turn false.
  preview.setCompute([&](const qm::RunRequest& request, const qm::PreviewCancelled& cancelled) {
    // fetch_add returns the count before the addition: the first call gets 0 and takes the slow
    // way, later ones get 1 or more and compute at once.
    if (calls.fetch_add(1) > 0) return qm::computePreview(request, cancelled);
    olderStarted = true;
    releaseOlder.acquire();
    // Asked after the release, by which time the newer change has been made and its result shown,
    // so the answer must be yes.
    olderToldToStop = cancelled();
    // Slow and deaf to the stop: a result all the same.
    return qm::computePreview(request, {});
  });
  QSignalSpy updated(&preview, &qm::FilePreview::updated);
  fillInputs(window, "Older", "", "{}", false);
  // The older computation has to be under way before the name changes. Otherwise the two changes
  // would be gathered into one preview and there would be nothing to overtake.
  QTRY_VERIFY(olderStarted);

  outlet<QLineEdit>(window, "tfClassName").setText("Newer");
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"Newer.h", "Newer.m"}));

  releaseOlder.release();
  QTRY_VERIFY(!preview.isComputing());
  // A finished result may still be waiting in the event queue. Handling the events now gives it
  // the chance to be shown, so the checks below would notice if it were.
  QCoreApplication::processEvents();
  QVERIFY(olderToldToStop);
  QCOMPARE(updated.size(), 1);
  QCOMPARE(previewNames(window), (QStringList{"Newer.h", "Newer.m"}));
  // One call for each name, and the late result did not set off another.
  QCOMPARE(calls.load(), 2);
}

// A text in the large-text view is previewed when the button asks, and
// then just as Start writes it.
void WindowTest::largeTextIsPreviewedOnRequest() {
  ViewController window;
  qm::FilePreview& preview = filePreview(window);
  std::atomic<int> calls{0};
  // Counts the calls and otherwise computes as usual, which lets the test tell "not computed" from
  // "computed but not shown".
  preview.setCompute([&](const qm::RunRequest& request, const qm::PreviewCancelled& cancelled) {
    ++calls;
    return qm::computePreview(request, cancelled);
  });
  QSignalSpy updated(&preview, &qm::FilePreview::updated);
  const QByteArray large = oneLongLine(100 * 1024);
  fillInputs(window, "Root", "", QString::fromUtf8(large), true);
  QVERIFY(jsonInput(window).holdsLargeText());
  QPushButton& update = outlet<QPushButton>(window, "updatePreviewButton");
  QVERIFY(update.isVisibleTo(&window));
  QVERIFY(previewNames(window).isEmpty());
  QVERIFY(outlet<QLabel>(window, "previewMessage").text().contains(QStringLiteral("更新预览")));
  // Nothing has been computed for the large text so far; the message names the button to press
  // instead.
  QCOMPARE(calls.load(), 0);

  QTest::mouseClick(&update, Qt::LeftButton);
  QVERIFY(updated.wait());
  QCOMPARE(calls.load(), 1);
  QCOMPARE(previewNames(window), QStringList{"Root.swift"});
  clickStart(window);
  QCOMPARE(contentsOf(folder() + "/Root.swift"), QByteArray::fromStdString(preview.files().front().text));

  // A change after it empties the preview until the next request.
  outlet<QLineEdit>(window, "tfPrefix").setText("QM");
  // Read without a wait: the old files go at once, since they no longer match the inputs. Until
  // the button is pressed again the preview stays empty.
  QVERIFY(previewNames(window).isEmpty());
  QVERIFY(update.isVisibleTo(&window));

  // Back to a small text, the preview follows by itself again.
  jsonInput(window).setText(QString("{}"));
  QVERIFY(!update.isVisibleTo(&window));
  QVERIFY(updated.wait());
  // The prefix typed while the text was large was not lost. It is part of the first preview made
  // after the change.
  QCOMPARE(previewNames(window), QStringList{"QMRoot.swift"});
}

void WindowTest::copyAndCopyAll() {
  ViewController window;
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, "repo", "", QString::fromUtf8(kNested), false);
  QVERIFY(updated.wait());
  // The files on the disk serve as the expected values: what is shown and what is copied are both
  // compared with them.
  clickStart(window);
  const QStringList names = previewNames(window);
  QCOMPARE(names, (QStringList{"Repo.h", "Repo.m", "Owner.h", "Owner.m", "Repos.h", "Repos.m"}));

  // The first file is shown at first; another is chosen in the list.
  auto& list = outlet<QListView>(window, "previewList");
  auto& shown = outlet<qm::CodeView>(window, "previewText");
  QCOMPARE(QByteArray(shown.bytes().data(), shown.bytes().size()), contentsOf(folder() + "/Repo.h"));
  // Row 3 is the fourth name, Owner.m. A file away from the start is chosen, so that showing or
  // copying the first one by mistake would be noticed.
  list.setCurrentIndex(list.model()->index(3, 0));
  QCOMPARE(QByteArray(shown.bytes().data(), shown.bytes().size()), contentsOf(folder() + u'/' + names[3]));
  QVERIFY(shown.isReadOnly());

  // Puts something in the clipboard that no file contains, so that a button doing nothing cannot
  // pass.
  putOnClipboard("something else");
  QTest::mouseClick(&outlet<QPushButton>(window, "copyFileButton"), Qt::LeftButton);
  QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), contentsOf(folder() + u'/' + names[3]));

  QTest::mouseClick(&outlet<QPushButton>(window, "copyAllFilesButton"), Qt::LeftButton);
  QByteArray all;
  for (const QString& name : names) {
    // The files are joined with a blank line between them, none before the first or after the
    // last, and each is headed by a comment line with its name: "// Repo.h\n...\n\n//
    // Repo.m\n...".
    if (!all.isEmpty()) all += "\n\n";
    all += "// " + name.toUtf8() + '\n' + contentsOf(folder() + u'/' + name);
  }
  QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), all);

  // A new preview keeps the chosen file chosen.
  outlet<QLineEdit>(window, "tfPrefix").setText("");
  // The added blank makes it a different text, so a new preview is computed, but the files come
  // out the same. The chosen row therefore still exists and has to be chosen again. The prefix was
  // empty already.
  jsonInput(window).setText(QString::fromUtf8(kNested) + u' ');
  QVERIFY(updated.wait());
  QCOMPARE(list.currentIndex().row(), 3);
}

void WindowTest::exportKeepsExistingFiles_data() {
  QTest::addColumn<bool>("folderExists");
  QTest::addColumn<QStringList>("before");  // files there before, each holding "old"
  QTest::addColumn<QStringList>("written");

  const QStringList all{"Repo.h", "Repo.m", "Owner.h", "Owner.m"};
  QTest::newRow("missing folder, made with its parents") << false << QStringList{} << all;
  QTest::newRow("empty folder") << true << QStringList{} << all;
  QTest::newRow("other files stay") << true << QStringList{"Notes.txt", "Repo.swift"} << all;
  QTest::newRow("a file of the run's is kept")
      << true << QStringList{"Owner.h"} << QStringList{"Repo.h", "Repo.m", "Owner.m"};
  QTest::newRow("every file is kept") << true << all << QStringList{};
}

// Exporting into a folder of the user's own must not destroy anything there: files that exist are
// kept and left out of the console's lines, and only those missing are written.
void WindowTest::exportKeepsExistingFiles() {
  QFETCH(bool, folderExists);
  QFETCH(QStringList, before);
  QFETCH(QStringList, written);
  // The row's name is part of the path, so each row has a folder of its own, with blanks in it.
  // "Xcode project" is a parent that may not exist yet either.
  const QString chosen = home.path() + QStringLiteral("/Xcode project/Models ") + QTest::currentDataTag();
  QVERIFY(QDir(chosen).removeRecursively());
  if (folderExists) QVERIFY(QDir().mkpath(chosen));
  for (const QString& name : before) writeFile(chosen, name, "old");
  ViewController window;
  window.appendMessage("上一次运行的消息");
  fillInputs(window, "repo", "", "{\"id\": 1, \"owner\": {\"login\": \"x\"}}", false);

  window.exportTo(chosen);

  QStringList lines{kStart};
  // A file that was kept has no line at all here, unlike a refused one, which would be listed as
  // failed.
  for (const QString& name : written)
    lines << QStringLiteral("导出") + QUrl::fromLocalFile(chosen + u'/' + name).toString(QUrl::FullyEncoded);
  lines << kDone;
  QCOMPARE(console(window).toPlainText(), asLines(lines));
  // The folder should hold what was there together with what was written. The two lists have no
  // name in common, since a file that existed is not written again.
  QStringList present = before + written;
  present.removeDuplicates();
  present.sort();
  QCOMPARE(entriesOf(chosen), present);
  for (const QString& name : before) QCOMPARE(contentsOf(chosen + u'/' + name), QByteArray("old"));
  for (const QString& name : written) QVERIFY(contentsOf(chosen + u'/' + name).startsWith("//"));
  // The kept files are named under the console; the folder is not shown,
  // and the Downloads folder is not touched.
  QLabel& note = outlet<QLabel>(window, "consoleNote");
  QStringList kept;
  // Notes.txt and Repo.swift were there too, but an Objective-C run writes no such files, so
  // nothing was withheld for them and the note must not appear on their account.
  for (const QString& name : before)
    if (!name.endsWith(".txt") && !name.endsWith(".swift")) kept << name;
  QCOMPARE(note.isVisibleTo(&window), !kept.isEmpty());
  for (const QString& name : kept) QVERIFY2(note.text().contains(name), qPrintable(note.text()));
  QVERIFY(!QFile::exists(openerLog()));
  QVERIFY(!QFileInfo::exists(folder()));
}

void WindowTest::exportWritesWhatTheCommandLineWrites_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("style");
  QTest::addColumn<QStringList>("options");

  QTest::newRow("nested, objc") << kNested << "repo" << "" << "objc" << QStringList{};
  QTest::newRow("nested, swift, prefix") << kNested << " repo" << "QM" << "swift" << QStringList{};
  QTest::newRow("unusable names, objc") << kHostile << "data" << "" << "objc" << QStringList{};
  QTest::newRow("unusable names, swift, all options") << kHostile << "data" << "X" << "swift" << allOptions();
  // A text that gives no files. It shows that both programs also agree on the lines of a failed
  // run.
  QTest::newRow("not an object") << QByteArray("[1]") << "Root" << "" << "objc" << QStringList{};
}

// Every front end makes the same files and lines of the same inputs: the
// window's export and quillmorph-cli --out into the same folder.
void WindowTest::exportWritesWhatTheCommandLineWrites() {
  QFETCH(QByteArray, json);
  QFETCH(QString, className);
  QFETCH(QString, prefix);
  QFETCH(QString, style);
  QFETCH(QStringList, options);
  // The command line's flag for each of the window's options.
  std::map<QString, QString> flags;
  // Built from the same table of options that the window uses, so a new option is passed on to the
  // command line without a change here.
  for (const qm::ConversionOption& option : qm::conversionOptions())
    flags[boxName(option)] = QStringLiteral("--") + qm::fromUtf8(option.flag);
  const QString out = home.path() + QStringLiteral("/out folder");
  const QString input = writeFile(home.path(), QStringLiteral("input.json"), json);

  // Emptied before the window's export and again before the command line's. Otherwise the second
  // would find the first one's files, keep them, and the comparison would be of a folder with
  // itself.
  QVERIFY(QDir(out).removeRecursively());
  ViewController window;
  fillInputs(window, className, prefix, QString::fromUtf8(json), false);
  outlet<QAction>(window, qPrintable("style-" + style)).trigger();
  checkOptions(window, options);
  window.exportTo(out);
  const QString windowLines = console(window).toPlainText();
  // Maps from name to contents, read before the folder is emptied for the second program.
  // Comparing the two maps compares names and bytes together.
  std::map<QString, QByteArray> windowFiles;
  for (const QString& name : entriesOf(out)) windowFiles[name] = contentsOf(out + u'/' + name);

  QVERIFY(QDir(out).removeRecursively());
  QStringList arguments{"--class", className, "--prefix", prefix, "--style", style, "--out", out};
  for (const QString& option : options) {
    QVERIFY2(flags.count(option), qPrintable("no flag known for " + option));
    arguments << flags.at(option);
  }
  arguments << input;
  QProcess cli;
  // The program is named by the full path the build passes in, because PATH holds nothing but the
  // test's opener.
  cli.start(QStringLiteral(QM_CLI_PATH), arguments);
  QVERIFY(cli.waitForFinished(30000));
  const QString cliLines = QString::fromUtf8(cli.readAllStandardOutput());
  std::map<QString, QByteArray> cliFiles;
  for (const QString& name : entriesOf(out)) cliFiles[name] = contentsOf(out + u'/' + name);

  // The lines contain the URLs of the files, which is why both programs have to write into the
  // same folder.
  QCOMPARE(windowLines, cliLines);
  QVERIFY(windowFiles == cliFiles);
  // Two empty results would be equal as well. This makes sure that files were really made, except
  // for the one text that is no object.
  QCOMPARE(windowFiles.empty(), json == "[1]");
}

// The dialog opens in the folder chosen last, while the window lives, and
// Qt's own memory of its dialogs stays out of the user's settings.
void WindowTest::exportDialogOffersTheLastFolder() {
  const QString chosen = home.path() + QStringLiteral("/chosen");
  QVERIFY(QDir().mkpath(chosen));
  // Takes away whatever earlier tests left there, so that anything found at the end was written by
  // this one.
  QDir(home.path() + QStringLiteral("/.config")).removeRecursively();
  {
    ViewController window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fillInputs(window, "Root", "", "{}", false);

    QTest::mouseClick(&outlet<QPushButton>(window, "exportButton"), Qt::LeftButton);
    QFileDialog* dialog = window.findChild<QFileDialog*>(QStringLiteral("exportDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which would make two spellings of one folder differ.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
    dialog->setDirectory(chosen);
    // Setting the directory and sending the signal together stand for a user who goes to the
    // folder and accepts it.
    emit dialog->fileSelected(chosen);
    dialog->close();
    // The closed dialog is destroyed a little later, by the event loop. Without waiting for that,
    // the search by name below could find this one instead of the next.
    QTRY_VERIFY(!window.findChild<QFileDialog*>(QStringLiteral("exportDialog")));
    QCOMPARE(entriesOf(chosen), (QStringList{"Root.h", "Root.m"}));

    outlet<QAction>(window, "actionExport").trigger();
    // The dialog from before is gone, so the pointer has to be looked up afresh.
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
  // entriesOf gives an empty list for a missing folder too, so it makes no difference whether
  // .config was made at all.
  QCOMPARE(entriesOf(home.path() + QStringLiteral("/.config")), QStringList{});
}

// Tab walks the window as it stands on the screen; the editor, where Tab
// indents, is left with Ctrl+Tab.
void WindowTest::tabOrderFollowsTheScreen() {
  ViewController window;
  window.resize(1000, 700);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, "Root", "", "{\"a\": {}}", false);
  // The walk begins once the preview shows its files, so that its buttons and list are in the
  // state the expected order is written for.
  QVERIFY(updated.wait());
  outlet<QLineEdit>(window, "tfClassName").setFocus();

  QStringList walked;
  // The limit ends the test if the focus never comes back to where it started, for example when
  // two widgets pass it back and forth.
  for (int i = 0; i < 40; ++i) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // The first round is complete. The check for an empty list lets the starting field itself be
    // entered.
    if (!walked.isEmpty() && focus->objectName() == "tfClassName") break;
    walked << focus->objectName();
    const bool editor = focus->objectName() == "jsonEditor";
    QTest::keyClick(focus, Qt::Key_Tab, editor ? Qt::ControlModifier : Qt::NoModifier);
  }
  // From top to bottom as on the screen. The option boxes come from the table, so their order
  // there has to be the order in the window.
  QStringList expected{"tfClassName", "tfPrefix", "styleButton"};
  expected << allOptions();
  expected << QStringList{"startButton",    "exportButton",       "openButton",  "jsonEditor",
                          "copyFileButton", "copyAllFilesButton", "previewList", "previewText",
                          "msgTextView"};
  QCOMPARE(walked, expected);
  // Nothing was typed on the way.
  QCOMPARE(heldJson(window), QByteArray("{\"a\": {}}"));
}

// In the editor Tab is a character to type, so the keyboard needs another way out. The test covers
// both halves: Tab and Shift+Tab stay and work on the text, while Ctrl+Tab and Ctrl+Shift+Tab
// leave without changing it.
void WindowTest::tabIndentsCtrlTabLeaves() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  jsonInput(window).setText(QString("{}"));
  qm::JsonEditor& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();
  // Position 1 is between the two braces, so what Tab puts in can be told from them below.
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1L);

  QTest::keyClick(&editor, Qt::Key_Tab);
  QVERIFY(editor.hasFocus());
  // How wide an indent is, and whether it is blanks or a tab, is left open: the text has to have
  // grown, the braces have to be at its ends, and between them there may be only white space.
  QVERIFY(heldJson(window).size() > 2);
  QCOMPARE(heldJson(window).front(), '{');
  QCOMPARE(heldJson(window).back(), '}');
  QCOMPARE(heldJson(window).mid(1).chopped(1).trimmed(), QByteArray());
  const QByteArray indented = heldJson(window);
  QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(editor.hasFocus());

  // Shift+Tab may have taken the indent back, so the indented text is put in again. The checks
  // below can then show that the keys for leaving take nothing away.
  editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, indented.constData());
  QTest::keyClick(&editor, Qt::Key_Tab, Qt::ControlModifier);
  // Ctrl+Tab goes forward out of the editor, into the preview. Which of its widgets gets the focus
  // is checked by the walk in tabOrderFollowsTheScreen.
  QVERIFY(filePreview(window).isAncestorOf(QApplication::focusWidget()));
  QCOMPARE(heldJson(window), indented);
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget()->objectName(), QString("openButton"));
  QCOMPARE(heldJson(window), indented);

  // The large-text view, where Tab moves on as it is, takes Ctrl+Tab too.
  jsonInput(window).setText(oneLongLine(100 * 1024));
  auto& large = outlet<qm::LargeTextView>(window, "largeTextView");
  large.setFocus();
  QTest::keyClick(&large, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(!large.hasFocus());
}

namespace {

// Visible widgets side by side in one layout or splitter must not cover one
// another, and each must have the room it asks for at least: what is
// wrong, or nothing.
QString overlaps(QWidget& parent) {
  // Goes down the tree of widgets and returns a description of the first fault it meets. Siblings
  // have their geometry in the coordinates of one parent, so their rectangles can be compared
  // directly.
  QList<QWidget*> children;
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Hidden widgets take no room, and children that are windows of their own, such as dialogs and
    // menus, may lie over the rest.
    if (widget && widget->isVisible() && !widget->isWindow()) children << widget;
  }
  for (int i = 0; i < children.size(); ++i) {
    QWidget& a = *children[i];
    // Only labels, buttons and line edits are held to the size they ask for, since their text
    // would be cut off. Views that scroll can do with less.
    const bool sized = qobject_cast<QLabel*>(&a) || qobject_cast<QAbstractButton*>(&a) ||
                       qobject_cast<QLineEdit*>(&a);
    if (sized && (a.width() < a.minimumSizeHint().width() || a.height() < a.minimumSizeHint().height()))
      return a.objectName() + " is smaller than it needs";
    // Starting after i compares each pair once and no widget with itself. Rectangles that merely
    // touch do not intersect.
    for (int j = i + 1; j < children.size(); ++j)
      if (a.geometry().intersects(children[j]->geometry())) return a.objectName() + " overlaps " + children[j]->objectName();
    // The insides of a scrolled view are its own.
    if (qobject_cast<QAbstractScrollArea*>(&a)) continue;
    // The deeper level is looked at only after this widget has been compared with its later
    // siblings, and the first message found is passed straight up.
    if (const QString inside = overlaps(a); !inside.isEmpty()) return inside;
  }
  return {};
}

}  // namespace

// Looks at the window in its fullest state, with files in the preview and the warning panel
// showing, first as small as it gets and then very wide.
void WindowTest::minimumSize() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, "Root", "", QString::fromUtf8(kNested), false);
  QVERIFY(updated.wait());
  // A run that shows names that will not compile, under the console.
  jsonInput(window).setText(QString("{\"description\": 1}"));
  clickStart(window);
  QVERIFY(outlet<QWidget>(window, "nameWarningPanel").isVisible());

  // Smaller than the window allows on purpose: Qt holds a window to its minimum size, so this ends
  // at the minimum.
  window.resize(400, 300);
  // The window keeps to its minimum size, which grows as the panel comes;
  // it settles once the layouts have taken in the panel.
  QTRY_COMPARE(overlaps(window), QString());
  QCOMPARE(window.size(), window.minimumSize());
  // The first line shows that the resize above was really held back, the second that the window
  // still fits on a small screen.
  QVERIFY(window.minimumWidth() > 400 && window.minimumHeight() > 300);
  QVERIFY(window.minimumWidth() <= 900 && window.minimumHeight() <= 600);
  auto& className = outlet<QLineEdit>(window, "tfClassName");
  const int character = className.fontMetrics().averageCharWidth();
  // Measured in average characters of the field's own font, so the check holds for any font or
  // screen density. The class name has room for 14 or more, the prefix for 5 or more.
  QVERIFY(className.width() >= 14 * character);
  QVERIFY(outlet<QLineEdit>(window, "tfPrefix").width() >= 5 * character);

  // A wide window does not stretch the fields to match.
  window.resize(1600, 1000);
  // A window system may apply a new size only after a while, hence the repeated comparison.
  QTRY_COMPARE(window.size(), QSize(1600, 1000));
  QTRY_COMPARE(overlaps(window), QString());
  QVERIFY(className.width() <= 40 * character);
  QVERIFY(outlet<QLineEdit>(window, "tfPrefix").width() <= 14 * character);
}

void WindowTest::openerFailureLine_data() {
  QTest::addColumn<QByteArray>("opener");  // empty: none on PATH
  QTest::newRow("the opener fails") << QByteArray("exit 4");
  QTest::newRow("no opener") << QByteArray();
}

// The console's lines stay the run's; a red line under it says the folder
// could not be shown, and where it is.
void WindowTest::openerFailureLine() {
  QFETCH(QByteArray, opener);
  // init has just written an opener that works. This row's own takes its place, or the file is
  // removed so that none can be found.
  if (opener.isEmpty())
    QVERIFY(QFile::remove(home.path() + QStringLiteral("/bin/xdg-open")));
  else
    writeOpener(opener);
  ViewController window;
  fillInputs(window, "Root", "", "{}", true);

  clickStart(window);

  QCOMPARE(console(window).toPlainText(), asLines({kStart, exportLine("Root.swift"), kDone}));
  QLabel& note = outlet<QLabel>(window, "consoleNote");
  QVERIFY(note.isVisibleTo(&window));
  QCOMPARE(note.text(), QStringLiteral("无法在文件管理器中打开文件夹“%1”").arg(folder()));
  // The note's text colour is set through its palette, a dark red that is readable on a light
  // window, unlike the white-on-dark console above it.
  QCOMPARE(note.palette().color(QPalette::WindowText), QColor(176, 0, 32));

  // The next run, with the folder shown, takes the line away.
  init();
  // The inputs are still those of the first run. Only the opener has changed, so it alone can be
  // why the note goes. The log holds one record because init has just deleted the old one.
  clickStart(window);
  QCOMPARE(contentsOf(openerLog()), openedFolder());
  QVERIFY(!note.isVisibleTo(&window));
}

void WindowTest::emptyClassNameIsPointedOut_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("json");
  QTest::addColumn<bool>("pointedOut");
  QTest::newRow("empty") << "" << "{}" << true;
  QTest::newRow("blanks only") << " \t " << "{}" << true;
  // Near misses: a name, and a run that fails for another reason.
  QTest::newRow("a name") << "Root" << "{}" << false;
  // This run fails as well, but over the JSON. The field must stay unmarked and the focus must not
  // go to it, or the user would be sent to the wrong place.
  QTest::newRow("a name and a bad text") << "x" << "{," << false;
}

void WindowTest::emptyClassNameIsPointedOut() {
  QFETCH(QString, className);
  QFETCH(QString, json);
  QFETCH(bool, pointedOut);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QLineEdit& field = outlet<QLineEdit>(window, "tfClassName");
  // Taken before the run, so the mark is found by a change of colour, whatever the theme's own
  // colour is.
  const QColor plain = field.palette().color(QPalette::Base);
  fillInputs(window, className, "", json, false);
  // The focus starts elsewhere; otherwise the field could have it without the run having done
  // anything.
  outlet<qm::JsonEditor>(window, "jsonEditor").setFocus();

  clickStart(window);

  if (pointedOut) QCOMPARE(console(window).toPlainText(), asLines({kNoClassName}));
  QCOMPARE(field.hasFocus(), pointedOut);
  // The mark is a property on the field with a background colour to go with it. Both are checked,
  // because either could be left behind when the other is cleared.
  QCOMPARE(field.property("missing").toBool(), pointedOut);
  QCOMPARE(field.palette().color(QPalette::Base) != plain, pointedOut);
  if (!pointedOut) return;

  // Typing a name takes the mark away.
  QTest::keyClicks(&field, "R");
  // One character is enough, typed after whatever the field held. In the row of blanks it makes
  // the name no longer blank.
  QVERIFY(!field.property("missing").toBool());
  QCOMPARE(field.palette().color(QPalette::Base), plain);
}

// The warning panel appears under the console after the run: the console
// still shows its last line.
void WindowTest::consoleKeepsItsLastLineAboveTheWarnings() {
  ViewController window;
  // Small enough that the console cannot show all the lines of the run below and has to scroll.
  window.resize(900, 640);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QString json = "{\"description\": 1";
  // With the top one this makes 31 classes of two files each: 62 export lines, 64 with the first
  // and the last. The key "description" before them is what brings up the warning panel.
  for (int i = 0; i < 30; ++i) json += QString(", \"k%1\": {}").arg(i);
  fillInputs(window, "Root", "", json + u'}', false);
  QPlainTextEdit& view = console(window);

  clickStart(window);

  QWidget& panel = outlet<QWidget>(window, "nameWarningPanel");
  QVERIFY(panel.isVisible());
  // The panel takes its room from the console once the layout is done anew, which happens in the
  // event loop. Until then the two geometries say nothing about each other.
  QTRY_VERIFY(view.geometry().bottom() < panel.geometry().top());
  QScrollBar& bar = *view.verticalScrollBar();
  QVERIFY(bar.maximum() > 0);
  // A view that gets shorter keeps its first line by default, which would push the last ones out
  // of sight. The window has to scroll again after the panel has come.
  QTRY_COMPARE(bar.value(), bar.maximum());
  // The block after the final line end is empty, so the last line with text is the one before it.
  // With 64 lines there are 65 blocks, numbered from 0, and kDone is number 63.
  QTextCursor last(view.document()->findBlockByNumber(view.document()->blockCount() - 2));
  QCOMPARE(last.block().text(), kDone);
  QVERIFY(view.viewport()->rect().contains(view.cursorRect(last)));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
