// SPDX-License-Identifier: GPL-3.0-or-later
// The warnings under the console: the names that will not compile and the
// properties whose type their values do not settle.
#include "tests/window/window_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

using namespace qm::testing;
using qm::ViewController;

class WarningsTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void nameWarnings_data();
  void nameWarnings();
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

QTEST_MAIN(WarningsTest)
#include "warnings_test.moc"
