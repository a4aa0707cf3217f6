// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_value.h"

namespace qm {

std::optional<JsonValue> JsonValue::firstElement() const {
  if (!node_ || !node_->seen.contains(ValueKind::Array) || node_->container->first.seen.empty()) return std::nullopt;
  return JsonValue(&node_->container->first);
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const {
  std::vector<std::pair<std::string_view, JsonValue>> members;
  if (!node_ || !node_->seen.contains(ValueKind::Object)) return members;
  members.reserve(node_->container->members.size());
  for (const JsonMember& member : node_->container->members) members.emplace_back(member.key, JsonValue(&member.value));
  return members;
}

}  // namespace qm
