// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generate/namer.h"
#include "generate/declared_names.h"
#include "model/class_registry.h"
#include "model/json_value.h"

namespace qm {

enum class TypeProblem {
  // What the types do not say:
  MixedKinds,  // values of kinds that share no type: declared to hold any value
  OnlyNull,    // values seen only as null: declared to hold any value
  NotFilled,   // Objective-C: objects inside nested arrays, which MJExtension leaves as dictionaries
  // What the run decided, for the user to see (SpecificTypes, Maps, Enums):
  DateTime,     // every value a date-time: declared as a date
  Url,          // every value an absolute URL
  Uuid,         // every value a UUID
  Map,          // an object whose keys are data: a dictionary
  Enumeration,  // few values that repeat: an extensible enumeration (values: them)
};

// Whether the warning tells a decision of the run rather than something
// the types leave unsaid.
constexpr bool isTypeDecision(TypeProblem problem) {
  switch (problem) {
    case TypeProblem::MixedKinds:
    case TypeProblem::OnlyNull:
    case TypeProblem::NotFilled:
      return false;
    case TypeProblem::DateTime:
    case TypeProblem::Url:
    case TypeProblem::Uuid:
    case TypeProblem::Map:
    case TypeProblem::Enumeration:
      return true;
  }
  return false;
}

// One property whose type does not say everything its values are.
struct TypeWarning {
  std::string className;     // the class, as written
  std::string propertyName;  // the property, as declared
  std::string key;           // its JSON key
  TypeProblem problem{};
  KindSet kinds;              // MixedKinds: the kinds seen, null aside
  std::uint8_t depth = 0;     // MixedKinds, OnlyNull: 0 for the values themselves, 1 for their elements, ...
  std::string elementClass;   // NotFilled: the class of the objects, as written
  std::vector<std::string> values = {};  // Enumeration: its values
  bool operator==(const TypeWarning&) const = default;
};

// The type warnings of a registry as written in `language`, in registration
// and property order, under the names the run declares.
std::vector<TypeWarning> findTypeWarnings(const ClassRegistry& registry, NameLanguage language,
                                          const DeclaredNames& names);

}  // namespace qm
