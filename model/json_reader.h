// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "model/json_error.h"
#include "model/json_value.h"
#include "model/options.h"

namespace qm {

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

// How a text fed to a reader of samples holds its documents.
enum class JsonTextForm : unsigned char {
  Document,  // one JSON text, as a file of one response holds it
  Lines,     // JSON Lines: one document per line; blank lines are skipped
};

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
//
// Reading samples, it reads a sequence of texts instead, each begun with
// beginText and ended with endText, every document of which is the next
// element of one implicit top-level array: with allElements, their objects
// merge into one shape, their presence counted and their texts' forms
// noted, exactly as the objects of one array's elements. A document whose
// top level is an array stands for its elements. Each document must be an
// object, or an array whose elements are objects or null; a failure names
// its text (JsonParseError::text) and the offset in it, and nothing more
// is read once one text fails.
class JsonReader {
 public:
  enum class Input : unsigned char {
    Document,  // one text of one document
    Samples,   // texts of samples, as above
  };

  // The parser is given blocks that start at fixed multiples of this size,
  // whatever pieces the text arrives in. Where Boost.JSON reports a bad
  // token depends on whether the token lies whole in one buffer, so fixed
  // block bounds make every outcome independent of how the caller cut the
  // text. A piece of exactly one block, at a block's start, goes to the
  // parser without a copy.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  // Reads AllElements (merged elements), SpecificTypes and Enums (the
  // forms of texts, TextFacts) and Required (presence counts) of the
  // options.
  explicit JsonReader(const Options& options = {}, Input input = Input::Document);
  ~JsonReader();
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  // Reading samples: starts the next text, whose pieces write then feeds
  // (a piece written before any text begins starts one of a document).
  void beginText(JsonTextForm form);
  // Feeds the next piece; returns false once the text is known to fail
  // (later pieces are then ignored).
  bool write(std::string_view piece);
  // Reading samples: ends the text begun last; false once any text has
  // failed, when the rest need not be fed.
  bool endText();
  // Ends the text (reading samples, the last text, if not ended yet): the
  // document, or where and why it failed. The document of samples is the
  // implicit array; its root offset is that of the first document.
  JsonParseResult finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The whole text in one piece.
JsonParseResult parseJson(std::string_view utf8);
JsonParseResult parseJson(std::string_view utf8, const Options& options);

}  // namespace qm
