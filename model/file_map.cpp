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
  return it == index_.end() ? nullptr : &models_[it->second];
}

std::optional<std::size_t> FileMap::position(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

FileModel& FileMap::insert(std::string name) {
  assert(!contains(name));
  FileModel& model = models_.emplace_back();
  model.fileName = std::move(name);
  index_.emplace(model.fileName, models_.size() - 1);
  return model;
}

namespace {

// Every class name in `type`, to be replaced in place.
template <class Type, class F>
void forEachClassName(Type& type, F&& f) {
  if (auto* model = std::get_if<ModelType>(&type)) f(model->className);
  if (auto* list = std::get_if<ListType>(&type)) forEachClassName(*list->item, f);
}

}  // namespace

void FileMap::mergeModels(const std::vector<std::size_t>& into) {
  assert(into.size() == models_.size());
  for (std::size_t i = 0; i < into.size(); ++i) {
    if (into[i] == i) continue;
    const FileModel& gone = models_[i];
    FileModel& kept = models_[into[i]];
    assert(into[into[i]] == into[i] && gone.propertys.size() == kept.propertys.size());
    for (std::size_t p = 0; p < gone.propertys.size(); ++p) {
      // Equal types put an "any" at one depth, which is where kinds clash.
      FileProperty& property = kept.propertys[p];
      if (property.mixedKinds.empty()) property.mixedDepth = gone.propertys[p].mixedDepth;
      property.mixedKinds.add(gone.propertys[p].mixedKinds);
    }
  }
  // References are redirected while every name still stands where the
  // index says.
  auto redirect = [&](std::string& name) {
    const auto it = index_.find(name);
    if (it != index_.end() && into[it->second] != it->second) name = models_[into[it->second]].fileName;
  };
  for (std::size_t i = 0; i < into.size(); ++i) {
    if (into[i] != i) continue;
    FileModel& model = models_[i];
    // The root's empty parent names no class, even beside a class whose
    // key gave it an empty name.
    if (i > 0) redirect(model.parentClass);
    for (FileProperty& property : model.propertys) forEachClassName(property.propertyType, redirect);
  }

  std::deque<FileModel> staying;
  for (std::size_t i = 0; i < into.size(); ++i)
    if (into[i] == i) staying.push_back(std::move(models_[i]));
  models_ = std::move(staying);
  index_.clear();
  index_.reserve(models_.size());
  for (std::size_t i = 0; i < models_.size(); ++i) index_.emplace(models_[i].fileName, i);
}

std::uint64_t FileMap::numberingHint(const std::string& base) const {
  auto it = hints_.find(base);
  return it == hints_.end() ? 0 : it->second;
}

void FileMap::setNumberingHint(const std::string& base, std::uint64_t next) {
  hints_[base] = next;
}

}  // namespace qm
