// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_registry.h"

#include <cassert>

#include "model/capitalize.h"

namespace qm {

void ClassRegistry::clear(std::string prefix) {
  index_.clear();
  models_.clear();
  lastCounters_.clear();
  prefix_ = std::move(prefix);
}

bool ClassRegistry::contains(std::string_view name) const {
  return index_.find(name) != index_.end();
}

const ClassModel* ClassRegistry::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &models_[it->second];
}

std::optional<std::size_t> ClassRegistry::position(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

ClassModel& ClassRegistry::registered(std::string name) {
  assert(!contains(name));
  ClassModel& model = models_.emplace_back();
  model.name = std::move(name);
  index_.emplace(model.name, models_.size() - 1);
  return model;
}

ClassModel& ClassRegistry::insert(std::string name) {
  ClassModel& model = registered(std::move(name));
  model.key = model.name;
  return model;
}

ClassModel& ClassRegistry::add(std::string_view key) {
  std::string capitalizedKey = capitalized(key);
  std::string name = prefix_ + capitalizedKey;
  std::uint64_t counter = 0;
  if (contains(name)) {
    // Counters up to the last one found taken are known taken, so the
    // search resumes after them.
    std::uint64_t& last = lastCounters_[capitalizedKey];
    do {
      counter = ++last;
      name = prefix_;
      name += std::to_string(counter);
      name += capitalizedKey;
    } while (contains(name));
  }
  ClassModel& model = registered(std::move(name));
  model.counter = counter;
  model.key = std::string(key);
  return model;
}

namespace {

// Every class name in `type`, to be replaced in place.
template <class Type, class F>
void forEachClassName(Type& type, F&& f) {
  if (auto* model = std::get_if<ModelType>(&type)) f(model->className);
  if (auto* list = std::get_if<ListType>(&type)) forEachClassName(*list->item, f);
  if (auto* map = std::get_if<MapType>(&type)) forEachClassName(*map->value, f);
}

}  // namespace

void ClassRegistry::mergeModels(const std::vector<std::size_t>& into) {
  assert(into.size() == models_.size());
  for (std::size_t i = 0; i < into.size(); ++i) {
    if (into[i] == i) continue;
    const ClassModel& gone = models_[i];
    ClassModel& kept = models_[into[i]];
    assert(into[into[i]] == into[i] && gone.properties.size() == kept.properties.size());
    for (std::size_t p = 0; p < gone.properties.size(); ++p) {
      // Equal types put an "any" at one depth, which is where kinds clash.
      Property& property = kept.properties[p];
      if (property.mixedKinds.empty()) property.mixedDepth = gone.properties[p].mixedDepth;
      property.mixedKinds.add(gone.properties[p].mixedKinds);
      // Always there only where every class that merges has it always.
      property.required = property.required && gone.properties[p].required;
      if (!property.onlyNull) property.onlyNullDepth = gone.properties[p].onlyNullDepth;
      property.onlyNull = property.onlyNull || gone.properties[p].onlyNull;
    }
  }
  // References are redirected while every name still stands where the
  // index says.
  auto redirect = [&](std::string& name) {
    const auto it = index_.find(name);
    if (it != index_.end() && into[it->second] != it->second) name = models_[into[it->second]].name;
  };
  for (std::size_t i = 0; i < into.size(); ++i) {
    if (into[i] != i) continue;
    ClassModel& model = models_[i];
    // The root's empty parent names no class, even beside a class whose
    // key gave it an empty name.
    if (i > 0) redirect(model.parent);
    for (Property& property : model.properties) forEachClassName(property.type, redirect);
  }

  std::deque<ClassModel> staying;
  for (std::size_t i = 0; i < into.size(); ++i)
    if (into[i] == i) staying.push_back(std::move(models_[i]));
  models_ = std::move(staying);
  index_.clear();
  index_.reserve(models_.size());
  for (std::size_t i = 0; i < models_.size(); ++i) index_.emplace(models_[i].name, i);
}

}  // namespace qm
