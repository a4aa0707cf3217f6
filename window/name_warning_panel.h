// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "generate/name_check.h"
#include "generate/type_check.h"

class QLabel;
class QPlainTextEdit;

namespace qm {

// Under the console: how many names of the preview shown (or of the run
// Start made) will not compile and how many properties hold values no one
// type fits, and one line for each, in the window's language. Hidden while
// there are none.
class NameWarningPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit NameWarningPanel(QWidget* parent = nullptr);

  // Shows these warnings in place of the earlier ones; none hides the panel.
  void showWarnings(const std::vector<NameWarning>& names, const std::vector<TypeWarning>& types);

 private:
  // The list shows this many lines at least, when there are as many, and
  // at most this many before it scrolls.
  static constexpr qsizetype kLeastLines = 3;
  static constexpr qsizetype kMostLines = 8;
  // The list's height for this many lines, a scroll bar for a long one.
  int heightOf(qsizetype lines) const;

  QLabel* count_;
  QPlainTextEdit* list_;
};

}  // namespace qm
