// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_model.h"

namespace qm {

const std::string* classNameIn(const ArrayItemType& type) {
  if (const auto* model = std::get_if<ModelType>(&type)) return &model->className;
  if (const auto* list = std::get_if<ListType>(&type)) return classNameIn(*list->item);
  return nullptr;
}

const std::string* classNameIn(const PropertyType& type) {
  if (const auto* model = std::get_if<ModelType>(&type)) return &model->className;
  if (const auto* list = std::get_if<ListType>(&type)) return classNameIn(*list->item);
  return nullptr;
}

std::size_t listDepth(const PropertyType& type) {
  const auto* list = std::get_if<ListType>(&type);
  if (!list) return 0;
  std::size_t depth = 1;
  for (const ArrayItemType* item = &*list->item; const auto* inner = std::get_if<ListType>(item); item = &*inner->item)
    ++depth;
  return depth;
}

}  // namespace qm
