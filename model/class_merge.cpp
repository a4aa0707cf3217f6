// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_merge.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {
namespace {

// Gives every model a shape number: equal numbers for equal shapes. A
// model's shape is written as a text of its properties, in which every
// class referred to stands as its own shape number, so that comparing two
// texts compares the shapes all the way down.
class ShapeNumbers {
 public:
  explicit ShapeNumbers(const ClassRegistry& fileMap) : fileMap_(fileMap) {
    models_.reserve(fileMap.size());
    for (const ClassModel& model : fileMap) models_.push_back(&model);
    numbers_.assign(models_.size(), kUnknown);
  }

  std::size_t of(std::size_t position) {
    if (numbers_[position] == kInProgress) return kUnknown;  // a cycle: never merged
    if (numbers_[position] != kUnknown) return numbers_[position];
    numbers_[position] = kInProgress;
    std::string shape;
    for (const Property& property : models_[position]->properties) {
      const auto length = static_cast<std::uint32_t>(property.key.size());
      shape.append(reinterpret_cast<const char*>(&length), sizeof length);
      shape += property.key;
      write(shape, property.type);
    }
    const auto [it, added] = shapes_.try_emplace(std::move(shape), shapes_.size());
    numbers_[position] = it->second;
    return it->second;
  }

  std::size_t size() const { return models_.size(); }

 private:
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  static constexpr std::size_t kInProgress = static_cast<std::size_t>(-2);

  template <class Type>
  void write(std::string& shape, const Type& type) {
    std::visit(
        [&](const auto& kind) {
          using Kind = std::decay_t<decltype(kind)>;
          if constexpr (std::is_same_v<Kind, ModelType>) {
            shape += 'M';
            std::size_t number = kUnknown;
            if (const auto position = fileMap_.position(kind.className)) number = of(*position);
            // A class outside the registry, or on a cycle, matches only itself.
            if (number == kUnknown) {
              shape += '!';
              shape += kind.className;
              shape += '\0';
            }
            shape.append(reinterpret_cast<const char*>(&number), sizeof number);
          } else if constexpr (std::is_same_v<Kind, ListType>) {
            // A list that may hold null is declared apart from one that
            // may not, where that is noted at all (strict types).
            shape += kind.nullableItems ? 'N' : 'L';
            write(shape, *kind.item);
          } else if constexpr (std::is_same_v<Kind, IdType>) {
            shape += 'a';
          } else if constexpr (std::is_same_v<Kind, IntType>) {
            shape += 'i';
          } else if constexpr (std::is_same_v<Kind, StringType>) {
            shape += 's';
          } else if constexpr (std::is_same_v<Kind, FloatType>) {
            shape += 'f';
          } else if constexpr (std::is_same_v<Kind, DateType>) {
            shape += 'd';
          } else if constexpr (std::is_same_v<Kind, UrlType>) {
            shape += 'u';
          } else if constexpr (std::is_same_v<Kind, UuidType>) {
            shape += 'g';
          } else if constexpr (std::is_same_v<Kind, EnumType>) {
            // The same values in any order are one enumeration.
            std::vector<std::string> values = kind.values;
            std::sort(values.begin(), values.end());
            shape += 'e';
            for (const std::string& value : values) {
              const auto length = static_cast<std::uint32_t>(value.size());
              shape.append(reinterpret_cast<const char*>(&length), sizeof length);
              shape += value;
            }
            shape += '\0';
          } else if constexpr (std::is_same_v<Kind, MapType>) {
            shape += kind.nullableValues ? 'P' : 'p';
            write(shape, *kind.value);
          } else {
            static_assert(std::is_same_v<Kind, BoolType>, "a type kind without a shape letter");
            shape += 'b';
          }
        },
        type);
  }

  const ClassRegistry& fileMap_;
  std::vector<const ClassModel*> models_;
  std::vector<std::size_t> numbers_;
  std::unordered_map<std::string, std::size_t> shapes_;
};

}  // namespace

void mergeClasses(ClassRegistry& fileMap) {
  ShapeNumbers shapes(fileMap);
  std::vector<std::size_t> into(shapes.size());
  // Shape numbers count up from 0; by each, the first model of that shape.
  std::vector<std::size_t> first(shapes.size(), shapes.size());
  bool merges = false;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    std::size_t& firstOfShape = first[shapes.of(i)];
    if (firstOfShape == shapes.size()) firstOfShape = i;
    into[i] = firstOfShape;
    merges = merges || into[i] != i;
  }
  if (merges) fileMap.mergeModels(into);
}

}  // namespace qm
