// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <string_view>

namespace qm {

// What the window needs to know about a UTF-8 text to choose how to show
// it. Lines end at LF, CR LF or a lone CR, as in the editor.
struct TextShape {
  std::uint64_t bytes = 0;
  std::uint64_t lines = 1;
  std::uint64_t longestLineBytes = 0;
};
TextShape shapeOf(std::string_view utf8);

// Every character of `text` in UTF-8. A lone surrogate has no UTF-8 form;
// it becomes the three bytes its code unit would take (ED A0..BF xx), which
// no strict UTF-8 reader accepts, so the run refuses the text at that very
// place instead of reading a text the user never gave.
QByteArray exactUtf8(QStringView text);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

// The text without a leading UTF-8 byte-order mark, as the command line
// reads its files.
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
