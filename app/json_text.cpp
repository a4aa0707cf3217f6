// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/json_text.h"

#include <QString>
#include <algorithm>

namespace qm {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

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

QByteArray exactUtf8(QStringView text) {
  const auto isLone = [&](qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
  };
  // Texts without a lone surrogate, nearly all of them, take Qt's fast
  // conversion; the search only looks at surrogates.
  qsizetype firstLone = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isSurrogate() && isLone(i)) {
      firstLone = i;
      break;
    }
  }
  if (firstLone < 0) return text.toUtf8();

  QByteArray out = text.first(firstLone).toUtf8();
  out.reserve(out.size() + (text.size() - firstLone) * 3);
  for (qsizetype i = firstLone; i < text.size(); ++i) {
    if (text[i].isSurrogate() && isLone(i)) {
      const char16_t unit = text[i].unicode();
      out.append(char(0xE0 | (unit >> 12)));
      out.append(char(0x80 | ((unit >> 6) & 0x3F)));
      out.append(char(0x80 | (unit & 0x3F)));
      continue;
    }
    // Up to the next lone surrogate in one conversion.
    qsizetype end = i + 1;
    while (end < text.size() && !(text[end].isSurrogate() && isLone(end))) ++end;
    out.append(text.sliced(i, end - i).toUtf8());
    i = end - 1;
  }
  return out;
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
