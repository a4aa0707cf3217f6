// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "output/memory_sink.h"

namespace qm {

// The files of a preview for a list view: one row per file, its name; a
// file the disk would refuse in red, marked as the console marks it.
class PreviewFileList final : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // The list is laid out afresh only when a name or a mark changes; new
  // texts under the same names leave the rows as they are.
  void setFiles(std::vector<CollectedFile> files);
  const std::vector<CollectedFile>& files() const { return files_; }
  // The row of the file of this name, or -1.
  int rowOf(const std::string& name) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<CollectedFile> files_;
};

}  // namespace qm
