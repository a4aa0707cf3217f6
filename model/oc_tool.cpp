// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/oc_tool.h"

#include <utf8proc.h>

namespace qm {
namespace {

// Lies above U+10FFFF, so no decoded character equals it; being neither digit, sign nor space, it
// fails the scan in every state.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// White space and line breaks, as the integer scan skips them.
bool isSpace(char32_t c) {
  if (c == ' ' || (c >= '\t' && c <= '\r')) return true;
  if (c < 0x80 || c == kNotUtf8) return false;
  // U+0085 is a control character by category, so the separator test below would miss it.
  if (c == 0x85) return true;
  auto category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

// Length of the UTF-8 sequence that `lead` starts; 0 for a byte that starts none.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, so they count as no lead byte.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// " -12 " passes through Sign and Digits to Trail; "1 2" fails at the 2, since only space may
// follow Trail.
void IntegerScan::step(char32_t c) {
  const bool digit = c >= '0' && c <= '9';
  switch (state_) {
    case State::Lead:
      if (isSpace(c)) return;
      state_ = digit ? State::Digits : (c == '+' || c == '-') ? State::Sign : State::Fail;
      return;
    case State::Sign:
      state_ = digit ? State::Digits : State::Fail;
      return;
    case State::Digits:
      if (!digit) state_ = isSpace(c) ? State::Trail : State::Fail;
      return;
    case State::Trail:
      if (!isSpace(c)) state_ = State::Fail;
      return;
    case State::Fail:
      return;
  }
}

// A character may be split between pieces: E3 80 waits in pending_ until a later 80 completes
// U+3000, a space. Fail is final, so the rest goes unread.
void IntegerScan::feed(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && state_ != State::Fail) {
    const auto byte = static_cast<unsigned char>(piece[i]);
    if (pendingSize_ == 0 && byte < 0x80) {
      step(byte);
      ++i;
      continue;
    }
    // An ASCII byte also lands here while a sequence is open, so C2 followed by "1" fails to
    // decode rather than counting as a digit.
    pending_[pendingSize_++] = byte;
    ++i;
    const int length = sequenceLength(pending_[0]);
    if (length == 0) {
      step(kNotUtf8);
      break;
    }
    if (pendingSize_ < length) continue;
    utf8proc_int32_t codePoint = 0;
    const auto used = utf8proc_iterate(pending_, pendingSize_, &codePoint);
    pendingSize_ = 0;
    step(used == length ? static_cast<char32_t>(codePoint) : kNotUtf8);
  }
}

// Text that is empty, only a sign, or cut off inside a character does not pass. No value is
// computed, so length cannot overflow.
bool IntegerScan::passes() const {
  return pendingSize_ == 0 && (state_ == State::Digits || state_ == State::Trail);
}

bool scansAsInteger(std::string_view text) {
  IntegerScan scan;
  scan.feed(text);
  return scan.passes();
}

bool OcTool::isPureFloat(const JsonValue& value) {
  if (value.kind() != JsonKind::Number) return false;
  char code = value.numberCode();
  return code == 'f' || code == kCodeDouble;
}

bool OcTool::isPureBool(const JsonValue& value) {
  return value.kind() == JsonKind::Number && value.numberCode() == kCodeBool;
}

// True and false pass here as well as in isPureBool, so telling them from integers takes both
// tests.
bool OcTool::isPureInt(const JsonValue& value) { return value.textScansAsInteger(); }

}  // namespace qm
