// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/preview_file_list.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "output/messages.h"
#include "window/qt_text.h"

namespace qm {

// Serves the files of a preview to a list view from one vector, row i being element i. setFiles
// replaces the vector, rowCount and data read it for the view, and rowOf searches it from the
// front. A file whose result is Failed gets a suffix, a red text and a tooltip.
void PreviewFileList::setFiles(std::vector<CollectedFile> files) {
  const bool sameRows = std::equal(files.begin(), files.end(), files_.begin(), files_.end(),
                                   [](const CollectedFile& a, const CollectedFile& b) {
                                     return a.name == b.name && a.result == b.result;
                                   });
  // The texts may differ although names and results match, so the vector is still replaced;
  // without a reset the view keeps its selection.
  if (sameRows) {
    files_ = std::move(files);
    return;
  }
  beginResetModel();
  files_ = std::move(files);
  endResetModel();
}

int PreviewFileList::rowOf(const std::string& name) const {
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (files_[i].name == name) return static_cast<int>(i);
  return -1;
}

int PreviewFileList::rowCount(const QModelIndex& parent) const {
  // A valid parent is a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

QVariant PreviewFileList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(files_.size())) return {};
  const CollectedFile& file = files_[static_cast<std::size_t>(index.row())];
  const bool failed = file.result == SaveResult::Failed;
  switch (role) {
    case Qt::DisplayRole:
      return failed ? fromUtf8(file.name) + u' ' + fromUtf8(messages::kFailed) : fromUtf8(file.name);
    case Qt::ForegroundRole:
      return failed ? QVariant(QBrush(QColor(176, 0, 32))) : QVariant();
    case Qt::ToolTipRole:
      return failed ? QStringLiteral("文件系统不接受这个文件名：开始或导出时写入会失败") : QVariant();
    default:
      return {};
  }
}

}  // namespace qm
