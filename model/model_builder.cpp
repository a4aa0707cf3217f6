// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/model_builder.h"

#include <optional>

#include <utility>

#include "model/capitalize.h"
#include "model/class_merge.h"
#include "model/scalar_tests.h"

namespace qm {

ModelBuilder::ModelBuilder(ClassRegistry& registry, std::string prefix, const Options& options)
    : registry_(registry),
      allElements_(options.has(Option::AllElements)),
      strictTypes_(options.has(Option::AllElements) && options.has(Option::StrictTypes)) {
  registry_.clear(std::move(prefix));
}

std::string ModelBuilder::buildModel(std::string_view key, const JsonValue& object) {
  return build(key, object, false);
}

std::string ModelBuilder::build(std::string_view key, const JsonValue& object, bool fromArray) {
  // Registered before any member is read: nested objects met below must see
  // this name as taken.
  ClassModel& model = registry_.add(key);
  model.parent = std::string(parent_);
  model.fromArray = fromArray;
  const std::string_view outer = std::exchange(parent_, model.name);
  auto members = object.members();
  model.properties.reserve(members.size());
  for (const auto& [memberKey, memberValue] : members) {
    Property property;
    property.key = std::string(memberKey);
    property.type = allElements_ ? unifiedType<PropertyType>(memberKey, memberValue, 0, property)
                                         : inferPropertyType(memberKey, memberValue);
    model.properties.push_back(std::move(property));
  }
  parent_ = outer;
  return model.name;
}

PropertyType ModelBuilder::inferPropertyType(std::string_view key, const JsonValue& value) {
  if (allElements_) {
    Property clashes;
    return unifiedType<PropertyType>(key, value, 0, clashes);
  }
  switch (value.kind()) {
    case JsonKind::Object:
      return ModelType{build(key, value, false)};
    case JsonKind::Array:
      return firstElementType(key, value);
    case JsonKind::String:
      return StringType{};
    case JsonKind::Number:
    case JsonKind::Null:
      break;
  }
  // Booleans are numbers too and scan as "1" and "0", so they are told
  // apart before the integer test.
  if (isDecimalNumber(value)) return FloatType{};
  if (isBoolLiteral(value)) return BoolType{};
  if (scansAsInteger(value)) return IntType{};
  return IdType{};
}

PropertyType ModelBuilder::firstElementType(std::string_view key, const JsonValue& array) {
  // Only the first element shapes the list; later ones are never read.
  auto first = array.firstElement();
  if (!first) return ListType{IdType{}};
  if (first->isObject()) return ListType{ModelType{build(key, *first, true)}};
  if (first->isString()) return ListType{StringType{}};
  if (isDecimalNumber(*first)) return ListType{FloatType{}};
  if (isBoolLiteral(*first)) return ListType{BoolType{}};
  if (scansAsInteger(*first)) return ListType{IntType{}};
  return ListType{IdType{}};
}

template <class Type>
Type ModelBuilder::unifiedType(std::string_view key, const JsonValue& value, std::uint8_t depth,
                               Property& property) {
  using K = ValueKind;
  // A null, or a key missing from some objects, leaves the type to the
  // other values; integers and decimals share the decimal type. Integers
  // beyond the signed 64-bit range are integers like the others, but
  // strict types make them decimals, which a signed 64-bit integer type
  // would fail to decode.
  KindSet kinds = value.kinds().without(K::Null);
  const bool large = kinds.contains(K::LargeInteger);
  if (large) {
    kinds = kinds.without(K::LargeInteger);
    kinds.add(K::Integer);
  }
  if (kinds.empty()) return IdType{};
  if (kinds == KindSet{K::Object}) return ModelType{build(key, value, depth > 0)};
  if (kinds == KindSet{K::Array}) {
    const auto element = value.firstElement();
    if (!element) return ListType{IdType{}};
    ArrayItemType item = unifiedType<ArrayItemType>(key, *element, static_cast<std::uint8_t>(depth + 1), property);
    // A strict decoder takes a null element only where the element type
    // says it may be one; "any" holds null itself.
    const bool nullable =
        strictTypes_ && element->kinds().contains(K::Null) && !std::holds_alternative<IdType>(item);
    return listOf(std::move(item), nullable);
  }
  if (kinds == KindSet{K::String}) return StringType{};
  if (kinds == KindSet{K::Bool}) return BoolType{};
  if (kinds == KindSet{K::Integer}) {
    if (large && strictTypes_) return FloatType{};
    return IntType{};
  }
  if (kinds.within(KindSet{K::Integer, K::Double})) return FloatType{};
  property.mixedKinds = kinds;
  property.mixedDepth = depth;
  return IdType{};
}

bool buildModels(ClassRegistry& registry, const JsonValue& root, std::string_view className, std::string_view prefix,
                 const Options& options) {
  std::optional<JsonValue> described;
  if (root.kind() == JsonKind::Object) {
    described = root;
  } else if (options.has(Option::AllElements) && root.kind() == JsonKind::Array) {
    const auto element = root.firstElement();
    if (element && element->kinds().without(ValueKind::Null) == KindSet{ValueKind::Object}) described = element;
  }
  // A root that describes no class leaves the last run's models alone.
  if (!described) return false;
  ModelBuilder builder(registry, std::string(prefix), options);
  builder.buildModel(className, *described);
  if (options.has(Option::MergeClasses)) mergeClasses(registry);
  return true;
}

}  // namespace qm
