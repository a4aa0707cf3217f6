// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/class_registry.h"
#include "model/class_model.h"
#include "model/json_value.h"
#include "model/options.h"

namespace qm {

// Walks a parsed JSON object depth-first and registers one model per JSON
// object it meets, each named and registered before its members are read.
// Reading all elements (options.has(Option::AllElements), with a document the reader
// merged alike), an array's objects are one merged object, and every type
// is unified over all the kinds of value seen at its place; with
// options.has(Option::StrictTypes) too, as a strict decoder needs the types (see
// Options).
class ModelBuilder {
 public:
  // Starts a build into `registry`, which it empties for classes whose
  // names start with `prefix`, as typed.
  ModelBuilder(ClassRegistry& registry, std::string prefix, const Options& options = {});

  // Names, registers and fills the model of `object`; returns its name.
  std::string buildModel(std::string_view key, const JsonValue& object);

  // The type of one member value; builds the models of the objects in it.
  // (Reading all elements, the kinds that clash are noted only by the
  // properties buildModel fills.)
  PropertyType inferPropertyType(std::string_view key, const JsonValue& value);

 private:
  std::string build(std::string_view key, const JsonValue& object, bool fromArray);
  // The type of one value as the default build reads it, `depth` arrays or
  // maps deep in the member `property`: an array by its first element.
  template <class Type>
  Type firstValueType(std::string_view key, const JsonValue& value, std::uint8_t depth, Property& property);
  template <class Type>
  Type scalarType(const JsonValue& value, std::uint8_t depth, Property& property);
  // The type of every value merged at one place, `depth` arrays or maps
  // deep in the member `property`, which notes the kinds that clash.
  template <class Type>
  Type unifiedType(std::string_view key, const JsonValue& value, std::uint8_t depth, Property& property);
  // A text's type: its specific form, an enumeration, or a text.
  template <class Type>
  Type textType(std::string_view key, const JsonValue& value);
  // The map an object stands for, when it is used as one (Option::Maps).
  std::optional<MapType> mapType(std::string_view key, const JsonValue& object, std::uint8_t depth,
                                 Property& property);
  // The property's values were seen only as null, `depth` arrays deep.
  static void noteOnlyNull(Property& property, std::uint8_t depth);

  ClassRegistry& registry_;
  bool allElements_;
  bool strictTypes_;
  bool specificTypes_;
  bool maps_;
  bool enums_;
  bool countPresence_;
  std::string_view parent_;  // the class whose members are being read
};

// Builds the registry of one run, emptied first, from the parsed root under
// `options`: the root class is named after `className` (trimmed by the
// caller) and every class name starts with `prefix`. The root must be an
// object; reading all elements, it may also be an array whose elements are
// objects (nulls aside), which then describe the root class. With
// mergeClasses, classes of one shape become one (mergeClasses below).
// Returns false for any other root, and leaves the registry as it was.
bool buildModels(ClassRegistry& registry, const JsonValue& root, std::string_view className, std::string_view prefix,
                 const Options& options);

}  // namespace qm
