// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_model.h"

#include <algorithm>

namespace qm {

bool EnumType::operator==(const EnumType& other) const {
  if (values.size() != other.values.size()) return false;
  // Sorting copies keeps both lists in first-seen order; repeats count, so {a, a, b} differs from
  // {a, b, b}.
  std::vector<std::string> mine = values, theirs = other.values;
  std::sort(mine.begin(), mine.end());
  std::sort(theirs.begin(), theirs.end());
  return mine == theirs;
}

namespace {

// Recurses through lists and maps until a class or a plain type ends it; the result points into
// `type` and must not outlive it.
template <class Type>
const std::string* classNameOf(const Type& type) {
  if (const auto* model = std::get_if<ModelType>(&type)) return &model->className;
  if (const auto* list = std::get_if<ListType>(&type)) return classNameOf(*list->item);
  if (const auto* map = std::get_if<MapType>(&type)) return classNameOf(*map->value);
  return nullptr;
}

}  // namespace

const std::string* classNameIn(const ArrayItemType& type) { return classNameOf(type); }
const std::string* classNameIn(const PropertyType& type) { return classNameOf(type); }

std::size_t listDepth(const PropertyType& type) {
  const auto* list = std::get_if<ListType>(&type);
  if (!list) return 0;
  std::size_t depth = 1;
  const ArrayItemType* item = &*list->item;
  // Follows lists only: a list of lists of objects takes depth from 1 to 2, while a map ends the
  // walk and yields 0.
  for (; const auto* inner = std::get_if<ListType>(item); item = &*inner->item) ++depth;
  return std::holds_alternative<ModelType>(*item) ? depth : 0;
}

}  // namespace qm
