// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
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

// The kinds of value that the all-elements build tells apart; a number is
// one of four. LargeInteger is an integer beyond the signed 64-bit range
// that fits 64 bits unsigned (2^63 to 2^64 - 1): an integer to most, but
// one that a signed 64-bit integer cannot hold. (Beyond 64 bits, the
// reader gives a Double.)
enum class ValueKind : std::uint8_t { Null, Bool, Integer, Double, String, Object, Array, LargeInteger };

constexpr ValueKind valueKind(JsonKind kind, NumberKind number) {
  switch (kind) {
    case JsonKind::Object: return ValueKind::Object;
    case JsonKind::Array: return ValueKind::Array;
    case JsonKind::String: return ValueKind::String;
    case JsonKind::Null: return ValueKind::Null;
    case JsonKind::Number: break;
  }
  switch (number) {
    case NumberKind::Bool: return ValueKind::Bool;
    case NumberKind::Double: return ValueKind::Double;
    case NumberKind::Integer:
    case NumberKind::None: break;
  }
  return ValueKind::Integer;
}

// A set of value kinds: every kind seen at one place of a document.
class KindSet {
  static_assert(static_cast<unsigned>(ValueKind::LargeInteger) < 8, "one bit of bits_ per kind");

 public:
  constexpr KindSet() = default;
  constexpr KindSet(std::initializer_list<ValueKind> kinds) {
    for (const ValueKind kind : kinds) add(kind);
  }

  constexpr void add(ValueKind kind) { bits_ |= bit(kind); }
  constexpr void add(KindSet other) { bits_ |= other.bits_; }
  constexpr bool contains(ValueKind kind) const { return bits_ & bit(kind); }
  constexpr KindSet without(ValueKind kind) const { return fromBits(bits_ & ~bit(kind)); }
  constexpr bool empty() const { return bits_ == 0; }
  // Whether every kind of this set is in `other`.
  constexpr bool within(KindSet other) const { return (bits_ & ~other.bits_) == 0; }
  constexpr std::uint8_t bits() const { return bits_; }
  constexpr bool operator==(const KindSet&) const = default;

  // The kinds in the order of ValueKind.
  template <class F>
  void forEach(F&& f) const {
    for (unsigned k = 0; k <= static_cast<unsigned>(ValueKind::LargeInteger); ++k)
      if (bits_ & (1u << k)) f(static_cast<ValueKind>(k));
  }

 private:
  static constexpr std::uint8_t bit(ValueKind kind) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind)); }
  static constexpr KindSet fromBits(std::uint8_t bits) {
    KindSet set;
    set.bits_ = bits;
    return set;
  }
  std::uint8_t bits_ = 0;
};

struct JsonContainer;

// What the reader noted of the texts met at one place, where a run asks for
// types that say more than "text" (Option::SpecificTypes) or for
// enumerations (Option::Enums). See model/text_forms.h for the forms.
struct TextFacts {
  std::uint64_t count = 0;  // texts seen
  // Whether every text seen is of that form.
  bool allDateTimes = true;
  bool allUrls = true;
  bool allUuids = true;
  // Whether the texts may be an enumeration's values: each looks like one,
  // and there are few of them; `values` holds them in the order first seen
  // (emptied once they are not).
  bool enumLike = true;
  std::vector<std::string> values;
};

// What the reader keeps of one value: what the model builder and the scalar
// tests read, and nothing more. Scalars are kept whole in place; objects and
// arrays hold what they keep in a container of their own. Where the reader
// merges the elements of arrays, one node stands for every value met at one
// place: `seen` holds each one's kind, and its container the merged members
// and elements of the objects and arrays among them.
struct JsonNode {
  JsonKind kind = JsonKind::Null;  // of the last value met
  NumberKind number = NumberKind::None;
  KindSet seen;
  std::unique_ptr<JsonContainer> container;  // objects and arrays
  std::unique_ptr<TextFacts> texts;          // noted when asked, once a text is met
  // Merged object members, counted when asked (Option::Required): how many
  // of the objects at the parent's place held this key with a value that
  // is not null, and the last of them, so that a key repeated in one object
  // counts once.
  std::uint64_t present = 0;
  std::uint64_t lastObject = 0;
};

// One member of a kept object: its decoded key and its value.
struct JsonMember {
  std::string key;
  JsonNode value;
};

// Objects keep every member, in document order; arrays only their first
// element, or the merged shape of all their elements.
struct JsonContainer {
  std::vector<JsonMember> members;
  JsonNode first;
  std::uint64_t objects = 0;  // objects met at this place, counted as `present` is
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

  // The kind of every value this one stands for: its own alone, or, where
  // the reader merged array elements, the kinds of all the values met at
  // its place. A default view stands for no value.
  KindSet kinds() const { return node_ ? node_->seen : KindSet{}; }

  // Arrays: the first element, or the merged shape of every element; none
  // for an array without elements.
  std::optional<JsonValue> firstElement() const;

  // Objects: members in document order; a repeated key gives one member at
  // the position of its first appearance, holding its last value. Merged
  // objects: the members of every object met at this place, in the order of
  // first appearance, each merging every value met under its key.
  std::vector<std::pair<std::string_view, JsonValue>> members() const;

  // Texts: what the reader noted of them, when asked; null otherwise.
  const TextFacts* textFacts() const { return node_ ? node_->texts.get() : nullptr; }

  // Counted presence (see JsonNode): of the objects at this place, and of
  // this member's non-null values.
  std::uint64_t objectCount() const {
    return node_ && node_->seen.contains(ValueKind::Object) ? node_->container->objects : 0;
  }
  std::uint64_t presentCount() const { return node_ ? node_->present : 0; }

  // Objects: every member's value merged into one node, as the reader
  // merges the elements of an array, for an object used as a map. Null for
  // an object without members.
  std::unique_ptr<JsonNode> mergedMemberValues() const;

 private:
  const JsonNode* node_ = nullptr;
};

}  // namespace qm
