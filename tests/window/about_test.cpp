// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/about.h"

#include "window/qt_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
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
    // As the program does before its window, in an English locale here.
    QVERIFY(qm::useQtChinese(*qApp));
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
    // Qt's own button speaks the window's language.
    QCOMPARE(box->button(QMessageBox::Close)->text(), QStringLiteral("关闭"));
    box->button(QMessageBox::Close)->click();
    QTRY_VERIFY(window.findChildren<QMessageBox*>().isEmpty());
    about->trigger();
    QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);
  }

  // Qt's file dialog, as the window opens it, in Chinese throughout.
  void fileDialogSpeaksChinese() {
    QFileDialog dialog(nullptr, QStringLiteral("打开 JSON 文件"), home.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("打开(&O)"));
    for (const QFileDialog::DialogLabel label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType}) {
      const QString text = dialog.labelText(label);
      QVERIFY2(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00; }), qPrintable(text));
    }
  }

 private:
  QTemporaryDir home;
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
