// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/file_map.h"
#include "model/file_model.h"
#include "model/json_value.h"

namespace qm {

// Walks a parsed JSON object depth-first and registers one model per JSON
// object it meets, each named and registered before its members are read.
class ModelBuilder {
 public:
  // `prefix` goes, as typed, in front of every class name of the build.
  ModelBuilder(FileMap& fileMap, std::string prefix);

  // Names, registers and fills the model of `object`; returns its name.
  std::string buildModel(std::string_view key, const JsonValue& object);

  // The type of one member value; builds the models of the objects in it.
  PropertyType inferPropertyType(std::string_view key, const JsonValue& value);

 private:
  // The class name for `key` and the counter it carries (0 for none).
  std::pair<std::string, std::uint64_t> chooseClassName(std::string_view key);

  FileMap& fileMap_;
  std::string prefix_;
};

}  // namespace qm
