// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_value.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <unordered_map>

#include "model/json_backends.h"

namespace qm {
namespace {

using Element = simdjson::dom::element;
using BoostValue = const boost::json::value*;
using Members = std::vector<std::pair<std::string_view, JsonValue>>;
using Number = std::variant<std::int64_t, std::uint64_t, double, bool>;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Objects up to this size find a repeated key by scanning the members
// gathered so far; larger ones keep an index of them.
constexpr std::size_t kScanLimit = 16;

// simdjson's container sizes stop counting here; beyond it, count by hand.
constexpr std::size_t kSaturatedSize = 0xFFFFFF;

JsonKind kindOf(std::monostate) { return JsonKind::Null; }

JsonKind kindOf(Element element) {
  switch (element.type()) {
    case simdjson::dom::element_type::OBJECT:
      return JsonKind::Object;
    case simdjson::dom::element_type::ARRAY:
      return JsonKind::Array;
    case simdjson::dom::element_type::STRING:
      return JsonKind::String;
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
    case simdjson::dom::element_type::BOOL:
      return JsonKind::Number;
    case simdjson::dom::element_type::NULL_VALUE:
      return JsonKind::Null;
  }
  return JsonKind::Null;
}

JsonKind kindOf(BoostValue value) {
  switch (value->kind()) {
    case boost::json::kind::object:
      return JsonKind::Object;
    case boost::json::kind::array:
      return JsonKind::Array;
    case boost::json::kind::string:
      return JsonKind::String;
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
    case boost::json::kind::bool_:
      return JsonKind::Number;
    case boost::json::kind::null:
      return JsonKind::Null;
  }
  return JsonKind::Null;
}

std::optional<Number> numberOf(std::monostate) { return std::nullopt; }

std::optional<Number> numberOf(Element element) {
  switch (element.type()) {
    case simdjson::dom::element_type::INT64:
      return Number{element.get_int64().value_unsafe()};
    case simdjson::dom::element_type::UINT64:
      return Number{element.get_uint64().value_unsafe()};
    case simdjson::dom::element_type::DOUBLE:
      return Number{element.get_double().value_unsafe()};
    case simdjson::dom::element_type::BOOL:
      return Number{element.get_bool().value_unsafe()};
    default:
      return std::nullopt;
  }
}

std::optional<Number> numberOf(BoostValue value) {
  switch (value->kind()) {
    case boost::json::kind::int64:
      return Number{value->get_int64()};
    case boost::json::kind::uint64:
      return Number{value->get_uint64()};
    case boost::json::kind::double_:
      return Number{value->get_double()};
    case boost::json::kind::bool_:
      return Number{value->get_bool()};
    default:
      return std::nullopt;
  }
}

std::string_view textOf(std::monostate) { return {}; }

std::string_view textOf(Element element) {
  std::string_view text;
  if (element.get_string().get(text)) return {};
  return text;
}

std::string_view textOf(BoostValue value) {
  const boost::json::string* text = value->if_string();
  if (!text) return {};
  return {text->data(), text->size()};
}

std::size_t arraySizeOf(std::monostate) { return 0; }

std::size_t arraySizeOf(Element element) {
  simdjson::dom::array array;
  if (element.get_array().get(array)) return 0;
  std::size_t size = array.size();
  if (size < kSaturatedSize) return size;
  return static_cast<std::size_t>(std::distance(array.begin(), array.end()));
}

std::size_t arraySizeOf(BoostValue value) {
  const boost::json::array* array = value->if_array();
  return array ? array->size() : 0;
}

std::optional<JsonValue> firstElementOf(std::monostate) { return std::nullopt; }

std::optional<JsonValue> firstElementOf(Element element) {
  simdjson::dom::array array;
  if (element.get_array().get(array)) return std::nullopt;
  auto first = array.begin();
  if (first == array.end()) return std::nullopt;
  return JsonBackends::view(*first);
}

std::optional<JsonValue> firstElementOf(BoostValue value) {
  const boost::json::array* array = value->if_array();
  if (!array || array->empty()) return std::nullopt;
  return JsonBackends::view(array->front());
}

Members membersOf(std::monostate) { return {}; }

// simdjson keeps every member as written, so a repeated key is folded here:
// it stays where it first appears and takes the value written last.
Members membersOf(Element element) {
  Members members;
  simdjson::dom::object object;
  if (element.get_object().get(object)) return members;
  std::size_t size = object.size();
  members.reserve(size);
  if (size <= kScanLimit) {
    for (simdjson::dom::key_value_pair member : object) {
      auto same = std::find_if(members.begin(), members.end(),
                               [&](const auto& seen) { return seen.first == member.key; });
      if (same != members.end()) {
        same->second = JsonBackends::view(member.value);
      } else {
        members.emplace_back(member.key, JsonBackends::view(member.value));
      }
    }
    return members;
  }
  std::unordered_map<std::string_view, std::size_t> positions;
  positions.reserve(size);
  for (simdjson::dom::key_value_pair member : object) {
    auto [position, isNew] = positions.try_emplace(member.key, members.size());
    if (isNew) {
      members.emplace_back(member.key, JsonBackends::view(member.value));
    } else {
      members[position->second].second = JsonBackends::view(member.value);
    }
  }
  return members;
}

// Boost.JSON's object already holds one member per key, at the key's first
// position with its last value.
Members membersOf(BoostValue value) {
  Members members;
  const boost::json::object* object = value->if_object();
  if (!object) return members;
  members.reserve(object->size());
  for (const boost::json::key_value_pair& member : *object) {
    members.emplace_back(std::string_view(member.key().data(), member.key().size()),
                         JsonBackends::view(member.value()));
  }
  return members;
}

char codeOf(const Number& number) {
  return std::visit(Overloaded{
                        [](std::int64_t) { return kCodeInteger; },
                        [](std::uint64_t) { return kCodeInteger; },
                        [](double) { return kCodeDouble; },
                        [](bool) { return kCodeBool; },
                    },
                    number);
}

template <class T>
std::string decimal(T number) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

std::string describe(const Number& number) {
  return std::visit(Overloaded{
                        [](bool flag) { return std::string(flag ? "1" : "0"); },
                        [](double real) {
                          // A whole double keeps a fraction, so that its
                          // text never reads as an integer numeral.
                          std::string text = decimal(real);
                          if (std::isfinite(real) && text.find_first_of(".e") == std::string::npos) {
                            text += ".0";
                          }
                          return text;
                        },
                        [](auto integer) { return decimal(integer); },
                    },
                    number);
}

}  // namespace

JsonBackends::Node JsonBackends::node(const JsonValue& value) {
  switch (value.source_) {
    case JsonValue::Source::None:
      return std::monostate{};
    case JsonValue::Source::Simdjson:
      return std::bit_cast<Element>(value.handle_);
    case JsonValue::Source::Boost:
      return static_cast<BoostValue>(value.handle_.first);
  }
  return std::monostate{};
}

JsonValue JsonBackends::view(simdjson::dom::element element) {
  static_assert(std::is_trivially_copyable_v<Element>);
  static_assert(sizeof(Element) == sizeof(JsonValue::Handle));
  JsonValue value;
  value.source_ = JsonValue::Source::Simdjson;
  value.handle_ = std::bit_cast<JsonValue::Handle>(element);
  return value;
}

JsonValue JsonBackends::view(const boost::json::value& boostValue) {
  JsonValue value;
  value.source_ = JsonValue::Source::Boost;
  value.handle_.first = &boostValue;
  return value;
}

JsonKind JsonValue::kind() const {
  return std::visit([](auto node) { return kindOf(node); }, JsonBackends::node(*this));
}

char JsonValue::numberCode() const {
  auto number = std::visit([](auto node) { return numberOf(node); }, JsonBackends::node(*this));
  return number ? codeOf(*number) : '\0';
}

std::string_view JsonValue::text() const {
  return std::visit([](auto node) { return textOf(node); }, JsonBackends::node(*this));
}

std::string JsonValue::description() const {
  JsonBackends::Node node = JsonBackends::node(*this);
  switch (std::visit([](auto n) { return kindOf(n); }, node)) {
    case JsonKind::String:
      return std::string(std::visit([](auto n) { return textOf(n); }, node));
    case JsonKind::Number:
      return describe(*std::visit([](auto n) { return numberOf(n); }, node));
    case JsonKind::Null:
      return "<null>";
    // Containers are not spelled out: a description is asked of any value,
    // and a large array must not cost a walk.
    case JsonKind::Array:
      return "(...)";
    case JsonKind::Object:
      return "{...}";
  }
  return "<null>";
}

std::size_t JsonValue::arraySize() const {
  return std::visit([](auto node) { return arraySizeOf(node); }, JsonBackends::node(*this));
}

std::optional<JsonValue> JsonValue::firstElement() const {
  return std::visit([](auto node) { return firstElementOf(node); }, JsonBackends::node(*this));
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const {
  return std::visit([](auto node) { return membersOf(node); }, JsonBackends::node(*this));
}

}  // namespace qm
