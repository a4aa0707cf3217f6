// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_model.h"

namespace qm {

// One look inside a list is enough, as ArrayItemType here cannot hold another list; the result
// points into `type`.
const std::string* classNameIn(const PropertyType& type) {
  if (const auto* model = std::get_if<ModelType>(&type)) return &model->className;
  if (const auto* list = std::get_if<ListType>(&type))
    if (const auto* model = std::get_if<ModelType>(&list->item)) return &model->className;
  return nullptr;
}

}  // namespace qm
