// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/about.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  // Nothing the box might look up is the user's.
  void initTestCase() {
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("PATH", home.path().toUtf8());
  }

  // The entry is reached through the menu bar, as a user reaches it, and
  // its box names the version the build was made with.
  void entryShowsVersion() {
    QMainWindow window;
    qm::addHelpMenu(window);
    window.show();

    QMenu* help = window.menuBar()->findChild<QMenu*>(QStringLiteral("helpMenu"));
    QVERIFY(help);
    QCOMPARE(window.menuBar()->actions().value(0), help->menuAction());
    auto* about = window.findChild<QAction*>(QStringLiteral("aboutAction"));
    QVERIFY(about);
    QVERIFY(help->actions().contains(about));

    about->trigger();
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("aboutBox"));
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral("Quillmorph " QM_EXPECTED_VERSION)));
    QVERIFY(box->text().contains(QStringLiteral("GPL-3.0-or-later")));

    // A second request shows the same box, not another.
    about->trigger();
    QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);

    // Closed, it is gone, and the entry opens a new one.
    box->button(QMessageBox::Close)->click();
    QTRY_VERIFY(window.findChildren<QMessageBox*>().isEmpty());
    about->trigger();
    QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);
  }

 private:
  QTemporaryDir home;
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
