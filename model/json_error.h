// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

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
  // Where an array of objects is read too (Option::AllElements): the top
  // level, or an element of a sample's top-level array, is neither.
  NotObjects,
};

struct JsonParseError {
  std::uint64_t offset = 0;  // byte offset of the failure in the text as fed
  JsonErrorReason reason{};
  // Reading samples (JsonReader::Input::Samples): which of the texts fed,
  // counted from 0; `offset` counts from that text's start. Always 0 for
  // one document.
  std::uint64_t text = 0;
  bool operator==(const JsonParseError&) const = default;
};

// JSON's white space (RFC 8259): the only bytes that may stand between
// tokens and around the document.
constexpr bool isJsonSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace qm
