// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/utf8.h"

namespace qm {

// What the window needs to know about a UTF-8 text to choose how to show
// it. Lines end at LF, CR LF or a lone CR, as in the editor.
struct TextShape {
  std::uint64_t bytes = 0;
  std::uint64_t lines = 1;
  std::uint64_t longestLineBytes = 0;
};
TextShape shapeOf(std::string_view utf8);

// How large a text the editors of the window and the page take. An editor
// lays out whole lines, and one of megabytes takes it seconds to paint; it
// keeps several bytes for every byte of text (styles, line index, layout
// caches) and is slow to jump to the end of a few megabytes: above these
// sizes the read-only large-text view answers faster and holds the text in
// a fraction of the memory. Colouring lexes from the top down to what is
// shown, so above its own size it could cost a jump to the end more than an
// answer may take.
struct EditorLimits {
  std::uint64_t textBytes;    // a longer text goes to the large-text view
  std::uint64_t lineBytes;    // so does a text with a longer line
  std::uint64_t colourBytes;  // a longer text is shown without colours
};
inline constexpr EditorLimits kEditorLimits{3 * 1024 * 1024, 32 * 1024, 2 * 1024 * 1024};

// Whether a text of this shape goes to the editor rather than the
// large-text view.
constexpr bool suitsEditor(const TextShape& shape) {
  return shape.bytes <= kEditorLimits.textBytes && shape.longestLineBytes <= kEditorLimits.lineBytes;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

// The text without a leading UTF-8 byte-order mark, which editors on some
// systems put at the start of a file.
std::string_view withoutByteOrderMark(std::string_view bytes);

// A place in a text as the user counts it: 1-based line and column, the
// column in characters (code points; a byte that starts no character of
// valid UTF-8 counts as one).
struct TextPosition {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
  bool operator==(const TextPosition&) const = default;
};
TextPosition positionOf(std::string_view utf8, std::uint64_t offset);

// The byte where the line holding `offset` starts.
std::uint64_t lineStartOf(std::string_view utf8, std::uint64_t offset);

}  // namespace qm

namespace qm {

// Tells places in a text that is fed in pieces and never held whole, as
// positionOf tells them in the whole text. It counts lines and columns as
// the pieces pass (with a quick count for pieces without a CR, nearly all
// of them), and looks back only into the last few pieces, which the caller
// keeps alive (see kKeptPieces), and at the first byte that is not JSON
// white space (where a document that is no object is reported); so it
// answers for a place in the last pieces, at the end of the text, or at
// that first byte: wherever a reader stops.
class TextPositionCounter {
 public:
  // How many of the last pieces fed must stay valid while positions are
  // asked: a reader's failure may be told a few bytes back from the block
  // that showed it, which may start in the piece before.
  static constexpr std::size_t kKeptPieces = 3;

  void feed(std::string_view piece);
  // The place of the byte at `offset` (or of the end of the text); nothing
  // for an offset that lies in a piece no longer kept.
  std::optional<TextPosition> positionOf(std::uint64_t offset) const;

 private:
  struct State {
    std::uint64_t line = 1;
    std::uint64_t column = 1;          // of the next byte
    std::uint64_t columnBeforeCr = 1;  // of the CR just read, if any
    bool afterCr = false;
  };
  struct Piece {
    std::uint64_t start = 0;
    State state;  // at its first byte
    std::string_view bytes;
  };
  static void step(State& state, unsigned char byte);
  static void count(State& state, std::string_view piece);

  std::vector<Piece> pieces_;  // the last ones fed, oldest first
  State state_;                // at the end of what was fed
  std::uint64_t fed_ = 0;
  std::optional<std::pair<std::uint64_t, TextPosition>> firstNonSpace_;
};

}  // namespace qm

namespace qm {

class JsonReader;

// Hands a text that arrives in pieces to the reader as every front end that
// streams it does: without a leading byte-order mark when asked (as the
// command line reads a file; the window keeps its text as it is), each
// piece counted for a failure's place, and nothing once the reader knows
// the text fails.
class JsonPieceFeed {
 public:
  explicit JsonPieceFeed(bool dropByteOrderMark) : dropByteOrderMark_(dropByteOrderMark) {}

  // Feeds the next piece; false once the text is known to fail, when the
  // rest need not be read. The caller keeps the last pieces alive as
  // TextPositionCounter says.
  bool feed(JsonReader& reader, std::string_view piece);

  // Where a byte offset of the text as fed lies (see TextPositionCounter).
  std::optional<TextPosition> positionOf(std::uint64_t offset) const { return positions_.positionOf(offset); }

 private:
  bool dropByteOrderMark_;
  bool first_ = true;
  TextPositionCounter positions_;
};

}  // namespace qm
