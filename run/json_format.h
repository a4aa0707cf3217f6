// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "model/json_error.h"

namespace qm {

// Blanks of indentation per level: what Foundation's JSONSerialization and
// JSONEncoder write with .prettyPrinted, and what jq prints, so the text
// reads as the JSON an iOS developer meets in logs and in Xcode.
inline constexpr std::size_t kFormatIndent = 2;

struct FormattedJson {
  std::string text;
  // The place in `text` of the offset formatJson was given.
  std::uint64_t caret = 0;
};

using JsonFormatResult = std::variant<FormattedJson, JsonParseError>;

// Re-indents a JSON text: one member or element a line, kFormatIndent
// blanks a level, `"key": value`, and `{}` and `[]` for empty containers.
// Only the white space between tokens changes: every string keeps its
// escapes as written and every number its spelling (`1E+2`, `-0`, `0.10`),
// byte for byte. Lines end as the text's first line end does (LF, CR LF or
// a lone CR; LF when it has none), and the text ends with a line end when
// it ended with one. A text the reader refuses (invalid JSON, a lone
// surrogate escape, a top-level scalar) is refused with the reader's
// failure, at the same offset, so that it can be shown as a run's is.
// `caret`, a byte offset into `utf8`, comes back as the same place in the
// result: inside a token or at its end it keeps its place in the token;
// further into the white space after one, it goes to the next token's
// start, and after the last token to the result's end.
JsonFormatResult formatJson(std::string_view utf8, std::uint64_t caret = 0);

// Whether the text formatJson would make of a text suits the editor (see
// suitsEditor), told as the text streams past in pieces, without making
// the result or keeping the text, and without reading further than the
// result's first line or byte too many. The text is not validated: for one
// the reader refuses, the answer is that of its tokens laid out as
// formatJson lays out a valid text.
class FormattedShape {
 public:
  FormattedShape();
  ~FormattedShape();
  FormattedShape(const FormattedShape&) = delete;
  FormattedShape& operator=(const FormattedShape&) = delete;

  // Feeds the next piece; false once the result is known not to suit the
  // editor, when the rest need not be read.
  bool feed(std::string_view piece);
  // Ends the text.
  bool suitsEditor();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The whole text in one piece.
bool formattedSuitsEditor(std::string_view utf8);

}  // namespace qm
