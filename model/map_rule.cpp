// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/map_rule.h"

#include "model/text_forms.h"

namespace qm {
namespace {

// Whether values of these kinds have one type: one kind, or the numbers
// that make a decimal.
bool oneType(KindSet kinds) {
  // Nulls never decide the type, but values that are all null leave an empty set, which matches
  // nothing below.
  kinds = kinds.without(ValueKind::Null);
  if (kinds.contains(ValueKind::LargeInteger)) {
    kinds = kinds.without(ValueKind::LargeInteger);
    kinds.add(ValueKind::Integer);
  }
  using K = ValueKind;
  // The match is exact: strings mixed with integers equal none of these sets and fail.
  for (const KindSet one : {KindSet{K::Object}, KindSet{K::Array}, KindSet{K::String}, KindSet{K::Bool},
                            KindSet{K::Integer}, KindSet{K::Double}, KindSet{K::Integer, K::Double}})
    if (kinds == one) return true;
  return false;
}

}  // namespace

bool isUsedAsMap(const JsonValue& object, const JsonValue& values) {
  const auto members = object.members();
  if (members.empty() || !oneType(values.kinds())) return false;
  std::size_t dataKeys = 0, countryCodes = 0;
  for (const auto& [key, value] : members) {
    switch (dataKeyOf(key)) {
      case DataKey::None:
        break;
      // Kept out of dataKeys, since these count only when every key is one.
      case DataKey::CountryCode:
        ++countryCodes;
        break;
      case DataKey::Number:
      case DataKey::Version:
      case DataKey::Date:
      case DataKey::Id:
        ++dataKeys;
        break;
    }
  }
  // With 4 keys, 3 data keys pass (300 >= 300); with 3 keys, 2 do not (200 >= 225).
  if (dataKeys > 0 && dataKeys * 100 >= members.size() * kDataKeyPercent) return true;
  if (members.size() >= 2 && countryCodes == members.size()) return true;
  if (members.size() < kManyMapKeys) return false;
  // oneType has already passed, so without objects there are no shapes left to compare.
  if (!values.kinds().contains(ValueKind::Object)) return true;
  const std::size_t allKeys = values.members().size();
  // allKeys counts distinct keys across all the values. If it is 10, a value with 5 keys passes
  // and one with 4 makes the object a class; null values are skipped.
  for (const auto& [key, value] : members)
    if (value.kinds().contains(ValueKind::Object) && value.members().size() * 2 < allKeys) return false;
  return true;
}

}  // namespace qm
