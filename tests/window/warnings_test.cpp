// SPDX-License-Identifier: GPL-3.0-or-later
// The warnings under the console: the names that will not compile and the
// properties whose type their values do not settle, those of the preview
// as the inputs change and those of Start's run; and the root class's own
// name under the field it is typed in.
#include "tests/window/window_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include "run/json_text.h"
#include "window/file_preview.h"
#include "window/json_input.h"

using namespace qm::testing;
using qm::ViewController;

namespace {

// Names that will not compile, each for a reason of its own, and values
// of mixed kinds in the second element of an array.
const QByteArray kUnusableNames = R"({"id": 1, "ID": 2, "description": "d", "@type": "t", "newValue": "v", "root": {},
  "items": [{"v": 1}, {"v": "a"}]})";

// Their warnings as the class "root" in the Objective-C style, the
// title first.
const QStringList kObjcWarnings{
    QStringLiteral("名称警告：5 个名称无法编译"),
    QStringLiteral("Root.ID：重复声明，JSON 键 \"id\" 也声明为此名称"),
    QStringLiteral("Root.description：与 NSObject 的 description 冲突"),
    QStringLiteral("Root.@type：标识符中不能有 \"@\""),
    QStringLiteral("Root.newValue：以单词 \"new\" 开头，ARC 把它留给返回持有对象的方法"),
    QStringLiteral("1Root（来自 \"root\"）：标识符不能以 \"1\" 开头"),
};

// The panel's title and lines; nothing while it is hidden.
QStringList panelLines(ViewController& window) {
  if (!outlet<QWidget>(window, "nameWarningPanel").isVisibleTo(&window)) return {};
  return QStringList{outlet<QLabel>(window, "nameWarningCount").text()} +
         outlet<QPlainTextEdit>(window, "nameWarningList").toPlainText().split(u'\n');
}

enum class Change { ChosenNames, AllElements, Style, Text, ClassName, LargeText };

}  // namespace

Q_DECLARE_METATYPE(Change)

class WarningsTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void nameWarnings_data();
  void nameWarnings();
  void warningsFollowThePreview_data();
  void warningsFollowThePreview();
  void classNameWarningUnderTheField_data();
  void classNameWarningUnderTheField();
};

void WarningsTest::nameWarnings_data() {
  QTest::addColumn<bool>("swift");
  QTest::addColumn<bool>("validNames");
  QTest::addColumn<QStringList>("written");
  QTest::addColumn<QStringList>("warnings");

  const QStringList objcWarnings{
      QStringLiteral("Root.ID：重复声明，JSON 键 \"id\" 也声明为此名称"),
      QStringLiteral("Root.description：与 NSObject 的 description 冲突"),
      QStringLiteral("Root.@type：标识符中不能有 \"@\""),
      QStringLiteral("Root.newValue：以单词 \"new\" 开头，ARC 把它留给返回持有对象的方法"),
      QStringLiteral("1Root（来自 \"root\"）：标识符不能以 \"1\" 开头"),
  };
  QStringList swiftWarnings = objcWarnings;
  swiftWarnings.removeAt(3);
  QTest::newRow("Objective-C, names as they are")
      << false << false << QStringList{"Root.h", "Root.m", "1Root.h", "1Root.m"} << objcWarnings;
  QTest::newRow("Swift, names as they are")
      << true << false << QStringList{"Root.swift", "1Root.swift"} << swiftWarnings;
  QTest::newRow("Objective-C, names that compile")
      << false << true << QStringList{"Root.h", "Root.m", "Root1.h", "Root1.m"} << QStringList{};
  QTest::newRow("Swift, names that compile") << true << true << QStringList{"Root.swift", "Root1.swift"}
                                             << QStringList{};
}

// The warnings go under the console; the console's lines stay as they were.
void WarningsTest::nameWarnings() {
  QFETCH(bool, swift);
  QFETCH(bool, validNames);
  QFETCH(QStringList, written);
  QFETCH(QStringList, warnings);
  ViewController window;
  fillInputs(window, "root", "",
             R"({"id": 1, "ID": 2, "description": "d", "@type": "t", "newValue": "v", "root": {}})", swift);
  QCheckBox& box = outlet<QCheckBox>(window, "validNamesBox");
  QVERIFY(!box.isChecked());
  box.setChecked(validNames);

  clickStart(window);

  QStringList lines{kStart};
  for (const QString& name : written) lines << exportLine(name);
  lines << kDone;
  QCOMPARE(console(window).toPlainText(), asLines(lines));
  QWidget& panel = outlet<QWidget>(window, "nameWarningPanel");
  QCOMPARE(panel.isVisibleTo(&window), !warnings.isEmpty());
  if (!warnings.isEmpty()) {
    QCOMPARE(outlet<QLabel>(window, "nameWarningCount").text(),
             QStringLiteral("名称警告：%1 个名称无法编译").arg(warnings.size()));
    QCOMPARE(outlet<QPlainTextEdit>(window, "nameWarningList").toPlainText(), warnings.join(u'\n'));
  }

  // A run without unusable names takes the panel away again.
  fillInputs(window, "root", "", "{}", swift);
  clickStart(window);
  QVERIFY(!panel.isVisibleTo(&window));
}

void WarningsTest::warningsFollowThePreview_data() {
  QTest::addColumn<Change>("change");
  QTest::addColumn<QStringList>("shown");       // after the preview of the change
  QTest::addColumn<QStringList>("afterStart");  // after Start on it

  QStringList swift = kObjcWarnings;
  swift.removeAt(4);
  swift[0] = QStringLiteral("名称警告：4 个名称无法编译");
  // The class from "root" is no longer a second Root.
  const QStringList renamed{
      QStringLiteral("名称警告：5 个名称无法编译"),
      QStringLiteral("Order Response（来自 \"order response\"）：标识符中不能有 \" \""),
      QStringLiteral("Order Response.ID：重复声明，JSON 键 \"id\" 也声明为此名称"),
      QStringLiteral("Order Response.description：与 NSObject 的 description 冲突"),
      QStringLiteral("Order Response.@type：标识符中不能有 \"@\""),
      QStringLiteral("Order Response.newValue：以单词 \"new\" 开头，ARC 把它留给返回持有对象的方法"),
  };
  QStringList mixed = kObjcWarnings;
  mixed[0] = QStringLiteral("名称警告：5 个名称无法编译；类型警告：1 个属性的类型不全由值定出");
  mixed << QStringLiteral("Items.v：值的类型各不相同（整数、文本），声明为可存任意值");
  QTest::newRow("an option that chooses the names") << Change::ChosenNames << QStringList{} << QStringList{};
  QTest::newRow("an option that reads every element") << Change::AllElements << mixed << mixed;
  QTest::newRow("the style") << Change::Style << swift << swift;
  QTest::newRow("a text without them") << Change::Text << QStringList{} << QStringList{};
  QTest::newRow("the class name") << Change::ClassName << renamed << renamed;
  // No preview, so no warnings, until 更新预览; Start shows its own.
  QTest::newRow("a text that waits for 更新预览") << Change::LargeText << QStringList{} << kObjcWarnings;
}

// The panel shows the warnings of the preview shown, before Start as
// after it, and they change with every input; Start shows its run's.
void WarningsTest::warningsFollowThePreview() {
  QFETCH(Change, change);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, afterStart);
  ViewController window;
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, "root", "", QString::fromUtf8(kUnusableNames), false);
  QVERIFY(updated.wait());
  QCOMPARE(panelLines(window), kObjcWarnings);
  clickStart(window);
  QCOMPARE(panelLines(window), kObjcWarnings);

  switch (change) {
    case Change::ChosenNames:
      outlet<QCheckBox>(window, "validNamesBox").setChecked(true);
      break;
    case Change::AllElements:
      outlet<QCheckBox>(window, "allElementsBox").setChecked(true);
      break;
    case Change::Style:
      outlet<QAction>(window, "style-swift").trigger();
      break;
    case Change::Text:
      jsonInput(window).setText(QString("{}"));
      break;
    case Change::ClassName:
      outlet<QLineEdit>(window, "tfClassName").setText("order response");
      break;
    case Change::LargeText: {
      QByteArray large = kUnusableNames;
      large.insert(large.size() - 1, QByteArray(static_cast<qsizetype>(qm::kEditorLimits.textBytes), ' '));
      jsonInput(window).setText(large);
      break;
    }
  }
  if (change != Change::LargeText) QVERIFY(updated.wait());

  QCOMPARE(panelLines(window), shown);
  clickStart(window);
  QCOMPARE(panelLines(window), afterStart);
}

void WarningsTest::classNameWarningUnderTheField_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("style");
  QTest::addColumn<bool>("validNames");
  QTest::addColumn<QString>("warning");  // empty: none

  const QString blank = QStringLiteral("Order Response（来自 \"order response\"）：标识符中不能有 \" \"");
  QTest::newRow("a blank") << "order response" << "objc" << false << blank;
  QTest::newRow("a blank, Swift") << "order response" << "swift" << false << blank;
  QTest::newRow("a hyphen") << "order-response" << "objc" << false
                            << QStringLiteral("Order-Response（来自 \"order-response\"）：标识符中不能有 \"-\"");
  QTest::newRow("a leading digit") << "2order" << "swift" << false
                                   << QStringLiteral("2Order（来自 \"2order\"）：标识符不能以 \"2\" 开头");
  // Near misses: names that compile, blanks around one, a run that
  // chooses the names, a style that does, and no name at all.
  QTest::newRow("one word") << "OrderResponse" << "objc" << false << "";
  QTest::newRow("an underscore") << "order_response" << "swift" << false << "";
  QTest::newRow("blanks around a name") << "  order " << "objc" << false << "";
  QTest::newRow("a blank, names that compile") << "order response" << "objc" << true << "";
  QTest::newRow("a blank, Codable") << "order response" << "codable" << false << "";
  QTest::newRow("no name") << "" << "objc" << false << "";
}

// The root class's own name warning stands right under the field as the
// preview shows it, stays after Start, and goes once the name is fixed.
void WarningsTest::classNameWarningUnderTheField() {
  QFETCH(QString, className);
  QFETCH(QString, style);
  QFETCH(bool, validNames);
  QFETCH(QString, warning);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  outlet<QAction>(window, qPrintable("style-" + style)).trigger();
  outlet<QCheckBox>(window, "validNamesBox").setChecked(validNames);
  fillInputs(window, className, "", "{\"id\": 1}", false);
  QVERIFY(updated.wait());

  QLabel& note = outlet<QLabel>(window, "classNameWarning");
  QCOMPARE(note.isVisibleTo(&window), !warning.isEmpty());
  if (warning.isEmpty()) return;
  QCOMPARE(note.text(), warning);
  QCOMPARE(note.palette().color(QPalette::WindowText), QColor(176, 0, 32));
  // Under the field, from its left edge, before what follows the field.
  QLineEdit& field = outlet<QLineEdit>(window, "tfClassName");
  const QRect fieldRect(field.mapTo(&window, QPoint()), field.size());
  QTRY_VERIFY(QRect(note.mapTo(&window, QPoint()), note.size()).top() > fieldRect.bottom());
  const QRect noteRect(note.mapTo(&window, QPoint()), note.size());
  QCOMPARE(noteRect.left(), fieldRect.left());
  QVERIFY(noteRect.top() - fieldRect.bottom() < field.height());
  QWidget& options = outlet<QWidget>(window, "validNamesBox");
  QVERIFY(noteRect.bottom() < options.mapTo(&window, QPoint()).y());

  clickStart(window);
  QCOMPARE(note.text(), warning);
  QVERIFY(note.isVisibleTo(&window));

  field.setText(QStringLiteral("Order"));
  QVERIFY(updated.wait());
  QVERIFY(!note.isVisibleTo(&window));
}

QTEST_MAIN(WarningsTest)
#include "warnings_test.moc"
