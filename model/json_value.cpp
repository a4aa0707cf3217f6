// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_value.h"

namespace qm {

std::optional<JsonValue> JsonValue::firstElement() const {
  if (kind() != JsonKind::Array || !node_->first) return std::nullopt;
  return JsonValue(node_->first.get());
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const {
  std::vector<std::pair<std::string_view, JsonValue>> members;
  if (kind() != JsonKind::Object) return members;
  members.reserve(node_->members.size());
  for (const JsonMember& member : node_->members) members.emplace_back(member.key, JsonValue(member.value.get()));
  return members;
}

}  // namespace qm
