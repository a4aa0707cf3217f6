// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace qm {

// The window's console: a read-only plain text view under the rules
// below. Made smaller while it shows its last line (the warning panel
// appearing under it, say), it keeps that line in view.
class MessageConsole final : public QPlainTextEdit {
  Q_OBJECT

 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The console's rules over a plain text view, so that any view the window
// uses as its console behaves the same. A run starts by emptying it.
void clearConsole(QPlainTextEdit& view);

// Appends `message` and "\n" in white at the end, leaving the text already
// there as it is. The view follows its tail only when it showed its bottom
// before the append; a user who scrolled up stays where they are.
void appendConsoleLine(QPlainTextEdit& view, const QString& message);

}  // namespace qm
