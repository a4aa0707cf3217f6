// SPDX-License-Identifier: GPL-3.0-or-later
// Inferred types and classes as short texts, for tests to compare:
// "[int]", "{Version}" (a map), "date", "enum(open|closed)".
#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/class_model.h"
#include "model/class_registry.h"

namespace qm::testing {

// Turns a type into text by recursion: the PropertyType overload visits the variant, and lists and
// maps hand their inner type to the ArrayItemType overload, which wraps it as a PropertyType and
// calls back. Declared ahead because the first definition already calls the second. A class gives
// just its name, so its properties are not followed.
std::string describe(const ArrayItemType& type);

inline std::string describe(const PropertyType& type) {
  return std::visit(
      [](const auto& kind) -> std::string {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ModelType>) return kind.className;
        else if constexpr (std::is_same_v<Kind, ListType>)
          return "[" + describe(*kind.item) + (kind.nullableItems ? "?" : "") + "]";
        else if constexpr (std::is_same_v<Kind, MapType>)
          return "{" + describe(*kind.value) + (kind.nullableValues ? "?" : "") + "}";
        else if constexpr (std::is_same_v<Kind, IdType>) return "any";
        else if constexpr (std::is_same_v<Kind, IntType>) return "int";
        else if constexpr (std::is_same_v<Kind, StringType>) return "string";
        else if constexpr (std::is_same_v<Kind, FloatType>) return "float";
        else if constexpr (std::is_same_v<Kind, BoolType>) return "bool";
        else if constexpr (std::is_same_v<Kind, DateType>) return "date";
        else if constexpr (std::is_same_v<Kind, UrlType>) return "url";
        else if constexpr (std::is_same_v<Kind, UuidType>) return "uuid";
        else {
          static_assert(std::is_same_v<Kind, EnumType>, "a type kind without a text");
          std::string out = "enum(";
          // "enum(" is 5 characters long, so the bar is left out until a value has been added:
          // open, then closed, gives "enum(open|closed)".
          for (const std::string& value : kind.values) out += (out.size() > 5 ? "|" : "") + value;
          return out + ")";
        }
      },
      type);
}

inline std::string describe(const ArrayItemType& type) {
  // The conversion picks the PropertyType overload; passing the bare kind on would leave the
  // choice between two variants open.
  return std::visit([](const auto& kind) { return describe(PropertyType(kind)); }, type);
}

}  // namespace qm::testing
