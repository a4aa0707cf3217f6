// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_value.h"

#include <algorithm>
#include <unordered_map>

#include "model/text_forms.h"

namespace qm {

// Reads the kept nodes of a document and folds one object's member values into a single node. The
// views and keys handed out point into those nodes and own nothing, so the nodes must outlive
// them. The fold builds a separate tree that the caller owns, recursing through objects and array
// elements alike. Throughout, a kind in a node's seen set is taken as proof that its container
// exists.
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

namespace {

// Each form flag survives only if it held on both sides, so one plain text rules a form out for
// good.
void mergeTexts(TextFacts& into, const TextFacts& from) {
  into.count += from.count;
  into.allDateTimes = into.allDateTimes && from.allDateTimes;
  into.allUrls = into.allUrls && from.allUrls;
  into.allUuids = into.allUuids && from.allUuids;
  into.enumLike = into.enumLike && from.enumLike;
  if (!into.enumLike) {
    into.values = {};
    return;
  }
  for (const std::string& value : from.values)
    if (std::find(into.values.begin(), into.values.end(), value) == into.values.end()) into.values.push_back(value);
  // The limit itself is still allowed; one distinct value more ends the enumeration, and later
  // merges cannot revive it.
  if (into.values.size() > kMostEnumValues) {
    into.enumLike = false;
    into.values = {};
  }
}

// Merged objects larger than this find their members through an index.
constexpr std::size_t kScanLimit = 16;
using MemberIndexes = std::unordered_map<const JsonContainer*, std::unordered_map<std::string, std::size_t>>;

// `from` merged into `into`: the kinds, counts and text forms of both, and
// their containers merged member by member.
void mergeNode(JsonNode& into, const JsonNode& from, MemberIndexes& indexes) {
  into.kind = from.kind;
  into.number = from.number;
  into.seen.add(from.seen);
  into.present += from.present;
  if (from.texts) {
    if (!into.texts) into.texts = std::make_unique<TextFacts>(*from.texts);
    else mergeTexts(*into.texts, *from.texts);
  }
  if (!from.container) return;
  if (!into.container) into.container = std::make_unique<JsonContainer>();
  JsonContainer& container = *into.container;
  // Objects and presence add up alike, so they stay comparable: merging {"x":1} and {"x":null},
  // where counted, gives 2 objects but x present once.
  container.objects += from.container->objects;
  mergeNode(container.first, from.container->first, indexes);
  std::vector<JsonMember>& members = container.members;
  for (const JsonMember& member : from.container->members) {
    std::size_t at = members.size();
    // Indexes are keyed by the container's heap address, which stays put when a members vector
    // above it reallocates.
    if (const auto index = indexes.find(&container); index != indexes.end()) {
      if (const auto found = index->second.find(member.key); found != index->second.end()) at = found->second;
    } else {
      for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].key == member.key) at = i;
    }
    if (at == members.size()) {
      members.push_back(JsonMember{member.key, {}});
      auto index = indexes.find(&container);
      if (index != indexes.end()) {
        index->second.emplace(member.key, at);
      } else if (members.size() > kScanLimit) {
        // Built once, when the 17th member arrives, over all members so far; later additions are
        // entered one by one above.
        auto& fresh = indexes[&container];
        for (std::size_t i = 0; i < members.size(); ++i) fresh.emplace(members[i].key, i);
      }
    }
    // The recursion only grows containers below this member, so the reference into members stays
    // valid.
    mergeNode(members[at].value, member.value, indexes);
  }
}

}  // namespace

std::unique_ptr<JsonNode> JsonValue::mergedMemberValues() const {
  if (!node_ || !node_->seen.contains(ValueKind::Object) || node_->container->members.empty()) return nullptr;
  auto merged = std::make_unique<JsonNode>();
  MemberIndexes indexes;
  for (const JsonMember& member : node_->container->members) mergeNode(*merged, member.value, indexes);
  return merged;
}

}  // namespace qm
