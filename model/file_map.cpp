// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_map.h"

#include <cassert>

namespace qm {

void FileMap::clear() {
  index_.clear();
  models_.clear();
  hints_.clear();
}

bool FileMap::contains(std::string_view name) const {
  return index_.find(name) != index_.end();
}

const FileModel* FileMap::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

FileModel& FileMap::insert(std::string name) {
  assert(!contains(name));
  FileModel& model = models_.emplace_back();
  model.fileName = std::move(name);
  index_.emplace(model.fileName, &model);
  return model;
}

std::uint64_t FileMap::numberingHint(const std::string& base) const {
  auto it = hints_.find(base);
  return it == hints_.end() ? 0 : it->second;
}

void FileMap::setNumberingHint(const std::string& base, std::uint64_t next) {
  hints_[base] = next;
}

}  // namespace qm
