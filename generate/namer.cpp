// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/namer.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>

#include "generate/name_tables.h"
#include "model/ascii.h"
#include "model/utf8.h"

namespace qm {
namespace {

using names::CodeRange;

// Where a character may stand in an identifier.
enum class Place { Nowhere, NotFirst, Anywhere };

bool inRanges(char32_t c, std::span<const CodeRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [c](const CodeRange& r) { return c >= r.first && c <= r.last; });
}

// A word table made ready for lookups, which every property of a run goes
// through. It holds no pointers, so that it stays in the program's read-only
// pages: a table of string views would be relocated, and its pages copied,
// at every start.
template <std::size_t N, std::size_t Bytes>
struct WordTable {
  // The words sorted once, at compile time, for a binary search, one after
  // another in `text`; word i runs from starts[i] to starts[i + 1].
  std::array<char, Bytes> text{};
  std::array<std::uint16_t, N + 1> starts{};
  // A filter in front of the search: for each first byte, the lengths of
  // the words that start with it, so that almost every name that is no word
  // is told by one bit test.
  std::array<std::uint64_t, 256> lengths{};

  constexpr std::string_view word(std::size_t i) const {
    return {text.data() + starts[i], std::size_t{starts[i + 1]} - starts[i]};
  }

  bool contains(std::string_view name) const {
    if (name.empty() || name.size() >= 64) return false;
    if (!(lengths[static_cast<unsigned char>(name[0])] >> name.size() & 1)) return false;
    // A search over the word indices, by hand: libc++ 14, which the
    // command line alone builds with, has no std::views::iota.
    std::size_t low = 0;
    std::size_t high = N;
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (word(middle) < name)
        low = middle + 1;
      else
        high = middle;
    }
    return low < N && word(low) == name;
  }
};

template <std::size_t N>
constexpr std::size_t wordBytes(const std::string_view (&table)[N]) {
  std::size_t bytes = 0;
  for (const std::string_view word : table) bytes += word.size();
  return bytes;
}

template <const auto& Table>
constexpr auto sortedWords() {
  constexpr std::size_t kWords = std::size(Table);
  constexpr std::size_t kBytes = wordBytes(Table);
  static_assert(kBytes <= UINT16_MAX, "a word table's text outgrows its 16-bit offsets");
  std::array<std::string_view, kWords> sorted{};
  std::copy(std::begin(Table), std::end(Table), sorted.begin());
  std::sort(sorted.begin(), sorted.end());
  WordTable<kWords, kBytes> out;
  std::size_t at = 0;
  for (std::size_t i = 0; i < kWords; ++i) {
    out.starts[i] = static_cast<std::uint16_t>(at);
    std::copy(sorted[i].begin(), sorted[i].end(), out.text.begin() + at);
    at += sorted[i].size();
    out.lengths[static_cast<unsigned char>(sorted[i][0])] |= std::uint64_t{1} << sorted[i].size();
  }
  out.starts[kWords] = static_cast<std::uint16_t>(at);
  return out;
}

constexpr auto kCKeywords = sortedWords<names::kCKeywords>();
constexpr auto kObjcMacros = sortedWords<names::kObjcMacros>();
constexpr auto kNSObjectMembers = sortedWords<names::kNSObjectMembers>();
constexpr auto kObjcUsedNames = sortedWords<names::kObjcUsedNames>();
constexpr auto kSwiftKeywords = sortedWords<names::kSwiftKeywords>();
constexpr auto kSwiftUnescapable = sortedWords<names::kSwiftUnescapable>();
constexpr auto kSwiftNSObjectMembers = sortedWords<names::kSwiftNSObjectMembers>();
constexpr auto kSwiftUsedNames = sortedWords<names::kSwiftUsedNames>();
constexpr auto kCodableUsedNames = sortedWords<names::kCodableUsedNames>();
constexpr auto kCodableMembers = sortedWords<names::kCodableMembers>();
constexpr auto kObjcTypedArrayNames = sortedWords<names::kObjcTypedArrayNames>();
constexpr auto kSwiftDoubleNames = sortedWords<names::kSwiftDoubleNames>();

template <std::size_t N, std::size_t Bytes>
bool inTable(std::string_view name, const WordTable<N, Bytes>& table) {
  return table.contains(name);
}

// Besides C11's ranges, a character outside ASCII must be a letter, a
// letter number, an emoji, or (not first) a combining mark, a digit or a
// connector: the ranges alone would let through invisible format
// characters, which clang refuses under -Werror (-Wunicode-zero-width).
// Swift takes its ranges as they are, symbols such as "②" and invisible
// characters included.
Place objcUnicodePlace(char32_t c) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_NL:
      return Place::Anywhere;
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_PC:
      return Place::NotFirst;
    case UTF8PROC_CATEGORY_SO:  // the pictographic emoji blocks
      return c >= 0x1F300 && c <= 0x1FAFF ? Place::Anywhere : Place::Nowhere;
    case UTF8PROC_CATEGORY_SK:  // emoji skin tones, which follow an emoji
      return c >= 0x1F3FB && c <= 0x1F3FF ? Place::NotFirst : Place::Nowhere;
    default:
      return Place::Nowhere;
  }
}

Place asciiPlace(char32_t c) {
  if (isAsciiLetter(static_cast<char>(c)) || c == '_') return Place::Anywhere;
  if (isAsciiDigit(static_cast<char>(c))) return Place::NotFirst;
  return Place::Nowhere;  // "$" too: a clang extension, not C, and not Swift
}

Place objcPlace(char32_t c) {
  if (c < 0x80) return asciiPlace(c);
  const Place byCategory = objcUnicodePlace(c);
  if (byCategory == Place::Nowhere) return Place::Nowhere;
  if (!inRanges(c, names::kC11AllowedRanges)) return Place::Nowhere;
  if (std::find(std::begin(names::kClangHomoglyphLetters), std::end(names::kClangHomoglyphLetters), c) !=
      std::end(names::kClangHomoglyphLetters))
    return Place::Nowhere;
  if (inRanges(c, names::kC11NotInitialRanges)) return Place::NotFirst;
  return byCategory;
}

Place swiftPlace(char32_t c) {
  if (c < 0x80) return asciiPlace(c);
  if (inRanges(c, names::kSwiftHeadRanges)) return Place::Anywhere;
  if (inRanges(c, names::kSwiftContinueRanges)) return Place::NotFirst;
  return Place::Nowhere;
}

// What one language's compiler takes: the warnings of the default output
// say exactly what its compiler refuses.
Place place(char32_t c, NameLanguage language) {
  switch (language) {
    case NameLanguage::ObjectiveC: return objcPlace(c);
    case NameLanguage::Swift:
    case NameLanguage::SwiftCodable: return swiftPlace(c);
  }
  return Place::Nowhere;
}

// What a derived name keeps: a character that both clang and swiftc take
// there, so that one document's names are the same in every style and none
// holds a character only one compiler reads as a letter (swiftc takes
// invisible joiners, bidirectional controls, circled digits and unassigned
// code points, which clang refuses or warns about).
Place keptPlace(char32_t c) { return std::min(objcPlace(c), swiftPlace(c)); }

// Walks the code points of UTF-8 text; a byte that does not start a valid
// sequence comes as a code point of its own above the Unicode range, which
// no table holds.
template <class F>
void forEachCodePoint(std::string_view text, F&& f) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    utf8proc_int32_t cp = 0;
    const auto len =
        utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (len <= 0) {
      f(static_cast<char32_t>(0x110000 + bytes[i]), text.substr(i, 1));
      ++i;
    } else {
      f(static_cast<char32_t>(cp), text.substr(i, static_cast<std::size_t>(len)));
      i += static_cast<std::size_t>(len);
    }
  }
}

// Whether every character of `name` is one a derived name would keep.
bool keptWhole(std::string_view name) {
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return true;  // ASCII: the languages' own checks decide
  bool first = true;
  bool kept = true;
  forEachCodePoint(name, [&](char32_t cp, std::string_view) {
    const Place where = keptPlace(cp);
    if (where == Place::Nowhere || (first && where == Place::NotFirst)) kept = false;
    first = false;
  });
  return kept;
}

// ARC reads a method's family from its selector's first camel-case word,
// after any leading underscores: "newValue" and "copy2" are in a family,
// "copyright" and "newsletter" are not.
std::optional<std::string_view> ownershipFamily(std::string_view name) {
  while (name.starts_with('_')) name.remove_prefix(1);
  for (const std::string_view word : names::kArcOwnershipFamilies) {
    if (!name.starts_with(word)) continue;
    if (name.size() == word.size()) return word;
    const char next = name[word.size()];
    if (!isAsciiLower(next)) return word;
  }
  return std::nullopt;
}

bool endsWithDigit(std::string_view s) { return !s.empty() && isAsciiDigit(s.back()); }

std::string withCounter(std::string_view name, std::uint64_t n) {
  std::string out(name);
  if (endsWithDigit(name)) out.push_back('_');
  out += std::to_string(n);
  return out;
}

}  // namespace

std::optional<NameIssue> Namer::checkIdentifier(std::string_view name) const {
  if (name.empty()) return NameIssue{NameProblem::Empty, {}};
  // Most names are plain ASCII identifiers, told without decoding.
  const auto asciiHead = [](char c) { return isAsciiLetter(c) || c == '_'; };
  if (asciiHead(name[0]) &&
      std::all_of(name.begin() + 1, name.end(), [&](char c) { return asciiHead(c) || isAsciiDigit(c); }))
    return std::nullopt;
  std::optional<NameIssue> issue;
  bool first = true;
  forEachCodePoint(name, [&](char32_t cp, std::string_view bytes) {
    if (issue) return;
    const Place where = place(cp, language_);
    if (where == Place::Nowhere) {
      issue = NameIssue{NameProblem::BadCharacter, std::string(bytes)};
    } else if (first && where == Place::NotFirst) {
      issue = NameIssue{NameProblem::BadFirst, std::string(bytes)};
    }
    first = false;
  });
  return issue;
}

std::optional<NameIssue> Namer::checkClassName(std::string_view name) const {
  if (auto issue = checkIdentifier(name)) return issue;
  switch (language_) {
    case NameLanguage::ObjectiveC:
      if (inTable(name, kCKeywords)) return NameIssue{NameProblem::Keyword, std::string(name)};
      if (inTable(name, kObjcMacros)) return NameIssue{NameProblem::Macro, std::string(name)};
      if (inTable(name, kObjcUsedNames) || (typedArrays_ && inTable(name, kObjcTypedArrayNames)))
        return NameIssue{NameProblem::UsedName, std::string(name)};
      break;
    case NameLanguage::Swift:
      if (inTable(name, kSwiftKeywords) || inTable(name, kSwiftUnescapable))
        return NameIssue{NameProblem::Keyword, std::string(name)};
      if (inTable(name, kSwiftUsedNames) || (doubleDecimals_ && inTable(name, kSwiftDoubleNames)))
        return NameIssue{NameProblem::UsedName, std::string(name)};
      break;
    case NameLanguage::SwiftCodable:
      if (inTable(name, kSwiftKeywords) || inTable(name, kSwiftUnescapable))
        return NameIssue{NameProblem::Keyword, std::string(name)};
      if (inTable(name, kCodableUsedNames)) return NameIssue{NameProblem::UsedName, std::string(name)};
      break;
  }
  // Told after the rules above, whose words the SDK's tables hold too
  // (NSObject, String), so that their warnings stay as they were.
  if (const auto found = sdkNameHiddenByClass(language_, name))
    return NameIssue{NameProblem::SdkName, std::string(name), SdkClash{language_, *found}};
  return std::nullopt;
}

std::optional<NameIssue> Namer::checkPropertyName(std::string_view name, bool holdsObject) const {
  if (auto issue = checkIdentifier(name)) return issue;
  switch (language_) {
    case NameLanguage::ObjectiveC:
      if (inTable(name, kCKeywords)) return NameIssue{NameProblem::Keyword, std::string(name)};
      if (inTable(name, kObjcMacros)) return NameIssue{NameProblem::Macro, std::string(name)};
      // The family is told before the NSObject clash: "copy" renamed for the
      // clash alone would still be in the copy family.
      if (holdsObject) {
        if (auto family = ownershipFamily(name))
          return NameIssue{NameProblem::OwnershipRule, std::string(*family)};
      }
      if (inTable(name, kNSObjectMembers)) return NameIssue{NameProblem::NSObjectMember, std::string(name)};
      // The headers' other macros: static_assert of <assert.h>, EOF...
      if (sdkNameHiddenByProperty(language_, name)) return NameIssue{NameProblem::Macro, std::string(name)};
      break;
    case NameLanguage::Swift:
      if (inTable(name, kSwiftKeywords) || inTable(name, kSwiftUnescapable))
        return NameIssue{NameProblem::Keyword, std::string(name)};
      if (inTable(name, kSwiftNSObjectMembers))
        return NameIssue{NameProblem::NSObjectMember, std::string(name)};
      break;
    case NameLanguage::SwiftCodable:
      if (inTable(name, kSwiftKeywords) || inTable(name, kSwiftUnescapable))
        return NameIssue{NameProblem::Keyword, std::string(name)};
      if (inTable(name, kCodableMembers)) return NameIssue{NameProblem::UsedName, std::string(name)};
      break;
  }
  return std::nullopt;
}

std::string Namer::keepIdentifierCharacters(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  bool wordBreak = false;
  forEachCodePoint(text, [&](char32_t cp, std::string_view bytes) {
    const Place where = keptPlace(cp);
    if (out.empty()) {
      // A digit may open the name for now (a "_" goes before it later);
      // marks and connectors have nothing to attach to and go.
      const bool digit = cp < 0x80 && isAsciiDigit(static_cast<char>(cp));
      if (where == Place::Anywhere || digit) out.append(bytes);
      return;
    }
    if (where == Place::Nowhere) {
      wordBreak = true;
      return;
    }
    if (wordBreak) {
      appendCodePoint(out, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp))));
      wordBreak = false;
    } else {
      out.append(bytes);
    }
  });
  return out;
}

DeclaredName Namer::usablePropertyName(std::string_view name, bool holdsObject, std::string_view word) const {
  if (!checkPropertyName(name, holdsObject) && keptWhole(name)) return {std::string(name), std::string(name)};
  std::string s = keepIdentifierCharacters(name);
  if (s.empty()) s = "unnamed";
  if (isAsciiDigit(s.front())) s.insert(0, idiomatic_ ? "value" : "_");
  // What a name takes after it: the word of what it holds once, with
  // idiomatic names, and "_" after that.
  bool worded = !idiomatic_ || word.empty();
  const auto rename = [&] {
    if (worded) {
      s.push_back('_');
    } else {
      s += word;
      worded = true;
    }
  };
  // Each step removes the problem it meets; none brings back an earlier one,
  // so the walk ends within a few steps.
  for (int step = 0; step < 8; ++step) {
    const auto issue = checkPropertyName(s, holdsObject);
    if (!issue) break;
    switch (issue->problem) {
      case NameProblem::Keyword:
        if (language_ != NameLanguage::ObjectiveC && !inTable(s, kSwiftUnescapable))
          return {"`" + s + "`", s};
        rename();
        break;
      case NameProblem::OwnershipRule:
        s[0] = toAsciiUpper(s[0]);
        s.insert(0, "the");
        break;
      case NameProblem::Empty:
      case NameProblem::BadCharacter:
      case NameProblem::BadFirst:
        s.insert(0, "_");  // cannot happen after the walk above; stays usable if it did
        break;
      case NameProblem::Macro:
      case NameProblem::NSObjectMember:
      case NameProblem::UsedName:
      case NameProblem::SdkName:
      case NameProblem::Duplicate:
      case NameProblem::SameSetter:
      case NameProblem::SameIvar:
        rename();
        break;
    }
  }
  return {s, s};
}

bool Namer::isIvarOf(std::string_view name, std::string_view earlier) const {
  return language_ == NameLanguage::ObjectiveC && !earlier.empty() && name.size() == earlier.size() + 1 &&
         name.front() == '_' && name.substr(1) == earlier;
}

std::string Namer::clashKey(std::string_view bare) const {
  std::string key(bare);
  if (language_ == NameLanguage::ObjectiveC && !key.empty()) key[0] = toAsciiUpper(key[0]);
  return key;
}

std::size_t Namer::ClashHash::operator()(std::string_view name) const {
  if (name.empty()) return 0;
  const char first = objc ? toAsciiUpper(name[0]) : name[0];
  return std::hash<std::string_view>{}(name.substr(1)) * 31 + static_cast<unsigned char>(first);
}

bool Namer::ClashEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  const bool first = objc ? toAsciiUpper(a[0]) == toAsciiUpper(b[0]) : a[0] == b[0];
  return first && a.substr(1) == b.substr(1);
}

DeclaredName Namer::numberedPropertyName(const DeclaredName& base, std::uint64_t n) const {
  std::string s = withCounter(base.bare, n);
  return {s, s};
}

std::string Namer::usableClassName(std::string_view prefix, std::uint64_t number,
                                   std::string_view capitalizedKey, std::string_view instead) const {
  const std::string p = keepIdentifierCharacters(prefix);
  std::string c = keepIdentifierCharacters(capitalizedKey);
  if (p.empty() && c.empty()) c = "Unnamed";
  std::string s;
  if (number == 0) {
    s = p + c;
  } else if (p.empty()) {
    s = withCounter(c, number);
  } else {
    s = p + std::to_string(number) + c;
  }
  return finishClassName(std::move(s), instead);
}

std::string Namer::usableClassName(std::string_view name, std::string_view instead) const {
  if (!checkClassName(name) && keptWhole(name)) return std::string(name);
  std::string s = keepIdentifierCharacters(name);
  if (s.empty()) s = "Unnamed";
  return finishClassName(std::move(s), instead);
}

std::string Namer::finishClassName(std::string s, std::string_view instead) const {
  // `instead` is made usable as a name of its own, without another.
  if (isAsciiDigit(s.front())) {
    if (!idiomatic_)
      s.insert(0, "_");
    else if (!instead.empty())
      return usableClassName(instead);
    else
      s.insert(0, "Model");
  }
  for (int step = 0; step < 4; ++step) {
    const auto issue = checkClassName(s);
    if (!issue) break;
    const bool hidesAType =
        issue->problem == NameProblem::SdkName ||
        (idiomatic_ && (issue->problem == NameProblem::Keyword || issue->problem == NameProblem::Macro ||
                        issue->problem == NameProblem::UsedName));
    if (!hidesAType) {
      s.push_back('_');
      continue;
    }
    if (!instead.empty()) return usableClassName(instead);
    s += "Model";
  }
  return s;
}

std::string Namer::numberedClassName(std::string_view base, std::uint64_t n) const {
  return usableClassName(withCounter(base, n));
}

}  // namespace qm
