// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The forms a text value can take that a type says more of than "text".
// Each test takes a form only where the decoders the generated code uses
// read it back as that type, so that a value of the form never fails them.

// An RFC 3339 date-time: YYYY-MM-DDTHH:MM:SS, an optional fraction of 1 to
// 9 digits, and Z or an offset +HH:MM or -HH:MM. The date and the time must
// be real ones (no 30 February, no leap second). A date alone, a blank in
// place of the T, or a time without a zone is not one.
bool isDateTime(std::string_view text);

// An absolute URL: a scheme (a letter, then letters, digits, "+", "-" or
// "."), "://", and at least one more character, every one of them one that
// RFC 3986 lets stand in a URL outside an IP literal ("%" only before two
// hex digits). Foundation's URL(string:) and NSURL take every such text.
bool isAbsoluteUrl(std::string_view text);

// A UUID in its text form: 8-4-4-4-12 hex digits, in either case.
bool isUuid(std::string_view text);

// Whether a text looks like the value of an enumeration rather than a name,
// an id, a date or free text: one token of 1 to 32 ASCII letters and digits,
// lower_snake or kebab-case, UPPER_SNAKE, lowerCamelCase or PascalCase,
// with at most two digits and nothing else.
bool looksLikeEnumValue(std::string_view text);

// How many distinct values an enumeration may have, and how often each must
// come on average: an enumeration is few values over many occurrences.
inline constexpr std::size_t kMostEnumValues = 10;
inline constexpr std::size_t kLeastEnumOccurrences = 4;
inline constexpr std::size_t kEnumRepeats = 2;  // occurrences >= kEnumRepeats x distinct values

// Whether a key names what its values are (a person's name, an id, free
// text), so that its values are never an enumeration however they repeat:
// its last word, in lower case, is one of a table (login, name, email, id,
// title, url...).
bool namesUnrepeatedValues(std::string_view key);

// The kinds of keys that are data rather than names, for objects used as
// maps.
enum class DataKey {
  None,         // a name
  Number,       // "103", "-1"
  Version,      // "1.0.3", "v2.1", "2.0.0-beta.1"
  Date,         // "2024-05-01", or a date-time
  Id,           // a UUID, a long hex id, a prefixed token ("cus_NffrFeUfNV2Hib"), an upper-case code ("C024BE91L")
  CountryCode,  // an ISO 3166-1 alpha-2 code ("US", "GB")
};
DataKey dataKeyOf(std::string_view key);

// Reads a text piece by piece, as the parser gives it, and tells its forms
// at its end without holding more than its first bytes.
class TextFormScanner {
 public:
  // The forms the next text is looked at for; every one unless told
  // otherwise, and again after reset(). A place whose earlier texts already
  // ruled a form out need not pay for it again: most texts of a large
  // document are names and free text, ruled out by their first values.
  struct Wanted {
    bool dateTime = true;
    bool url = true;
    bool uuid = true;
    bool enumValue = true;
  };
  // Before the text's first feed.
  void lookFor(Wanted wanted) { wanted_ = wanted; }
  // Whether a piece of the current text was fed.
  bool started() const { return length_ > 0; }
  void feed(std::string_view part);
  // The text ended: its forms, and the text itself when it may be an
  // enumeration's value. A form not looked for is false.
  struct Forms {
    bool dateTime = false;
    bool url = false;
    bool uuid = false;
    bool enumValue = false;
    std::string_view text;  // valid until the next feed or reset; empty unless enumValue
  };
  Forms finish();
  void reset();

 private:
  // Enough for a date-time with nine digits of fraction and an offset.
  static constexpr std::size_t kKept = 40;
  Wanted wanted_;
  std::string head_;        // the first kKept bytes
  std::size_t length_ = 0;  // of the whole text
  bool urlTail_ = true;     // every byte past head_ may stand in a URL
  int percentDigits_ = 0;   // hex digits still due after a "%" at the end of what was fed
};

}  // namespace qm
