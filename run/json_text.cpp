// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/json_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/json_error.h"
#include "model/json_reader.h"

namespace qm {
TextShape shapeOf(std::string_view utf8) {
  TextShape shape;
  shape.bytes = utf8.size();
  // Without a CR, which nearly every text is, the line ends are found by
  // memchr, many bytes to a step.
  if (utf8.find('\r') == std::string_view::npos) {
    std::size_t lineStart = 0;
    while (true) {
      const std::size_t end = utf8.find('\n', lineStart);
      const std::size_t lineEnd = end == std::string_view::npos ? utf8.size() : end;
      shape.longestLineBytes = std::max<std::uint64_t>(shape.longestLineBytes, lineEnd - lineStart);
      if (end == std::string_view::npos) return shape;
      ++shape.lines;
      lineStart = end + 1;
    }
  }
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c != '\n' && c != '\r') continue;
    shape.longestLineBytes = std::max<std::uint64_t>(shape.longestLineBytes, i - lineStart);
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    ++shape.lines;
    lineStart = i + 1;
  }
  shape.longestLineBytes = std::max<std::uint64_t>(shape.longestLineBytes, utf8.size() - lineStart);
  return shape;
}

bool isUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // Runs of ASCII, the bulk of any JSON text, eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t word;
      std::copy(p, p + 8, reinterpret_cast<unsigned char*>(&word));
      if (word & 0x8080808080808080ULL) break;
      p += 8;
    }
    if (p == end) break;
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    int length;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;    // overlong
      if (lead == 0xED) high = 0x9F;   // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;    // overlong
      if (lead == 0xF4) high = 0x8F;   // above U+10FFFF
    } else {
      return false;
    }
    if (end - p < length || p[1] < low || p[1] > high) return false;
    for (int k = 2; k < length; ++k)
      if (!isContinuation(p[k])) return false;
    p += length;
  }
  return true;
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
}

std::uint64_t lineStartOf(std::string_view utf8, std::uint64_t offset) {
  offset = std::min<std::uint64_t>(offset, utf8.size());
  std::uint64_t start = offset;
  while (start > 0) {
    const char before = utf8[start - 1];
    // The LF of a CR LF ends the line, the CR in front of it does not start
    // one; either way the line starts right after.
    if (before == '\n' || before == '\r') {
      // An offset on the LF of a CR LF is still on the CR's line.
      if (before == '\r' && start == offset && start < utf8.size() && utf8[start] == '\n') {
        --start;
        continue;
      }
      break;
    }
    --start;
  }
  return start;
}

TextPosition positionOf(std::string_view utf8, std::uint64_t offset) {
  offset = std::min<std::uint64_t>(offset, utf8.size());
  TextPosition position;
  std::uint64_t lineStart = 0;
  for (std::uint64_t i = 0; i < offset; ++i) {
    const char c = utf8[i];
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
      if (i + 1 == offset) break;  // on the LF of a CR LF: still this line
      ++i;
    } else if (c != '\n' && c != '\r') {
      continue;
    }
    ++position.line;
    lineStart = i + 1;
  }
  for (std::uint64_t i = lineStart; i < offset; ++i)
    if (!isContinuation(static_cast<unsigned char>(utf8[i]))) ++position.column;
  return position;
}

}  // namespace qm

namespace qm {

// Line ends as positionOf counts them: LF, CR, and CR LF as one; the LF of a
// CR LF still belongs to the CR's line.
void TextPositionCounter::step(State& state, unsigned char byte) {
  if (byte == '\n' && state.afterCr) {
    state.afterCr = false;
    return;
  }
  state.afterCr = false;
  if (byte == '\r' || byte == '\n') {
    state.afterCr = byte == '\r';
    state.columnBeforeCr = state.column;
    ++state.line;
    state.column = 1;
    return;
  }
  if (!isContinuation(byte)) ++state.column;
}

namespace {

// Counted sixteen bytes at a time in the vector registers every current
// processor has (SSE2, NEON), through the compilers' vector types: the
// counter sees every byte of a text piped in, gigabytes of it, and a byte at
// a time costs a quarter of the parse.
using Bytes = unsigned char __attribute__((vector_size(16)));
using Counts = signed char __attribute__((vector_size(16)));

// How many bytes of `bytes` `test` holds for, `test` giving a vector of 0
// and -1 for sixteen bytes at once.
template <class Test, class One>
std::uint64_t countBytes(std::string_view bytes, Test test, One one) {
  std::uint64_t n = 0;
  std::size_t i = 0;
  while (bytes.size() - i >= sizeof(Bytes)) {
    // The lanes count up to 255 before they are summed.
    const std::size_t blocks = std::min<std::size_t>((bytes.size() - i) / sizeof(Bytes), 255);
    Bytes lanes{};
    for (std::size_t b = 0; b < blocks; ++b, i += sizeof(Bytes)) {
      Bytes chunk;
      std::memcpy(&chunk, bytes.data() + i, sizeof chunk);
      lanes -= reinterpret_cast<Bytes>(test(chunk));
    }
    for (std::size_t k = 0; k < sizeof(Bytes); ++k) n += lanes[k];
  }
  for (; i < bytes.size(); ++i) n += one(static_cast<unsigned char>(bytes[i]));
  return n;
}

// The bytes that start a character: those that are no continuation byte.
std::uint64_t characters(std::string_view bytes) {
  const std::uint64_t continuations = countBytes(
      bytes, [](Bytes chunk) -> Counts { return (chunk & 0xC0) == 0x80; },
      [](unsigned char c) { return isContinuation(c); });
  return bytes.size() - continuations;
}

// How many times `byte` stands in `bytes`.
std::uint64_t occurrences(std::string_view bytes, char byte) {
  const auto wanted = static_cast<unsigned char>(byte);
  return countBytes(
      bytes, [wanted](Bytes chunk) -> Counts { return chunk == wanted; },
      [wanted](unsigned char c) { return c == wanted; });
}

}  // namespace

void TextPositionCounter::count(State& state, std::string_view piece) {
  if (state.afterCr || piece.find('\r') != std::string_view::npos) {
    for (const char c : piece) step(state, static_cast<unsigned char>(c));
    return;
  }
  // Without a CR, lines end at LF alone: the count is of LFs, and the
  // column is that of the characters after the last one.
  // Counted first: a search back for the last LF goes a byte at a time, and
  // a text on one line has none to find.
  const std::uint64_t lineEnds = occurrences(piece, '\n');
  if (lineEnds == 0) {
    state.column += characters(piece);
    return;
  }
  state.line += lineEnds;
  state.column = 1 + characters(piece.substr(piece.rfind('\n') + 1));
}

void TextPositionCounter::feed(std::string_view piece) {
  if (piece.empty()) return;
  if (!firstNonSpace_) {
    State at = state_;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const char c = piece[i];
      if (!isJsonSpace(static_cast<unsigned char>(c))) {
        firstNonSpace_.emplace(fed_ + i, TextPosition{at.line, at.column});
        break;
      }
      step(at, static_cast<unsigned char>(c));
    }
  }
  if (pieces_.size() == kKeptPieces) pieces_.erase(pieces_.begin());
  pieces_.push_back({fed_, state_, piece});
  count(state_, piece);
  fed_ += piece.size();
}

std::optional<TextPosition> TextPositionCounter::positionOf(std::uint64_t offset) const {
  if (firstNonSpace_ && firstNonSpace_->first == offset) return firstNonSpace_->second;
  offset = std::min(offset, fed_);
  for (std::size_t p = 0; p < pieces_.size(); ++p) {
    const Piece& piece = pieces_[p];
    if (offset < piece.start || offset > piece.start + piece.bytes.size()) continue;
    State state = piece.state;
    const std::size_t upTo = static_cast<std::size_t>(offset - piece.start);
    for (std::size_t i = 0; i < upTo; ++i) step(state, static_cast<unsigned char>(piece.bytes[i]));
    // On the LF of a CR LF: still on the CR's line, just after the CR.
    const bool onLf = upTo < piece.bytes.size() ? piece.bytes[upTo] == '\n'
                                                : p + 1 < pieces_.size() && pieces_[p + 1].bytes.front() == '\n';
    if (state.afterCr && onLf) return TextPosition{state.line - 1, state.columnBeforeCr + 1};
    return TextPosition{state.line, state.column};
  }
  if (offset == fed_) return TextPosition{state_.line, state_.column};
  return std::nullopt;
}

}  // namespace qm

namespace qm {

bool JsonPieceFeed::feed(JsonReader& reader, std::string_view piece) {
  // Editors on some systems start UTF-8 files with a byte-order mark.
  if (std::exchange(first_, false) && dropByteOrderMark_) piece = withoutByteOrderMark(piece);
  positions_.feed(piece);
  return reader.write(piece);
}

}  // namespace qm
