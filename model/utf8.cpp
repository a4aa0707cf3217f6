// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/utf8.h"

#include <utf8proc.h>

namespace qm {

// Encodes through utf8proc into four bytes, the longest UTF-8 sequence, and appends only the
// length it reports: U+00E9 adds two.
void appendCodePoint(std::string& out, char32_t codePoint) {
  utf8proc_uint8_t buffer[4];
  const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace qm
