// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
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

struct JsonContainer;

// What the reader keeps of one value: what the model builder and the scalar
// tests read, and nothing more. Scalars are kept whole in place; objects and
// arrays hold what they keep in a container of their own.
struct JsonNode {
  JsonKind kind = JsonKind::Null;
  char numberCode = '\0';
  bool textScansAsInteger = false;
  std::unique_ptr<JsonContainer> container;  // objects and arrays
};

// One member of a kept object: its decoded key and its value.
struct JsonMember {
  std::string key;
  JsonNode value;
};

// Objects keep every member, in document order; arrays only their first
// element.
struct JsonContainer {
  std::vector<JsonMember> members;
  JsonNode first;
  bool hasFirst = false;
};

// A read-only view of one value of a parsed document. It is cheap to copy
// and valid as long as the JsonDocument it came from lives.
class JsonValue {
 public:
  JsonValue() = default;
  explicit JsonValue(const JsonNode* node) : node_(node) {}

  // A default view reads as null.
  JsonKind kind() const { return node_ ? node_->kind : JsonKind::Null; }
  bool isObject() const { return kind() == JsonKind::Object; }
  bool isArray() const { return kind() == JsonKind::Array; }
  bool isString() const { return kind() == JsonKind::String; }

  // Numbers only (true and false are numbers with kCodeBool).
  char numberCode() const { return node_ ? node_->numberCode : '\0'; }

  // Whether the value's text form is an integer numeral: a string's own
  // text, an integer's digits, "1" and "0" for true and false. Doubles, null,
  // arrays and objects never are.
  bool textScansAsInteger() const { return node_ && node_->textScansAsInteger; }

  // Arrays only.
  std::optional<JsonValue> firstElement() const;

  // Objects only: members in document order; a repeated key gives one
  // member at the position of its first appearance, holding its last value.
  std::vector<std::pair<std::string_view, JsonValue>> members() const;

 private:
  const JsonNode* node_ = nullptr;
};

}  // namespace qm
