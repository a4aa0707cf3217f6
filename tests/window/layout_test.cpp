// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: the least size at which everything still fits, and
// fields that keep to a useful width however wide the window.
#include "tests/window/window_support.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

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

}  // namespace

class LayoutTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void minimumSize();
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

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
