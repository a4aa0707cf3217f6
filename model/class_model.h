// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "model/json_value.h"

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
// Texts of one form (Option::SpecificTypes): an RFC 3339 date-time, an
// absolute URL, a UUID (model/text_forms.h).
struct DateType {
  bool operator==(const DateType&) const = default;
};
struct UrlType {
  bool operator==(const UrlType&) const = default;
};
struct UuidType {
  bool operator==(const UuidType&) const = default;
};
// An extensible enumeration (Option::Enums): the values seen, in the order
// first seen; any other text is a value too. Two are the same type when
// they hold the same values in any order.
struct EnumType {
  std::vector<std::string> values;
  bool operator==(const EnumType& other) const;
};

// A value held on the heap and copied whole, so that a variant can hold a
// type of its own kind: the element of a list may be a list.
template <class T>
class Box {
 public:
  Box() : value_(std::make_unique<T>()) {}
  // Implicit, so that a list is written ListType{IntType{}}. Not
  // constrained on T: asking whether T can be made from U would ask it of
  // this constructor again.
  template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, Box>)
  Box(U&& value) : value_(std::make_unique<T>(std::forward<U>(value))) {}
  Box(const Box& other) : value_(std::make_unique<T>(*other)) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& other) {
    if (this != &other) value_ = std::make_unique<T>(*other);
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;
  ~Box() = default;

  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return value_.get(); }
  T* operator->() { return value_.get(); }
  bool operator==(const Box& other) const { return *value_ == *other.value_; }

 private:
  std::unique_ptr<T> value_;
};

struct ListType;
struct MapType;

// The element type of an array; an array of arrays has a list as its
// element.
using ArrayItemType = std::variant<ModelType, IdType, IntType, StringType, FloatType, BoolType, ListType, DateType,
                                   UrlType, UuidType, EnumType, MapType>;

struct ListType {
  Box<ArrayItemType> item;
  // Some elements are null beside those of `item`'s type (noted only with
  // Options::strictTypes). Never set for IdType, which stands for null
  // as well.
  bool nullableItems = false;
  // Compared where MapType is complete too: comparing the variant makes
  // the library ask of each of its kinds whether it can be copied, and an
  // answer given for an incomplete type would stay (libc++ keeps it).
  bool operator==(const ListType& other) const;
};

// An object used as a map (Option::Maps): its keys are data, and its values
// are of one type.
struct MapType {
  Box<ArrayItemType> value;
  // Some values are null beside those of `value`'s type, noted as a list's
  // null elements are.
  bool nullableValues = false;
  bool operator==(const MapType& other) const;
};

inline bool ListType::operator==(const ListType& other) const {
  return item == other.item && nullableItems == other.nullableItems;
}
inline bool MapType::operator==(const MapType& other) const {
  return value == other.value && nullableValues == other.nullableValues;
}

// A list of `item`, also when `item` is itself a list (braces around a
// ListType would copy it instead of nesting it).
inline ListType listOf(ArrayItemType item, bool nullableItems = false) {
  return ListType{std::move(item), nullableItems};
}
inline MapType mapOf(ArrayItemType value, bool nullableValues = false) {
  return MapType{std::move(value), nullableValues};
}

using PropertyType = std::variant<ModelType, ListType, IdType, IntType, StringType, FloatType, BoolType, DateType,
                                  UrlType, UuidType, EnumType, MapType>;

// The class that a property of this type refers to, if any: a nested
// object's, or that of the objects of a list or a map, however deep.
const std::string* classNameIn(const PropertyType& type);
const std::string* classNameIn(const ArrayItemType& type);

// How deep in lists the class of a list of objects stands: 1 for a list of
// objects, 2 for a list of lists of them; 0 for any other type (a list of
// maps of objects too).
std::size_t listDepth(const PropertyType& type);

// One member of a JSON object: its key, character for character, and the
// type inferred from its value.
struct Property {
  std::string key;
  PropertyType type;
  // Reading all elements: the kinds of the values that share no type and
  // made the type (or an element type) "any", and how deep in arrays they
  // stood (0: the member's own values); no kinds when none clashed.
  KindSet mixedKinds = {};
  std::uint8_t mixedDepth = 0;
  // Every object held the key, never as null (counted with
  // Option::Required).
  bool required = false;
  // The type (or an element type, `onlyNullDepth` arrays deep) is "any"
  // because its values were seen only as null.
  bool onlyNull = false;
  std::uint8_t onlyNullDepth = 0;
};

// One class to generate: its name and its properties in the member order
// of the JSON object it was built from.
struct ClassModel {
  // The name as the registry knows it and the default output writes it:
  // the run's prefix, the counter (when not 0) and the capitalized key,
  // joined once, when the registry added the class.
  std::string name;
  std::vector<Property> properties;
  // The pieces of the name beside the registry's prefix, which naming
  // reads instead of cutting the name apart: the counter that tells the
  // class from an earlier one of the same key (0 for none), and the key it
  // was found under (the root's: the class name as typed).
  std::uint64_t counter = 0;
  std::string key = {};
  // Where the class was met: the class whose property holds it (empty for
  // the root), and whether it describes the objects of an array.
  std::string parent = {};
  bool fromArray = false;
};

}  // namespace qm
