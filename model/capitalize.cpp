// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/capitalize.h"

#include <utf8proc.h>

#include "model/ascii.h"
#include "model/utf8.h"

namespace qm {
namespace {

bool isLetter(utf8proc_int32_t cp) {
  switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string capitalized(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  bool inWord = false;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = bytes[i];
    if (c < 0x80) {  // ASCII, the common case, without a table lookup
      const char ch = static_cast<char>(c);
      const bool letter = isAsciiLetter(ch);
      out.push_back(inWord ? toAsciiLower(ch) : toAsciiUpper(ch));
      inWord = letter;
      ++i;
      continue;
    }
    utf8proc_int32_t cp = 0;
    auto len = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(utf8.size() - i), &cp);
    if (len <= 0) {  // not UTF-8: keep the byte, as a non-letter
      out.push_back(static_cast<char>(c));
      inWord = false;
      ++i;
      continue;
    }
    bool letter = isLetter(cp);
    // A letter without a case mapping maps to itself but still counts.
    if (letter) cp = inWord ? utf8proc_tolower(cp) : utf8proc_toupper(cp);
    appendCodePoint(out, static_cast<char32_t>(cp));
    inWord = letter;
    i += static_cast<std::size_t>(len);
  }
  return out;
}

}  // namespace qm
