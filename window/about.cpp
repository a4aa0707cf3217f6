// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/about.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "run/output_style.h"
#include "version.h"
#include "window/qt_text.h"

namespace qm {

// Builds the Help menu's About entry and the rich text it shows. addHelpMenu() connects the action
// to a handler that looks for an open box among the window's direct children, makes one from
// aboutText() when there is none, then opens and raises it.
QString aboutText() {
  // One arg() call fills the markers by number in a single pass, so a "%2" inside a value would
  // stay as it is.
  return QStringLiteral(
             "<h3>Quillmorph %1</h3>"
             "<p>把 JSON 示例转换成 %3 模型类。</p>"
             "<p>Turns a sample JSON document into model classes: %4.</p>"
             "<p>License: GPL-3.0-or-later<br><a href=\"%2\">%2</a></p>")
      .arg(fromUtf8(kVersion), fromUtf8(kHomepageUrl), fromUtf8(styleLabelListChinese()).toHtmlEscaped(),
           fromUtf8(styleSummaryList()).toHtmlEscaped());
}

void addHelpMenu(QMainWindow& window) {
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  help->setObjectName(QStringLiteral("helpMenu"));
  QAction* about = help->addAction(QStringLiteral("关于 Quillmorph(&A)"));
  about->setObjectName(QStringLiteral("aboutAction"));
  about->setMenuRole(QAction::AboutRole);
  // With the window as context the connection ends when the window does, before the captured
  // reference could dangle.
  QObject::connect(about, &QAction::triggered, &window, [&window] {
    // Window-modal and not waited for, so that the window's own event loop
    // keeps running; a second request raises the open box.
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("aboutBox"), Qt::FindDirectChildrenOnly);
    if (!box) {
      box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("关于 Quillmorph"), aboutText(), QMessageBox::Close,
                            &window);
      box->setObjectName(QStringLiteral("aboutBox"));
      // A closed box deletes itself, so findChild() finds nothing and the next request builds a
      // new one.
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->setTextFormat(Qt::RichText);
      box->setTextInteractionFlags(Qt::TextBrowserInteraction);
      box->setIconPixmap(window.windowIcon().pixmap(64));
    }
    box->open();
    box->raise();
  });
}

}  // namespace qm
