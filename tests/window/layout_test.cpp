// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: the least size at which everything still fits,
// fields that keep to a useful width however wide the window, views that
// keep a useful size, and splitters that stay where they were put.
#include "tests/window/window_support.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QtTest>

#include "run/json_text.h"
#include "window/file_preview.h"
#include "window/json_input.h"

using namespace qm::testing;
using qm::ViewController;

namespace {

// Visible widgets side by side in one layout or splitter must not cover one
// another, and each must have the room it asks for at least: what is
// wrong, or nothing.
QString overlaps(QWidget& parent) {
  QList<QWidget*> children;
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget->isVisible() && !widget->isWindow()) children << widget;
  }
  for (int i = 0; i < children.size(); ++i) {
    QWidget& a = *children[i];
    const bool sized = qobject_cast<QLabel*>(&a) || qobject_cast<QAbstractButton*>(&a) ||
                       qobject_cast<QLineEdit*>(&a);
    if (sized && (a.width() < a.minimumSizeHint().width() || a.height() < a.minimumSizeHint().height()))
      return a.objectName() + " is smaller than it needs";
    for (int j = i + 1; j < children.size(); ++j)
      if (a.geometry().intersects(children[j]->geometry())) return a.objectName() + " overlaps " + children[j]->objectName();
    // The insides of a scrolled view are its own.
    if (qobject_cast<QAbstractScrollArea*>(&a)) continue;
    if (const QString inside = overlaps(a); !inside.isEmpty()) return inside;
  }
  return {};
}

// Many classes, Discount_Codes the longest name among them, and more names
// that will not compile than the warning panel shows at once.
QByteArray manyClassesAndWarnings() {
  QByteArray json = R"({"discount_codes": {"code": "x"})";
  for (int i = 0; i < 30; ++i) json += ", \"k" + QByteArray::number(i) + "\": {}";
  for (int i = 0; i < 20; ++i) json += ", \"@w" + QByteArray::number(i) + "\": 1";
  return json + '}';
}

// Drags the handle of a splitter by `by`, as the mouse does.
void dragHandle(QSplitter& splitter, QPoint by) {
  QWidget& handle = *splitter.handle(1);
  const QPoint from = handle.rect().center();
  QTest::mousePress(&handle, Qt::LeftButton, {}, from);
  QTest::mouseMove(&handle, from + by);
  QTest::mouseRelease(&handle, Qt::LeftButton, {}, from + by);
}

// Where the handles of the window's three splitters stand.
QList<QList<int>> splitterSizes(ViewController& window) {
  return {outlet<QSplitter>(window, "splitter").sizes(), outlet<QSplitter>(window, "workSplitter").sizes(),
          outlet<QSplitter>(window, "previewSplitter").sizes()};
}

enum class Happening { WarningsComeAndGo, ClassNameWarning, TextAwaitsUpdate, TextFails, WindowResized };

}  // namespace

Q_DECLARE_METATYPE(Happening)

class LayoutTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void minimumSize();
  void viewsKeepAUsefulSize_data();
  void viewsKeepAUsefulSize();
  void splitterPositionsAreKept_data();
  void splitterPositionsAreKept();
};

void LayoutTest::minimumSize() {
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

  window.resize(400, 300);
  // The window keeps to its minimum size, which grows as the panel comes;
  // it settles once the layouts have taken in the panel.
  QTRY_COMPARE(overlaps(window), QString());
  QCOMPARE(window.size(), window.minimumSize());
  QVERIFY(window.minimumWidth() > 400 && window.minimumHeight() > 300);
  QVERIFY(window.minimumWidth() <= 900 && window.minimumHeight() <= 600);
  auto& className = outlet<QLineEdit>(window, "tfClassName");
  const int character = className.fontMetrics().averageCharWidth();
  QVERIFY(className.width() >= 14 * character);
  QVERIFY(outlet<QLineEdit>(window, "tfPrefix").width() >= 5 * character);

  // A wide window does not stretch the fields to match.
  window.resize(1600, 1000);
  QTRY_COMPARE(window.size(), QSize(1600, 1000));
  QTRY_COMPARE(overlaps(window), QString());
  QVERIFY(className.width() <= 40 * character);
  QVERIFY(outlet<QLineEdit>(window, "tfPrefix").width() <= 14 * character);
}

void LayoutTest::viewsKeepAUsefulSize_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<bool>("least");  // the window at its least size, or as it opens
  QTest::newRow("Swift, as the window opens") << "swift" << false;
  QTest::newRow("Objective-C, as the window opens") << "objc" << false;
  QTest::newRow("Swift, the least window") << "swift" << true;
}

// After a run with a full warning panel, the console still shows six lines
// and the list of files a name such as Discount_Codes.swift whole.
void LayoutTest::viewsKeepAUsefulSize() {
  QFETCH(QString, style);
  QFETCH(bool, least);
  ViewController window;
  if (least) window.resize(400, 300);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  if (!least) QCOMPARE(window.size(), QSize(960, 680));
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  outlet<QAction>(window, qPrintable("style-" + style)).trigger();
  fillInputs(window, "Root", "", QString::fromUtf8(manyClassesAndWarnings()), false);
  QVERIFY(updated.wait());
  clickStart(window);
  QVERIFY(outlet<QWidget>(window, "nameWarningPanel").isVisible());
  if (least) QTRY_COMPARE(window.size(), window.minimumSize());

  QPlainTextEdit& view = console(window);
  QTRY_VERIFY(view.viewport()->height() >= 6 * view.fontMetrics().lineSpacing());
  auto& list = outlet<QListView>(window, "previewList");
  QVERIFY(previewNames(window).contains("Discount_Codes." + QString(style == "objc" ? "h" : "swift")));
  QVERIFY(list.verticalScrollBar()->isVisible());
  // The widest name's whole width, by the list's own measure.
  QVERIFY2(list.viewport()->width() >= list.sizeHintForColumn(0),
           qPrintable(QStringLiteral("%1 < %2").arg(list.viewport()->width()).arg(list.sizeHintForColumn(0))));
}

void LayoutTest::splitterPositionsAreKept_data() {
  QTest::addColumn<Happening>("happening");
  QTest::newRow("the warning panel comes and goes") << Happening::WarningsComeAndGo;
  QTest::newRow("a class name warning comes and goes") << Happening::ClassNameWarning;
  QTest::newRow("a text that waits for 更新预览") << Happening::TextAwaitsUpdate;
  QTest::newRow("a text that fails") << Happening::TextFails;
  QTest::newRow("the window larger and back") << Happening::WindowResized;
}

// Where the user put the handles they stay, whatever the window shows and
// takes away meanwhile, for as long as it is open.
void LayoutTest::splitterPositionsAreKept() {
  QFETCH(Happening, happening);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, "Root", "", "{}", true);
  QVERIFY(updated.wait());
  // The console as small as it goes, the text narrower, the list wider.
  dragHandle(outlet<QSplitter>(window, "splitter"), {0, 1000});
  dragHandle(outlet<QSplitter>(window, "workSplitter"), {-100, 0});
  dragHandle(outlet<QSplitter>(window, "previewSplitter"), {60, 0});
  const QList<QList<int>> put = splitterSizes(window);

  switch (happening) {
    case Happening::WarningsComeAndGo: {
      jsonInput(window).setText(manyClassesAndWarnings());
      QVERIFY(updated.wait());
      clickStart(window);
      QVERIFY(outlet<QWidget>(window, "nameWarningPanel").isVisible());
      QPlainTextEdit& view = console(window);
      QTRY_VERIFY(view.viewport()->height() >= 6 * view.fontMetrics().lineSpacing());
      jsonInput(window).setText(QString("{}"));
      QVERIFY(updated.wait());
      QVERIFY(!outlet<QWidget>(window, "nameWarningPanel").isVisible());
      break;
    }
    case Happening::ClassNameWarning:
      outlet<QLineEdit>(window, "tfClassName").setText("order response");
      QVERIFY(updated.wait());
      QVERIFY(outlet<QLabel>(window, "classNameWarning").isVisible());
      outlet<QLineEdit>(window, "tfClassName").setText("Order");
      QVERIFY(updated.wait());
      break;
    case Happening::TextAwaitsUpdate:
      jsonInput(window).setText(oneLongLine(static_cast<int>(qm::kEditorLimits.textBytes) + 1));
      QVERIFY(outlet<QWidget>(window, "updatePreviewButton").isVisible());
      break;
    case Happening::TextFails:
      jsonInput(window).setText(QString("{\"a\": 1,}"));
      QVERIFY(updated.wait());
      QVERIFY(outlet<QWidget>(window, "previewMessage").isVisible());
      break;
    case Happening::WindowResized: {
      const QSize before = window.size();
      window.resize(1400, 1000);
      QTRY_COMPARE(window.size(), QSize(1400, 1000));
      window.resize(before);
      QTRY_COMPARE(window.size(), before);
      break;
    }
  }

  QTRY_COMPARE(splitterSizes(window), put);
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
