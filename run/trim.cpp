// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/trim.h"

#include <utf8proc.h>

namespace qm {
namespace {

// The code point that starts at `at`, and its length; 0 for a byte that
// starts no valid sequence.
utf8proc_ssize_t decode(std::string_view text, std::size_t at, utf8proc_int32_t& cp) {
  return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                          static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
}

}  // namespace

bool isUnicodeSpace(char32_t c) {
  if (c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85) return true;
  if (c < 0x80 || c > 0x10FFFF) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    default:
      return false;
  }
}

std::string_view trimmed(std::string_view utf8) {
  std::size_t begin = 0;
  while (begin < utf8.size()) {
    utf8proc_int32_t cp = 0;
    const auto length = decode(utf8, begin, cp);
    if (length <= 0 || !isUnicodeSpace(static_cast<char32_t>(cp))) break;
    begin += static_cast<std::size_t>(length);
  }
  std::size_t end = utf8.size();
  while (end > begin) {
    // Back to the start of the last sequence: at most three continuation
    // bytes before its lead byte.
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    utf8proc_int32_t cp = 0;
    const auto length = decode(utf8, start, cp);
    if (length <= 0 || start + static_cast<std::size_t>(length) != end || !isUnicodeSpace(static_cast<char32_t>(cp)))
      break;
    end = start;
  }
  return utf8.substr(begin, end - begin);
}

}  // namespace qm
