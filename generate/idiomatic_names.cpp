// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/idiomatic_names.h"

#include <utf8proc.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/utf8.h"

namespace qm {
namespace {

bool isSeparator(char c) { return c == '_' || c == '-' || c == ' ' || c == '.'; }

std::vector<std::string_view> words(std::string_view key) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= key.size(); ++i) {
    if (i < key.size() && !isSeparator(key[i])) continue;
    if (i > start) out.push_back(key.substr(start, i - start));
    start = i + 1;
  }
  return out;
}

// `word` with its first character mapped by `map` (toupper or tolower).
void appendWithFirst(std::string& out, std::string_view word, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  utf8proc_int32_t cp = 0;
  const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(word.data()),
                                       static_cast<utf8proc_ssize_t>(word.size()), &cp);
  if (length <= 0) {  // not UTF-8: kept as it is
    out += word;
    return;
  }
  appendCodePoint(out, static_cast<char32_t>(map(cp)));
  out += word.substr(static_cast<std::size_t>(length));
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// Plurals the suffix rules would get wrong, and words that only look like
// plurals; each in lower case, with its singular.
constexpr std::pair<std::string_view, std::string_view> kIrregular[] = {
    {"people", "person"}, {"children", "child"}, {"men", "man"},         {"women", "woman"},
    {"statuses", "status"}, {"aliases", "alias"}, {"analyses", "analysis"}, {"indices", "index"},
    {"vertices", "vertex"}, {"matrices", "matrix"}, {"caches", "cache"},   {"movies", "movie"},
    {"cookies", "cookie"},  {"niches", "niche"},     {"quizzes", "quiz"},
};
constexpr std::string_view kKept[] = {
    "news",  "series", "species", "alias",  "canvas", "atlas",     "bias",      "gas",       "has", "was",
    "this",  "sms",    "gps",     "ios",    "os",     "physics",   "analytics", "statistics", "yes", "lens",
    "plus",  "thanks", "always",  "perhaps", "less",
};
// Suffix rules, tried in order: what a plural ends in and what its
// singular ends in instead.
constexpr std::pair<std::string_view, std::string_view> kSuffixes[] = {
    {"ies", "y"}, {"sses", "ss"}, {"shes", "sh"}, {"ches", "ch"}, {"xes", "x"},
};

// The singular of one word in lower case, or nothing when in doubt.
std::optional<std::string> singularWord(const std::string& word) {
  for (const auto& [plural, one] : kIrregular)
    if (word == plural) return std::string(one);
  if (std::find(std::begin(kKept), std::end(kKept), word) != std::end(kKept)) return std::nullopt;
  for (const auto& [plural, one] : kSuffixes)
    if (word.size() > plural.size() + 1 && word.ends_with(plural))
      return word.substr(0, word.size() - plural.size()) + std::string(one);
  // A plain "s", but not the end of "ss", "us" or "is" (class, status, basis).
  if (word.size() < 3 || word.back() != 's') return std::nullopt;
  const char before = word[word.size() - 2];
  if (before == 's' || before == 'u' || before == 'i') return std::nullopt;
  return word.substr(0, word.size() - 1);
}

}  // namespace

std::string upperCamel(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (const std::string_view word : words(key)) appendWithFirst(out, word, utf8proc_toupper);
  return out;
}

std::string lowerCamel(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  bool first = true;
  for (const std::string_view word : words(key)) {
    if (!first) {
      appendWithFirst(out, word, utf8proc_toupper);
      continue;
    }
    first = false;
    std::size_t capitals = 0;
    while (capitals < word.size() && isUpper(word[capitals])) ++capitals;
    if (capitals == 0) {
      appendWithFirst(out, word, utf8proc_tolower);
      continue;
    }
    // The last capital of a run begins the next word: HTMLParser, htmlParser.
    const std::size_t lowered = capitals > 1 && capitals < word.size() && isLower(word[capitals]) ? capitals - 1 : capitals;
    for (std::size_t i = 0; i < lowered; ++i) out.push_back(lower(word[i]));
    out += word.substr(lowered);
  }
  return out;
}

std::string singular(std::string_view name) {
  std::size_t start = name.size();
  while (start > 0 && isLower(name[start - 1])) --start;
  if (start == name.size()) return std::string(name);
  // An acronym's plural: URLs, IDs.
  if (name.size() - start == 1 && name.back() == 's' && start >= 2 && isUpper(name[start - 1]) &&
      isUpper(name[start - 2]))
    return std::string(name.substr(0, name.size() - 1));
  const bool capital = start > 0 && isUpper(name[start - 1]);
  if (capital) --start;
  // The last word must stand on its own: after a capital, a separator or
  // nothing, not inside a run of letters from outside ASCII.
  if (start > 0 && !capital && static_cast<unsigned char>(name[start - 1]) >= 0x80) return std::string(name);
  std::string word;
  for (const char c : name.substr(start)) word.push_back(lower(c));
  const auto one = singularWord(word);
  if (!one) return std::string(name);
  std::string out(name.substr(0, start));
  out += *one;
  if (capital) out[start] = upper(out[start]);
  return out;
}

}  // namespace qm
