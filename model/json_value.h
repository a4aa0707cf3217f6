// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

enum class JsonKind { Object, Array, String, Number, Null };

// Number type codes, as the reader stores each number literal.
inline constexpr char kCodeDouble = 'd';   // fraction or exponent, or beyond 64-bit integers
inline constexpr char kCodeBool = 'c';     // the literals true and false
inline constexpr char kCodeInteger = 'q';  // every other integer literal

class JsonValue;

// A read-only view of one value of a parsed document. It is cheap to copy
// and valid as long as the JsonDocument it came from lives.
class JsonValue {
 public:
  JsonKind kind() const;
  bool isObject() const { return kind() == JsonKind::Object; }
  bool isArray() const { return kind() == JsonKind::Array; }
  bool isString() const { return kind() == JsonKind::String; }

  // Numbers only (true and false are numbers with kCodeBool).
  char numberCode() const;

  // Strings only: the decoded UTF-8 text.
  std::string_view text() const;

  // The value's general description text: a string is itself, an integer
  // its decimal digits with "-" when negative, true and false "1" and "0",
  // a double a decimal form, and null, arrays and objects a text that
  // begins with a bracket or similar sign, never a digit.
  std::string description() const;

  // Arrays only.
  std::size_t arraySize() const;
  std::optional<JsonValue> firstElement() const;

  // Objects only: members in document order; a repeated key gives one
  // member at the position of its first appearance, holding its last value.
  std::vector<std::pair<std::string_view, JsonValue>> members() const;

  // ---- below: the reader's own representation (free to change) ----
 private:
  friend struct JsonBackends;

  // Which parser's document the view points into; a default view reads as null.
  enum class Source : unsigned char { None, Simdjson, Boost };

  // For simdjson, the bytes of a DOM element (its document and tape index);
  // for Boost.JSON, `first` is the value's address. Plain words keep the
  // parsers' large headers out of every file that reads values.
  struct Handle {
    const void* first = nullptr;
    std::size_t second = 0;
  };

  Source source_ = Source::None;
  Handle handle_;
};

}  // namespace qm
