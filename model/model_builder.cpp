// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/model_builder.h"

#include <utility>

#include "model/capitalize.h"
#include "model/oc_tool.h"

namespace qm {

ModelBuilder::ModelBuilder(FileMap& fileMap, std::string prefix)
    : fileMap_(fileMap), prefix_(std::move(prefix)) {}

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
  auto [name, number] = chooseClassName(key);
  // Registered before any member is read: nested objects met below must see
  // this name as taken.
  FileModel& model = fileMap_.insert(name);
  model.number = number;
  auto members = object.members();
  model.propertys.reserve(members.size());
  for (const auto& [memberKey, memberValue] : members) {
    FileProperty property;
    property.propertyName = std::string(memberKey);
    property.propertyType = inferPropertyType(memberKey, memberValue);
    model.propertys.push_back(std::move(property));
  }
  return name;
}

PropertyType ModelBuilder::inferPropertyType(std::string_view key, const JsonValue& value) {
  switch (value.kind()) {
    case JsonKind::Object:
      return ModelType{buildModel(key, value)};
    case JsonKind::Array: {
      // Only the first element shapes the list; later ones are never read.
      auto first = value.firstElement();
      if (!first) return ListType{IdType{}};
      if (first->isObject()) return ListType{ModelType{buildModel(key, *first)}};
      if (first->isString()) return ListType{StringType{}};
      if (OcTool::isPureFloat(*first)) return ListType{FloatType{}};
      if (OcTool::isPureBool(*first)) return ListType{BoolType{}};
      if (OcTool::isPureInt(*first)) return ListType{IntType{}};
      return ListType{IdType{}};
    }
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

}  // namespace qm
