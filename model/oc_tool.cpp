// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/oc_tool.h"

#include <utf8proc.h>

namespace qm {
namespace {

// White space and line breaks, as the integer scanner skips them.
std::size_t skipSpace(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
      ++i;
      continue;
    }
    if (c < 0x80) break;
    utf8proc_int32_t cp = 0;
    auto len = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (len <= 0) break;
    auto category = utf8proc_category(cp);
    bool space = cp == 0x85 || category == UTF8PROC_CATEGORY_ZS ||
                 category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
    if (!space) break;
    i += static_cast<std::size_t>(len);
  }
  return i;
}

}  // namespace

bool scansAsInteger(std::string_view text) {
  std::size_t i = skipSpace(text, 0);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digitsStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digitsStart) return false;
  return skipSpace(text, i) == text.size();
}

bool OcTool::isPureFloat(const JsonValue& value) {
  if (value.kind() != JsonKind::Number) return false;
  char code = value.numberCode();
  return code == 'f' || code == kCodeDouble;
}

bool OcTool::isPureBool(const JsonValue& value) {
  return value.kind() == JsonKind::Number && value.numberCode() == kCodeBool;
}

bool OcTool::isPureInt(const JsonValue& value) {
  return scansAsInteger(value.description());
}

}  // namespace qm
