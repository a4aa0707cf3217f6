// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/json_value.h"

namespace qm {

// Deepest nesting of arrays and objects that parses; deeper input fails.
inline constexpr std::size_t kMaxJsonDepth = 1024;

// A parsed document; owns the storage that its JsonValue views point into.
class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  JsonValue root() const;

  // ---- the reader's own representation (free to change) ----
 private:
  friend struct JsonBackends;

  // The parser that holds the document; views point into it, so it stays
  // at one address while the document moves.
  struct Storage;
  std::unique_ptr<Storage> storage_;
};

// Parses strict JSON (RFC 8259) whose top level is an object or an array.
// Returns nothing on any failure: syntax error, empty text, invalid UTF-8,
// an escaped lone surrogate, a bare scalar at the top level, nesting deeper
// than kMaxJsonDepth.
std::optional<JsonDocument> parseJson(std::string_view utf8);

// The same for a text the caller gives up: it is parsed where it lies
// instead of being copied first, and freed as soon as the document holds
// what it needs, so a large input is in memory once, not twice.
std::optional<JsonDocument> parseJsonBuffer(std::string&& utf8);

}  // namespace qm
