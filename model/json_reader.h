// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "model/json_value.h"
#include "model/model_options.h"

namespace qm {

// Deepest nesting of arrays and objects that parses; deeper input fails.
inline constexpr std::size_t kMaxJsonDepth = 1024;

// Why a text is not a JSON document the run can use.
enum class JsonErrorReason {
  EmptyText,               // nothing but white space
  UnexpectedEnd,           // the text stops inside a value
  UnterminatedString,      // the text stops inside a string
  ExpectedValue,           // a value was due (after "[", ",", ":" or at the start)
  ExpectedKey,             // a key in double quotes was due (after "{" or ",")
  ExpectedColon,           // ":" was due after a key
  ExpectedCommaOrBrace,    // "," or "}" was due after an object member
  ExpectedCommaOrBracket,  // "," or "]" was due after an array element
  TrailingComma,           // "}" or "]" right after ","
  InvalidEscape,           // "\x", "\u12G4" and the like
  InvalidUtf8,             // bytes that are not UTF-8
  LoneSurrogate,           // "\uD800" without its pair, or a pair's second half alone
  ControlCharacter,        // an unescaped control character inside a string
  InvalidNumber,           // "01", "1.", "-", "1e"
  InvalidLiteral,          // "tru", "nul", "True"
  TooDeep,                 // nesting deeper than kMaxJsonDepth
  ExtraData,               // more than white space after the top-level value
  NotAnObject,             // the top level is a scalar (reader), or an array the run cannot use
};

struct JsonParseError {
  std::uint64_t offset = 0;  // byte offset of the failure in the text as fed
  JsonErrorReason reason{};
  bool operator==(const JsonParseError&) const = default;
};

// What the reader kept of a parsed text; owns what its JsonValue views read.
class JsonDocument {
 public:
  JsonDocument();
  explicit JsonDocument(std::unique_ptr<JsonNode> root, std::uint64_t rootOffset);
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  JsonValue root() const { return JsonValue(root_.get()); }
  // Byte offset of the top-level value's first character.
  std::uint64_t rootOffset() const { return rootOffset_; }

 private:
  std::unique_ptr<JsonNode> root_;
  std::uint64_t rootOffset_ = 0;
};

using JsonParseResult = std::variant<JsonDocument, JsonParseError>;

// Reads one strict JSON text (RFC 8259) fed in pieces of any size, whose top
// level is an object or an array, and keeps only what the model builder
// reads: every object's members, each array's first element, and the kind
// of every scalar there. Everything else is validated as it streams past
// and kept nowhere, so memory follows the kept values, not the text. With
// allElements, each array keeps the merged shape of all its elements
// instead of its first (see JsonValue), which grows with the number of
// distinct keys, not with the number of elements.
// UTF-8 is checked, an escaped lone surrogate is refused, and nesting
// deeper than kMaxJsonDepth fails. However the text is cut into pieces, the
// outcome, and the offset and reason of a failure, are the same.
class JsonReader {
 public:
  // Reads options.allElements, nothing else.
  explicit JsonReader(const ModelOptions& options = {});
  ~JsonReader();
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  // Feeds the next piece; returns false once the text is known to fail
  // (later pieces are then ignored).
  bool write(std::string_view piece);
  // Ends the text: the document, or where and why it failed.
  JsonParseResult finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The whole text in one piece.
JsonParseResult parseJson(std::string_view utf8);
JsonParseResult parseJson(std::string_view utf8, const ModelOptions& options);

}  // namespace qm
