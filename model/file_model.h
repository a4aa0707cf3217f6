// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qm {

// The kinds of an inferred type. Each kind is its own struct so that a
// std::visit over PropertyType or ArrayItemType fails to compile wherever a
// new kind is not handled yet.
struct ModelType {
  std::string className;  // the registered model that describes the object
  bool operator==(const ModelType&) const = default;
};
struct IdType {
  bool operator==(const IdType&) const = default;
};
struct IntType {
  bool operator==(const IntType&) const = default;
};
struct StringType {
  bool operator==(const StringType&) const = default;
};
struct FloatType {
  bool operator==(const FloatType&) const = default;
};
struct BoolType {
  bool operator==(const BoolType&) const = default;
};

// The element type of an array.
using ArrayItemType =
    std::variant<ModelType, IdType, IntType, StringType, FloatType, BoolType>;

struct ListType {
  ArrayItemType item;
  bool operator==(const ListType&) const = default;
};

using PropertyType = std::variant<ModelType, ListType, IdType, IntType,
                                  StringType, FloatType, BoolType>;

// The class that a property of this type refers to, if any: a nested
// object's, or that of the objects of a list.
const std::string* classNameIn(const PropertyType& type);

// One member of a JSON object: its key, character for character, and the
// type inferred from its value.
struct FileProperty {
  std::string propertyName;
  PropertyType propertyType;
};

// One class to generate: its name (also the base name of its files) and its
// properties in the member order of the JSON object it was built from.
struct FileModel {
  std::string fileName;
  std::vector<FileProperty> propertys;
  // The numbering counter the name carries between prefix and capitalized
  // key, 0 for none; a later renaming needs the pieces the name was made of.
  std::uint64_t number = 0;
};

}  // namespace qm
