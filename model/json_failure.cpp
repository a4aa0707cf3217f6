// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_failure.h"

#include <algorithm>

#include <utf8proc.h>

#include "model/ascii.h"

namespace qm {
namespace {

bool isTokenByte(char c) { return isAsciiDigit(c) || isAsciiLetter(c) || c == '+' || c == '-' || c == '.'; }
bool isHex(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A whole JSON number or literal.
bool isCompleteToken(std::string_view t) {
  if (t == "true" || t == "false" || t == "null") return true;
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < t.size() && isAsciiDigit(t[i])) ++i;
    return i - from;
  };
  if (i < t.size() && t[i] == '-') ++i;
  if (i < t.size() && t[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// "\uD800" to "\uDBFF": the first half of a surrogate pair, at the end of `before`.
bool endsWithLeadingSurrogate(std::string_view before) {
  if (before.size() < 6) return false;
  std::string_view e = before.substr(before.size() - 6);
  return e[0] == '\\' && e[1] == 'u' && (e[2] == 'd' || e[2] == 'D') &&
         std::string_view("89abAB").find(e[3]) != std::string_view::npos && isHex(e[4]) && isHex(e[5]);
}

bool startsValidUtf8(std::string_view at) {
  utf8proc_int32_t codePoint = 0;
  return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(at.data()),
                          static_cast<utf8proc_ssize_t>(at.size()), &codePoint) > 0;
}

// A byte that breaks the structure, told from where the handler stood. Only
// whether a "," or a ":" came after the last event is read from the text,
// since the parser tells the handler of neither.
JsonErrorReason structuralReason(const JsonFailurePoint& f, unsigned char b) {
  const unsigned char p = f.lastNonSpace;
  auto valueDue = [&] { return isAsciiLetter(static_cast<char>(b)) ? JsonErrorReason::InvalidLiteral : JsonErrorReason::ExpectedValue; };
  if (!f.state.innermost) return valueDue();
  switch (*f.state.innermost) {
    case JsonKind::Object:
      switch (f.state.step) {
        case JsonStep::Opened:
          return JsonErrorReason::ExpectedKey;
        case JsonStep::Key:
          return p == ':' ? valueDue() : JsonErrorReason::ExpectedColon;
        case JsonStep::Value:
          if (p != ',') return JsonErrorReason::ExpectedCommaOrBrace;
          return b == '}' ? JsonErrorReason::TrailingComma : JsonErrorReason::ExpectedKey;
      }
      break;
    case JsonKind::Array:
      switch (f.state.step) {
        case JsonStep::Opened:
        case JsonStep::Key:  // arrays have no keys
          return valueDue();
        case JsonStep::Value:
          if (p != ',') return JsonErrorReason::ExpectedCommaOrBracket;
          return b == ']' ? JsonErrorReason::TrailingComma : valueDue();
      }
      break;
    case JsonKind::String:
    case JsonKind::Number:
    case JsonKind::Null:
      break;
  }
  return valueDue();
}

JsonErrorReason classify(const JsonFailurePoint& f) {
  using Error = boost::json::error;
  if (f.error == Error::too_deep) return JsonErrorReason::TooDeep;
  if (f.error == Error::illegal_leading_surrogate || f.error == Error::illegal_trailing_surrogate ||
      f.error == Error::expected_utf16_escape)
    return JsonErrorReason::LoneSurrogate;
  if (f.error == Error::exponent_overflow) return JsonErrorReason::InvalidNumber;
  if (f.error == Error::expected_hex_digit) {
    // A first half followed by an escape that is no second half.
    const std::string_view b = f.before;
    if (b.size() >= 12 && endsWithLeadingSurrogate(b.substr(0, b.size() - 6)) && b[b.size() - 6] == '\\')
      return JsonErrorReason::LoneSurrogate;
    return JsonErrorReason::InvalidEscape;
  }
  if (f.error == Error::incomplete || f.at.empty()) {
    if (f.state.inString) return JsonErrorReason::UnterminatedString;
    return f.valueSeen ? JsonErrorReason::UnexpectedEnd : JsonErrorReason::EmptyText;
  }

  const auto b = static_cast<unsigned char>(f.at.front());
  if (b < 0x20 && !isJsonSpace(b)) return JsonErrorReason::ControlCharacter;
  if (b >= 0x80 && !startsValidUtf8(f.at)) return JsonErrorReason::InvalidUtf8;
  if (!f.before.empty() && f.before.back() == '\\') return JsonErrorReason::InvalidEscape;
  if (endsWithLeadingSurrogate(f.before)) return JsonErrorReason::LoneSurrogate;

  // A literal or number cut short or run on: "tru]", "nul ", "01", "1.]".
  // Letters and digits right after a quote are inside a string instead.
  std::size_t start = f.before.size();
  while (start > 0 && isTokenByte(f.before[start - 1])) --start;
  const std::string_view token = f.before.substr(start);
  const bool startsValue = start > 0 ? std::string_view("[,: \t\n\r").find(f.before[start - 1]) != std::string_view::npos
                                     : f.before.size() < kFailureLookBack;
  const bool numberLike = !token.empty() && (token.front() == '-' || isAsciiDigit(token.front()));
  const bool literalLike = !token.empty() && isAsciiLetter(token.front()) && token.size() <= 5;
  if (((numberLike && (startsValue || start == 0)) || (literalLike && startsValue)) && (isTokenByte(static_cast<char>(b)) || !isCompleteToken(token)))
    return numberLike ? JsonErrorReason::InvalidNumber : JsonErrorReason::InvalidLiteral;

  // Outside strings these are white space, which never fails.
  if (isJsonSpace(b) && b != ' ') return JsonErrorReason::ControlCharacter;
  return structuralReason(f, b);
}

// How many bytes of `before` follow the first byte that is no hex digit in
// its last "\u" escape, or 0 when there is none.
std::size_t bytesAfterBadHexDigit(std::string_view before) {
  for (std::size_t u = before.size(); u >= 2; --u) {
    if (before[u - 1] != 'u' || before[u - 2] != '\\') continue;
    std::size_t slashes = 0;
    for (std::size_t i = u - 1; i > 0 && before[i - 1] == '\\'; --i) ++slashes;
    if (slashes % 2 == 0) continue;  // "\\u" is text
    std::size_t digits = 0;
    while (u + digits < before.size() && digits < 4 && isHex(before[u + digits])) ++digits;
    if (digits == 4 || u + digits == before.size()) return 0;
    return before.size() - (u + digits);
  }
  return 0;
}

// How far back in `before` the UTF-8 sequence starts that runs past its end
// and that the bytes from `at` on do not complete into a character, or 0
// when no sequence is left open.
std::size_t brokenSequenceBefore(std::string_view before, std::string_view at) {
  for (std::size_t back = std::min<std::size_t>(3, before.size()); back > 0; --back) {
    const auto c = static_cast<unsigned char>(before[before.size() - back]);
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length <= back) continue;  // ends inside `before`: not the open one
    std::string sequence(before.substr(before.size() - back));
    sequence.append(at.substr(0, length - back));
    return startsValidUtf8(sequence) ? 0 : back;
  }
  return 0;
}

// The length of the start of a literal ("t", "tr", "tru", "f" ... "fals",
// "n" ... "nul") that ends `before`, or 0.
std::size_t literalStartBefore(std::string_view before) {
  std::size_t start = before.size();
  while (start > 0 && isAsciiLetter(before[start - 1])) --start;
  if (start > 0 && isTokenByte(before[start - 1])) return 0;
  const std::string_view run = before.substr(start);
  for (const std::string_view literal : {"true", "false", "null"})
    if (!run.empty() && run.size() < literal.size() && literal.starts_with(run)) return run.size();
  return 0;
}

}  // namespace

JsonParseError findFailure(const JsonFailurePoint& point) {
  if (point.state.scalarAtTop || point.state.elementNotObject)
    return JsonParseError{point.rootOffset,
                          point.state.arraysRead ? JsonErrorReason::NotObjects : JsonErrorReason::NotAnObject};
  JsonErrorReason reason = classify(point);
  std::uint64_t offset = point.offset;
  // A literal that lies whole in a block fails at its first byte, whatever
  // byte spoils it; one that a block bound cuts fails at the spoiling byte,
  // which may look like a fault of its own (a control character, a byte
  // that is not UTF-8). Both are the literal's failure at its first byte.
  if (!point.at.empty() && !point.state.inString) {
    if (const std::size_t started = literalStartBefore(point.before)) {
      reason = JsonErrorReason::InvalidLiteral;
      offset -= started;
    }
  }
  // Likewise a UTF-8 sequence (only strings hold any) is checked whole when
  // it lies in one block and fails at its first byte; one that a block
  // bound cuts fails at a later byte, which may be a quote or any other
  // byte. Both are reported at the sequence's first byte.
  if (!point.at.empty()) {
    if (const std::size_t started = brokenSequenceBefore(point.before, point.at)) {
      reason = JsonErrorReason::InvalidUtf8;
      offset -= started;
    }
  }
  // A "\u" escape that lies whole in a block may be failed after its
  // digits; one that a block bound cuts fails at its first byte that is no
  // hex digit, which is where both are reported.
  if (reason == JsonErrorReason::InvalidEscape) offset -= bytesAfterBadHexDigit(point.before);
  return JsonParseError{offset, reason};
}

void JsonLookBack::remember(std::string_view block) {
  if (block.size() >= kFailureLookBack) {
    tail_.assign(block.substr(block.size() - kFailureLookBack));
  } else {
    tail_.append(block);
    if (tail_.size() > kFailureLookBack) tail_.erase(0, tail_.size() - kFailureLookBack);
  }
  lastNonSpace_ = lastNonSpace(block, block.size());
}

std::string JsonLookBack::before(std::string_view block, std::size_t used) const {
  std::string before = tail_;
  before.append(block.data(), used);
  if (before.size() > kFailureLookBack) before.erase(0, before.size() - kFailureLookBack);
  return before;
}

unsigned char JsonLookBack::lastNonSpace(std::string_view block, std::size_t used) const {
  for (std::size_t i = used; i > 0; --i)
    if (!isJsonSpace(static_cast<unsigned char>(block[i - 1]))) return static_cast<unsigned char>(block[i - 1]);
  return lastNonSpace_;
}

}  // namespace qm
