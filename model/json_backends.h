// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include <boost/json/value.hpp>
#include <simdjson.h>

#include "model/json_reader.h"

namespace qm {

// The two parsers behind parseJson, and the bridge between their documents
// and JsonValue. Only the reader's own files and its tests include this.
struct JsonBackends {
  // What simdjson made of a text.
  struct SimdjsonResult {
    std::optional<JsonDocument> document;
    // No document, yet the text may be valid JSON that simdjson cannot take:
    // a number beyond 64-bit integers or beyond double range, or nesting that
    // reaches the depth limit, which simdjson counts differently.
    bool tryBoost = false;
  };

  // The fast path, taken for every text. `padded` says that the bytes after
  // the text may be read (simdjson reads ahead); otherwise it is copied.
  static SimdjsonResult parseWithSimdjson(std::string_view utf8, bool padded = false);
  // The path for texts simdjson gives up on; the same rules and limits.
  static std::optional<JsonDocument> parseWithBoost(std::string_view utf8);

  // The node a view points at; a default view points at nothing.
  using Node = std::variant<std::monostate, simdjson::dom::element, const boost::json::value*>;
  static Node node(const JsonValue& value);
  static JsonValue view(simdjson::dom::element element);
  static JsonValue view(const boost::json::value& value);
};

}  // namespace qm
