// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A JSON text without the white space between its tokens: what formatting
// must keep byte for byte, strings with their escapes as written included.
#include <string>
#include <string_view>

#include "model/json_error.h"

namespace qm::testing {

inline std::string tokensOf(std::string_view text) {
  std::string tokens;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      tokens += c;
      if (c == '\\' && i + 1 < text.size()) tokens += text[++i];
      else if (c == '"') inString = false;
    } else if (!isJsonSpace(static_cast<unsigned char>(c))) {
      tokens += c;
      inString = c == '"';
    }
  }
  return tokens;
}

}  // namespace qm::testing
