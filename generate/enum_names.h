// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/declared_names.h"
#include "generate/namer.h"
#include "model/class_model.h"
#include "model/class_registry.h"

namespace qm {

// The names of one extensible enumeration: its type, and one constant per
// value, in the order of the values.
struct EnumName {
  std::string type;
  std::vector<std::string> constants;
};

// The names of every enumeration of a run (EnumType, Option::Enums), made
// to compile whatever the run's other names are, since no default output
// names them. In Swift the type is nested in its class, named after the
// key (State for "state"), its constants lowerCamelCase (inProgress for
// "IN_PROGRESS", a keyword between backticks); in Objective-C the type is
// the class's name and the key's (XYIssueState), and so are its constants,
// with the value's after (XYIssueStateInProgress), all of them unique in
// the run.
class EnumNames {
 public:
  EnumNames(const ClassRegistry& registry, const DeclaredNames& names, NameLanguage language);

  // The enumeration of property `index` of `model`, or null when its type
  // holds none.
  const EnumName* of(const ClassModel& model, std::size_t index) const;

 private:
  // By class name as registered, then property index.
  std::unordered_map<std::string, std::unordered_map<std::size_t, EnumName>> names_;
};

// The enumeration a type holds, however deep in lists and maps, or null.
const EnumType* enumIn(const PropertyType& type);

}  // namespace qm
