// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/text_forms.h"

#include <algorithm>
#include <array>

#include "model/ascii.h"

namespace qm {
namespace {

bool isHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The number of `count` digits at `at`, or -1.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isAsciiDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// YYYY-MM-DD at the start, a real date; the bytes it took, or 0.
std::size_t dateAt(std::string_view text) {
  const int year = digitsAt(text, 0, 4);
  if (year < 0 || text.size() < 10 || text[4] != '-' || text[7] != '-') return 0;
  const int month = digitsAt(text, 5, 2);
  const int day = digitsAt(text, 8, 2);
  if (month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return 0;
  return 10;
}

// The characters RFC 3986 lets stand in a URL, outside an IP literal's
// brackets, which Foundation's parsers refuse elsewhere.
constexpr auto kUrlCharacters = [] {
  std::array<bool, 128> table{};
  for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#@!$&'()*+,;=%"))
    table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool isUrlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 128 && kUrlCharacters[byte];
}

// The scheme and "://" at the start of a URL: the bytes they take, or 0.
std::size_t schemeAt(std::string_view text) {
  if (text.empty() || !isAsciiLetter(text[0])) return 0;
  std::size_t i = 1;
  while (i < text.size() && (isAsciiLetter(text[i]) || isAsciiDigit(text[i]) || text[i] == '+' || text[i] == '-' ||
                             text[i] == '.'))
    ++i;
  return text.substr(i).starts_with("://") ? i + 3 : 0;
}

// ISO 3166-1 alpha-2, the officially assigned codes (ISO 3166 Maintenance
// Agency, as listed in Unicode CLDR's territory data), sorted.
constexpr std::string_view kCountryCodes[] = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ", "BA", "BB", "BD",
    "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BV", "BW", "BY", "BZ", "CA",
    "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CR", "CU", "CV", "CW", "CX", "CY", "CZ", "DE",
    "DJ", "DK", "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA",
    "GB", "GD", "GE", "GF", "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK",
    "HM", "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM", "JO", "JP",
    "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC", "LI", "LK", "LR", "LS", "LT",
    "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK", "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS",
    "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA", "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ",
    "OM", "PA", "PE", "PF", "PG", "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS",
    "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS", "ST",
    "SV", "SX", "SY", "SZ", "TC", "TD", "TF", "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO", "TR", "TT", "TV", "TW",
    "TZ", "UA", "UG", "UM", "US", "UY", "UZ", "VA", "VC", "VE", "VG", "VI", "VN", "VU", "WF", "WS", "YE", "YT", "ZA",
    "ZM", "ZW",
};

static_assert(std::is_sorted(std::begin(kCountryCodes), std::end(kCountryCodes)), "sorted, for a binary search");

// Keys whose values are names, ids or free text, by their last word.
constexpr std::string_view kUnrepeatedValueWords[] = {
    "address", "body",  "city",     "comment", "content", "description", "email", "handle", "hash",  "id",
    "key",     "label", "login",    "message", "name",    "nickname",    "path",  "phone",  "sha",   "slug",
    "summary", "text",  "title",    "token",   "uid",     "url",         "user",  "username", "uuid", "value",
};

}  // namespace

bool isDateTime(std::string_view text) {
  if (dateAt(text) != 10 || text.size() < 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
  const int hour = digitsAt(text, 11, 2);
  const int minute = digitsAt(text, 14, 2);
  const int second = digitsAt(text, 17, 2);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  std::size_t at = 19;
  if (text[at] == '.') {
    std::size_t digits = 0;
    while (at + 1 + digits < text.size() && isAsciiDigit(text[at + 1 + digits])) ++digits;
    if (digits == 0 || digits > 9) return false;
    at += 1 + digits;
  }
  const std::string_view zone = text.substr(at);
  if (zone == "Z") return true;
  if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') return false;
  const int zoneHours = digitsAt(zone, 1, 2);
  const int zoneMinutes = digitsAt(zone, 4, 2);
  return zoneHours >= 0 && zoneHours <= 23 && zoneMinutes >= 0 && zoneMinutes <= 59;
}

bool isAbsoluteUrl(std::string_view text) {
  const std::size_t scheme = schemeAt(text);
  if (scheme == 0 || scheme == text.size()) return false;
  for (std::size_t i = scheme; i < text.size(); ++i) {
    if (!isUrlCharacter(text[i])) return false;
    if (text[i] == '%' && !(i + 2 < text.size() && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2]))) return false;
  }
  return true;
}

bool isUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !isHexDigit(text[i])) return false;
  }
  return true;
}

bool looksLikeEnumValue(std::string_view text) {
  if (text.empty() || text.size() > 32 || !isAsciiLetter(text[0])) return false;
  std::size_t digits = 0;
  bool lower = false, upper = false, separator = false;
  char previous = '\0';
  for (const char c : text) {
    if (isAsciiDigit(c)) {
      ++digits;
    } else if (isAsciiLower(c)) {
      lower = true;
    } else if (isAsciiUpper(c)) {
      upper = true;
    } else if (c == '_' || c == '-') {
      // One separator between two words, never two in a row or at the end.
      if (previous == '_' || previous == '-') return false;
      separator = true;
    } else {
      return false;
    }
    previous = c;
  }
  if (previous == '_' || previous == '-' || digits > 2) return false;
  // Separated words are all of one case: in_progress, IN_PROGRESS, pull-request.
  if (separator && lower && upper) return false;
  return true;
}

bool namesUnrepeatedValues(std::string_view key) {
  // The last word: after the last separator, or the last capital of a
  // camelCase key.
  std::size_t start = key.size();
  while (start > 0 && isAsciiLower(key[start - 1])) --start;
  if (start > 0 && isAsciiUpper(key[start - 1])) --start;
  std::string word;
  for (const char c : key.substr(start)) word.push_back(toAsciiLower(c));
  return std::find(std::begin(kUnrepeatedValueWords), std::end(kUnrepeatedValueWords), word) !=
         std::end(kUnrepeatedValueWords);
}

DataKey dataKeyOf(std::string_view key) {
  if (key.empty()) return DataKey::None;
  // A number, or a version: digits with dots, an optional "v" in front and
  // a pre-release or build suffix after.
  std::string_view rest = key;
  if (rest.front() == '-') rest.remove_prefix(1);
  if (!rest.empty() && std::all_of(rest.begin(), rest.end(), isAsciiDigit) && rest.size() <= 20) return DataKey::Number;
  rest = key;
  if (rest.front() == 'v') rest.remove_prefix(1);
  {
    std::size_t i = 0, parts = 0;
    bool dotLast = false;
    for (;;) {
      const std::size_t from = i;
      while (i < rest.size() && isAsciiDigit(rest[i])) ++i;
      if (i == from) break;
      ++parts;
      dotLast = i < rest.size() && rest[i] == '.';
      if (!dotLast) break;
      ++i;
    }
    if (parts >= 2 && !dotLast && (i == rest.size() || ((rest[i] == '-' || rest[i] == '+') && i + 1 < rest.size() &&
                                            std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest.end(), [](char c) {
                                              return isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '-' || c == '+';
                                            }))))
      return DataKey::Version;
  }
  if ((dateAt(key) == 10 && key.size() == 10) || isDateTime(key)) return DataKey::Date;
  if (isUuid(key)) return DataKey::Id;
  const auto count = [&](auto test) { return std::count_if(key.begin(), key.end(), test); };
  // A long hex id with letters and digits both (a Mongo ObjectId, a hash).
  if (key.size() >= 16 && count(isHexDigit) == static_cast<std::ptrdiff_t>(key.size()) && count(isAsciiDigit) > 0 &&
      count(isAsciiLetter) > 0)
    return DataKey::Id;
  // A prefixed token: a few lower-case letters, "_", and eight or more
  // letters and digits (Stripe's cus_NffrFeUfNV2Hib).
  if (const std::size_t underscore = key.find('_');
      underscore >= 2 && underscore <= 8 && underscore != std::string_view::npos && key.size() - underscore - 1 >= 8 &&
      std::all_of(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(underscore), isAsciiLower) &&
      std::all_of(key.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, key.end(),
                  [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); }) &&
      count(isAsciiDigit) > 0)
    return DataKey::Id;
  // An upper-case code of nine or more letters and digits, three digits at
  // least (Slack's C024BE91L; ADDRESS12 is a word and a number).
  if (key.size() >= 9 && count([](char c) { return isAsciiUpper(c) || isAsciiDigit(c); }) ==
                             static_cast<std::ptrdiff_t>(key.size()) &&
      count(isAsciiDigit) >= 3 && count(isAsciiUpper) >= 1)
    return DataKey::Id;
  if (key.size() == 2 && std::binary_search(std::begin(kCountryCodes), std::end(kCountryCodes), key))
    return DataKey::CountryCode;
  return DataKey::None;
}

void TextFormScanner::feed(std::string_view part) {
  if (head_.size() < kKept) head_.append(part.substr(0, kKept - head_.size()));
  length_ += part.size();
  if (!wanted_.url || !urlTail_) return;
  for (const char c : part) {
    if (percentDigits_ > 0) {
      --percentDigits_;
      if (isHexDigit(c)) continue;
      urlTail_ = false;
      return;
    }
    if (!isUrlCharacter(c)) {
      urlTail_ = false;
      return;
    }
    if (c == '%') percentDigits_ = 2;
  }
}

TextFormScanner::Forms TextFormScanner::finish() {
  Forms forms;
  if (length_ == head_.size()) {
    forms.dateTime = wanted_.dateTime && isDateTime(head_);
    forms.uuid = wanted_.uuid && isUuid(head_);
    forms.enumValue = wanted_.enumValue && looksLikeEnumValue(head_);
    if (forms.enumValue) forms.text = head_;
  }
  // The scheme stands in the first bytes; the rest was checked as it came.
  if (wanted_.url && urlTail_ && percentDigits_ == 0) {
    const std::size_t scheme = schemeAt(head_);
    forms.url = scheme != 0 && length_ > scheme;
  }
  return forms;
}

void TextFormScanner::reset() {
  wanted_ = {};
  head_.clear();
  length_ = 0;
  urlTail_ = true;
  percentDigits_ = 0;
}

}  // namespace qm
