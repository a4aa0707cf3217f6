// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/message_console.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace qm {

void MessageConsole::resizeEvent(QResizeEvent* event) {
  QScrollBar& bar = *verticalScrollBar();
  const bool showedBottom = bar.value() == bar.maximum();
  QPlainTextEdit::resizeEvent(event);
  if (showedBottom) bar.setValue(bar.maximum());
}

void clearConsole(QPlainTextEdit& view) { view.clear(); }

void appendConsoleLine(QPlainTextEdit& view, const QString& message) {
  QScrollBar& bar = *view.verticalScrollBar();
  // Read before the append: afterwards the maximum has grown.
  const bool showedBottom = bar.value() == bar.maximum();

  // The colour is the only property of the new text; font and the rest
  // stay the view's.
  QTextCharFormat white;
  white.setForeground(Qt::white);
  // A document always ends in an empty block, so inserting "message\n"
  // there leaves exactly the lines each followed by "\n". A cursor of its
  // own leaves the user's caret and selection alone, and inserting at the
  // end lays out only the new blocks, however long the console has grown.
  QTextCursor end(view.document());
  end.movePosition(QTextCursor::End);
  end.insertText(message + u'\n', white);

  if (showedBottom) {
    // A run holds the main thread, so nothing is painted before it ends:
    // moving the shown pixels up for every line would be wasted work. With
    // updates held back while scrolling, the view is marked for one repaint
    // instead.
    QWidget& viewport = *view.viewport();
    const bool updates = viewport.updatesEnabled();
    viewport.setUpdatesEnabled(false);
    bar.setValue(bar.maximum());
    viewport.setUpdatesEnabled(updates);
  }
}

}  // namespace qm
