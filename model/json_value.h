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

// How the reader stored a value that is a number. The literals true and
// false are numbers of their own kind, told apart from 1 and 0 by it.
enum class NumberKind : unsigned char {
  None,     // not a number
  Integer,  // every integer literal within 64 bits
  Double,   // fraction or exponent, or beyond 64-bit integers
  Bool,     // the literals true and false
};

struct JsonContainer;

// What the reader keeps of one value: what the model builder and the scalar
// tests read, and nothing more. Scalars are kept whole in place; objects and
// arrays hold what they keep in a container of their own.
struct JsonNode {
  JsonKind kind = JsonKind::Null;
  NumberKind number = NumberKind::None;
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

  // None for every value that is not a number.
  NumberKind numberKind() const { return node_ ? node_->number : NumberKind::None; }

  // Arrays only.
  std::optional<JsonValue> firstElement() const;

  // Objects only: members in document order; a repeated key gives one
  // member at the position of its first appearance, holding its last value.
  std::vector<std::pair<std::string_view, JsonValue>> members() const;

 private:
  const JsonNode* node_ = nullptr;
};

}  // namespace qm
