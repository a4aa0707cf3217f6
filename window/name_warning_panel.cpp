// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/name_warning_panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "generate/warning_text.h"
#include "window/qt_text.h"

namespace qm {

NameWarningPanel::NameWarningPanel(QWidget* parent)
    : QWidget(parent), count_(new QLabel(this)), list_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("nameWarningPanel"));
  count_->setObjectName(QStringLiteral("nameWarningCount"));
  list_->setObjectName(QStringLiteral("nameWarningList"));
  list_->setReadOnly(true);
  list_->setUndoRedoEnabled(false);
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  list_->setMaximumHeight(list_->fontMetrics().lineSpacing() * 8);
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
  setVisible(!lines.empty());
}

}  // namespace qm
