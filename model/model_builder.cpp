// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/model_builder.h"

#include <optional>

#include <utility>

#include "model/capitalize.h"
#include "model/class_merge.h"
#include "model/oc_tool.h"

namespace qm {

ModelBuilder::ModelBuilder(FileMap& fileMap, std::string prefix, const ModelOptions& options)
    : fileMap_(fileMap),
      prefix_(std::move(prefix)),
      allElements_(options.allElements),
      strictTypes_(options.allElements && options.strictTypes) {}

std::pair<std::string, std::uint64_t> ModelBuilder::chooseClassName(std::string_view key) {
  const std::string cap = capitalized(key);
  std::string candidate = prefix_ + cap;
  if (!fileMap_.contains(candidate)) return {std::move(candidate), 0};

  // Numbered candidates put the counter between prefix and key. Counters up
  // to the hint are known taken, so the search resumes after them.
  std::string base = prefix_;
  base.push_back('\0');
  base += cap;
  std::uint64_t counter = fileMap_.numberingHint(base);
  do {
    ++counter;
    candidate = prefix_;
    candidate += std::to_string(counter);
    candidate += cap;
  } while (fileMap_.contains(candidate));
  fileMap_.setNumberingHint(base, counter);
  return {std::move(candidate), counter};
}

std::string ModelBuilder::buildModel(std::string_view key, const JsonValue& object) {
  return build(key, object, false);
}

std::string ModelBuilder::build(std::string_view key, const JsonValue& object, bool fromArray) {
  auto [name, number] = chooseClassName(key);
  // Registered before any member is read: nested objects met below must see
  // this name as taken.
  FileModel& model = fileMap_.insert(name);
  model.number = number;
  model.sourceKey = std::string(key);
  model.parentClass = std::string(parent_);
  model.fromArray = fromArray;
  const std::string_view outer = std::exchange(parent_, model.fileName);
  auto members = object.members();
  model.propertys.reserve(members.size());
  for (const auto& [memberKey, memberValue] : members) {
    FileProperty property;
    property.propertyName = std::string(memberKey);
    property.propertyType = allElements_ ? unifiedType<PropertyType>(memberKey, memberValue, 0, property)
                                         : inferPropertyType(memberKey, memberValue);
    model.propertys.push_back(std::move(property));
  }
  parent_ = outer;
  return name;
}

PropertyType ModelBuilder::inferPropertyType(std::string_view key, const JsonValue& value) {
  if (allElements_) {
    FileProperty clashes;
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
  if (OcTool::isPureFloat(value)) return FloatType{};
  if (OcTool::isPureBool(value)) return BoolType{};
  if (OcTool::isPureInt(value)) return IntType{};
  return IdType{};
}

PropertyType ModelBuilder::firstElementType(std::string_view key, const JsonValue& array) {
  // Only the first element shapes the list; later ones are never read.
  auto first = array.firstElement();
  if (!first) return ListType{IdType{}};
  if (first->isObject()) return ListType{ModelType{build(key, *first, true)}};
  if (first->isString()) return ListType{StringType{}};
  if (OcTool::isPureFloat(*first)) return ListType{FloatType{}};
  if (OcTool::isPureBool(*first)) return ListType{BoolType{}};
  if (OcTool::isPureInt(*first)) return ListType{IntType{}};
  return ListType{IdType{}};
}

template <class Type>
Type ModelBuilder::unifiedType(std::string_view key, const JsonValue& value, std::uint8_t depth,
                               FileProperty& property) {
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

bool buildModels(FileMap& fileMap, const JsonValue& root, std::string_view className, std::string_view prefix,
                 const ModelOptions& options) {
  std::optional<JsonValue> described;
  if (root.kind() == JsonKind::Object) {
    described = root;
  } else if (options.allElements && root.kind() == JsonKind::Array) {
    const auto element = root.firstElement();
    if (element && element->kinds().without(ValueKind::Null) == KindSet{ValueKind::Object}) described = element;
  }
  // A root that describes no class leaves the last run's models alone.
  if (!described) return false;
  fileMap.clear();
  ModelBuilder builder(fileMap, std::string(prefix), options);
  builder.buildModel(className, *described);
  if (options.mergeClasses) mergeClasses(fileMap);
  return true;
}

}  // namespace qm
