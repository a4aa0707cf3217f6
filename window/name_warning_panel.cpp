// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/name_warning_panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "generate/warning_text.h"
#include "window/qt_text.h"

namespace qm {

// Turns the warnings of a run into a title and a read-only list with one line for each. The
// constructor builds both widgets once and leaves the panel hidden; each showWarnings call then
// replaces title and lines, sizes the list through heightOf and decides whether the panel is seen.
// Nothing is kept between calls but what the widgets hold.
NameWarningPanel::NameWarningPanel(QWidget* parent)
    : QWidget(parent), count_(new QLabel(this)), list_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("nameWarningPanel"));
  count_->setObjectName(QStringLiteral("nameWarningCount"));
  list_->setObjectName(QStringLiteral("nameWarningList"));
  list_->setReadOnly(true);
  list_->setUndoRedoEnabled(false);
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // As tall as its lines, up to a few: the console above it takes the room.
  list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(count_);
  layout->addWidget(list_);
  hide();
}

void NameWarningPanel::showWarnings(const std::vector<NameWarning>& names, const std::vector<TypeWarning>& types) {
  count_->setText(fromUtf8(warningTitle(names, types)));
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(names.size() + types.size()));
  for (const NameWarning& warning : names) lines << fromUtf8(warningText(warning, TextLanguage::Chinese));
  for (const TypeWarning& warning : types) lines << fromUtf8(warningText(warning, TextLanguage::Chinese));
  list_->setPlainText(lines.join(u'\n'));
  // With 2 lines both bounds are heightOf(2), which fixes the height; with 20 the bounds are 3 and
  // 8 lines, and the list scrolls for the rest.
  list_->setMinimumHeight(heightOf(std::min<qsizetype>(lines.size(), kLeastLines)));
  list_->setMaximumHeight(heightOf(std::min<qsizetype>(lines.size(), kMostLines)));
  setVisible(!lines.empty());
}

// The scroll bar's extent is counted even when none shows: lines do not wrap, so a long one brings
// up a horizontal bar that would take the last line's room.
int NameWarningPanel::heightOf(qsizetype lines) const {
  return list_->fontMetrics().lineSpacing() * static_cast<int>(lines) +
         2 * static_cast<int>(list_->document()->documentMargin()) + 2 * list_->frameWidth() +
         list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
}

}  // namespace qm
