// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/model_builder.h"

#include <optional>

#include <utility>

#include "model/capitalize.h"
#include "model/class_merge.h"
#include "model/map_rule.h"
#include "model/scalar_tests.h"
#include "model/text_forms.h"

namespace qm {

ModelBuilder::ModelBuilder(ClassRegistry& registry, std::string prefix, const Options& options)
    : registry_(registry),
      allElements_(options.has(Option::AllElements)),
      strictTypes_(options.has(Option::AllElements) && options.has(Option::StrictTypes)),
      specificTypes_(options.has(Option::SpecificTypes)),
      maps_(options.has(Option::Maps)),
      enums_(options.has(Option::Enums)),
      countPresence_(options.has(Option::AllElements) && options.has(Option::Required)) {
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
  const std::uint64_t objects = object.objectCount();
  for (const auto& [memberKey, memberValue] : members) {
    Property property;
    property.key = std::string(memberKey);
    property.type = allElements_ ? unifiedType<PropertyType>(memberKey, memberValue, 0, property)
                                 : firstValueType<PropertyType>(memberKey, memberValue, 0, property);
    property.required = countPresence_ && objects > 0 && memberValue.presentCount() == objects;
    model.properties.push_back(std::move(property));
  }
  parent_ = outer;
  return model.name;
}

PropertyType ModelBuilder::inferPropertyType(std::string_view key, const JsonValue& value) {
  Property notes;
  return allElements_ ? unifiedType<PropertyType>(key, value, 0, notes)
                      : firstValueType<PropertyType>(key, value, 0, notes);
}

template <class Type>
Type ModelBuilder::firstValueType(std::string_view key, const JsonValue& value, std::uint8_t depth,
                                  Property& property) {
  switch (value.kind()) {
    case JsonKind::Object:
      if (const auto map = mapType(key, value, depth, property)) return *map;
      return ModelType{build(key, value, depth > 0)};
    case JsonKind::Array:
      // Only the first element shapes the list; later ones are never read.
      if (const auto first = value.firstElement()) {
        if (first->isObject() || first->isString())
          return listOf(firstValueType<ArrayItemType>(key, *first, 1, property));
        return listOf(scalarType<ArrayItemType>(*first, 1, property));
      }
      return ListType{IdType{}};
    case JsonKind::String:
      return textType<Type>(key, value);
    case JsonKind::Number:
    case JsonKind::Null:
      break;
  }
  return scalarType<Type>(value, depth, property);
}

template <class Type>
Type ModelBuilder::scalarType(const JsonValue& value, std::uint8_t depth, Property& property) {
  // Booleans are numbers too and scan as "1" and "0", so they are told
  // apart before the integer test.
  if (isDecimalNumber(value)) return FloatType{};
  if (isBoolLiteral(value)) return BoolType{};
  if (scansAsInteger(value)) return IntType{};
  // What stands for any value is never silent: seen only as null, it says
  // so (an array's first element, or no element at all, says nothing).
  if (value.kind() == JsonKind::Null && value.kinds().contains(ValueKind::Null)) noteOnlyNull(property, depth);
  return IdType{};
}

template <class Type>
Type ModelBuilder::textType(std::string_view key, const JsonValue& value) {
  const TextFacts* facts = value.textFacts();
  if (facts && specificTypes_) {
    if (facts->allDateTimes) return DateType{};
    if (facts->allUrls) return UrlType{};
    if (facts->allUuids) return UuidType{};
  }
  if (facts && enums_ && facts->enumLike && facts->count >= kLeastEnumOccurrences &&
      facts->count >= kEnumRepeats * facts->values.size() && !namesUnrepeatedValues(key))
    return EnumType{facts->values};
  return StringType{};
}

void ModelBuilder::noteOnlyNull(Property& property, std::uint8_t depth) {
  if (property.onlyNull) return;
  property.onlyNull = true;
  property.onlyNullDepth = depth;
}

std::optional<MapType> ModelBuilder::mapType(std::string_view key, const JsonValue& object, std::uint8_t depth,
                                             Property& property) {
  if (!maps_) return std::nullopt;
  const std::unique_ptr<JsonNode> merged = object.mergedMemberValues();
  if (!merged) return std::nullopt;
  const JsonValue values(merged.get());
  if (!isUsedAsMap(object, values)) return std::nullopt;
  // The values are one kind of thing under the map's key, as an array's
  // elements are.
  ArrayItemType value = unifiedType<ArrayItemType>(key, values, static_cast<std::uint8_t>(depth + 1), property);
  const bool nullable =
      strictTypes_ && values.kinds().contains(ValueKind::Null) && !std::holds_alternative<IdType>(value);
  return mapOf(std::move(value), nullable);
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
  if (kinds.empty()) {
    if (value.kinds().contains(K::Null)) noteOnlyNull(property, depth);
    return IdType{};
  }
  if (kinds == KindSet{K::Object}) {
    if (const auto map = mapType(key, value, depth, property)) return *map;
    return ModelType{build(key, value, depth > 0)};
  }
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
  if (kinds == KindSet{K::String}) return textType<Type>(key, value);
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
