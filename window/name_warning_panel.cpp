// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/name_warning_panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qm {
namespace {

QString shown(const std::string& text) { return QString::fromStdString(printableName(text)); }
QString quoted(const std::string& text) { return u'"' + shown(text) + u'"'; }

QString reason(const NameIssue& issue) {
  switch (issue.problem) {
    case NameProblem::Empty:
      return QStringLiteral("名称为空");
    case NameProblem::BadCharacter:
      return QStringLiteral("标识符中不能有 %1").arg(quoted(issue.detail));
    case NameProblem::BadFirst:
      return QStringLiteral("标识符不能以 %1 开头").arg(quoted(issue.detail));
    case NameProblem::Keyword:
      return QStringLiteral("是关键字");
    case NameProblem::Macro:
      return QStringLiteral("是编译器或头文件定义的宏");
    case NameProblem::NSObjectMember:
      return QStringLiteral("与 NSObject 的 %1 冲突").arg(shown(issue.detail));
    case NameProblem::OwnershipRule:
      return QStringLiteral("以单词 %1 开头，ARC 把它留给返回持有对象的方法").arg(quoted(issue.detail));
    case NameProblem::UsedName:
      return QStringLiteral("遮蔽了生成代码用到的 %1").arg(shown(issue.detail));
    case NameProblem::Duplicate:
      return QStringLiteral("重复声明，JSON 键 %1 也声明为此名称").arg(quoted(issue.detail));
    case NameProblem::SameSetter:
      return QStringLiteral("与 JSON 键 %1 的属性的 setter 相同").arg(quoted(issue.detail));
  }
  return {};
}

}  // namespace

QString nameWarningText(const NameWarning& warning) {
  QString where = shown(warning.className);
  if (warning.propertyName) {
    where += u'.' + shown(*warning.propertyName);
    if (*warning.propertyName != warning.key) where += QStringLiteral("（JSON 键 %1）").arg(quoted(warning.key));
  } else if (warning.className != warning.key) {
    where += QStringLiteral("（来自 %1）").arg(quoted(warning.key));
  }
  return where + QStringLiteral("：") + reason(warning.issue);
}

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

void NameWarningPanel::showWarnings(const std::vector<NameWarning>& warnings) {
  count_->setText(QStringLiteral("名称警告：%1 个名称无法编译").arg(warnings.size()));
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(warnings.size()));
  for (const NameWarning& warning : warnings) lines << nameWarningText(warning);
  list_->setPlainText(lines.join(u'\n'));
  setVisible(!warnings.empty());
}

}  // namespace qm
