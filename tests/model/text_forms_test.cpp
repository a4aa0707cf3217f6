// SPDX-License-Identifier: GPL-3.0-or-later
// The forms a text or a key takes that say more than "text": each rule on
// its hits and the near-misses beside them.
#include "model/text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

struct Case {
  std::string_view text;
  bool dateTime, url, uuid, enumValue;
};

// The whole form of each text, and the same read piece by piece.
TEST(TextForms, ValuesPerKindWithTheirNearMisses) {
  const Case cases[] = {
      // Date-times: with and without a fraction, Z or an offset.
      {"2024-05-01T12:30:00Z", true, false, false, false},
      {"2024-05-01T12:30:00.5Z", true, false, false, false},
      {"2024-05-01T12:30:00.123456789+02:00", true, false, false, false},
      {"2024-02-29T23:59:59-05:30", true, false, false, false},
      {"2024-05-01", false, false, false, false},                    // a date alone
      {"2024-05-01 12:30:00Z", false, false, false, false},          // a blank for the T
      {"2024-05-01T12:30:00", false, false, false, false},           // no zone
      {"2024-05-01T12:30:00.Z", false, false, false, false},         // an empty fraction
      {"2024-05-01T12:30:00.1234567890Z", false, false, false, false},  // ten digits
      {"2023-02-29T00:00:00Z", false, false, false, false},          // not a leap year
      {"2024-13-01T00:00:00Z", false, false, false, false},
      {"2024-05-01T24:00:00Z", false, false, false, false},
      {"2024-05-01T23:59:60Z", false, false, false, false},          // a leap second
      {"2024-05-01T12:30:00+0200", false, false, false, false},      // an offset without its colon
      {"2024-05-01t12:30:00z", false, false, false, false},
      // URLs: a scheme and "://", and what RFC 3986 takes.
      {"https://example.com/a?b=c#d", false, true, false, false},
      {"ftp://x", false, true, false, false},
      {"git+ssh://github.com/a/b.git", false, true, false, false},
      {"https://x.test/%E2%9C%93", false, true, false, false},
      {"example.com", false, false, false, false},                   // no scheme
      {"mailto:a@b.c", false, false, false, false},                  // no "://"
      {"https://", false, false, false, false},                      // nothing after it
      {"https://x.test/a b", false, false, false, false},            // a blank
      {"https://x.test/%E2%9", false, false, false, false},          // a cut escape
      {"https://x.test/ü", false, false, false, false},              // beyond ASCII
      {"https://x.test/a[]", false, false, false, false},            // brackets outside an IP literal
      {"1http://x", false, false, false, false},
      {"", false, false, false, false},
      // UUIDs, either case.
      {"3fa85f64-5717-4562-b3fc-2c963f66afa6", false, false, true, false},
      {"3FA85F64-5717-4562-B3FC-2C963F66AFA6", false, false, true, false},
      {"3fa85f64-5717-4562-b3fc-2c963f66afa", false, false, false, false},    // one digit short
      {"3fa85f64-5717-4562-b3fc-2c963f66afag", false, false, false, false},   // not hex
      {"3fa85f6457174562b3fc2c963f66afa6", false, false, false, false},       // no dashes
      {"{3fa85f64-5717-4562-b3fc-2c963f66afa6}", false, false, false, false},
      // Values of an enumeration, and names, ids and free text.
      {"open", false, false, false, true},
      {"in_progress", false, false, false, true},
      {"IN_PROGRESS", false, false, false, true},
      {"pull-request", false, false, false, true},
      {"inProgress", false, false, false, true},
      {"PullRequest", false, false, false, true},
      {"mp4", false, false, false, true},
      {"h264", false, false, false, false},       // three digits
      {"abc123", false, false, false, false},      // three digits: an id
      {"In_Progress", false, false, false, false}, // words of two cases
      {"open now", false, false, false, false},    // free text
      {"in__progress", false, false, false, false},
      {"done_", false, false, false, false},
      {"_private", false, false, false, false},
      {"a-very-long-value-that-is-no-value-at-all", false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDateTime(c.text), c.dateTime) << c.text;
    EXPECT_EQ(isAbsoluteUrl(c.text), c.url) << c.text;
    EXPECT_EQ(isUuid(c.text), c.uuid) << c.text;
    EXPECT_EQ(looksLikeEnumValue(c.text), c.enumValue) << c.text;
    for (const std::size_t part : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      TextFormScanner scanner;
      for (std::size_t at = 0; at < c.text.size(); at += part) scanner.feed(c.text.substr(at, part));
      const TextFormScanner::Forms forms = scanner.finish();
      EXPECT_EQ(forms.dateTime, c.dateTime) << c.text << " in pieces of " << part;
      EXPECT_EQ(forms.url, c.url) << c.text << " in pieces of " << part;
      EXPECT_EQ(forms.uuid, c.uuid) << c.text << " in pieces of " << part;
      EXPECT_EQ(forms.enumValue, c.enumValue) << c.text << " in pieces of " << part;
      if (forms.enumValue) EXPECT_EQ(forms.text, c.text);
    }
  }
  // A long URL is told past the scanner's first bytes too.
  TextFormScanner scanner;
  scanner.feed("https://x.test/");
  scanner.feed(std::string(5000, 'a'));
  EXPECT_TRUE(scanner.finish().url);
  scanner.reset();
  scanner.feed("https://x.test/");
  scanner.feed(std::string(5000, 'a') + " ");
  EXPECT_FALSE(scanner.finish().url);
  // Only the forms looked for are told, and reset() looks for all again.
  scanner.reset();
  scanner.lookFor({.dateTime = false, .url = false, .uuid = true, .enumValue = false});
  scanner.feed("3fa85f64-5717-4562-b3fc-2c963f66afa6");
  EXPECT_TRUE(scanner.finish().uuid);
  scanner.reset();
  scanner.lookFor({.dateTime = true, .url = false, .uuid = false, .enumValue = false});
  scanner.feed("https://x.test/open");
  const TextFormScanner::Forms unasked = scanner.finish();
  EXPECT_FALSE(unasked.url || unasked.enumValue || unasked.dateTime);
  scanner.reset();
  scanner.feed("https://x.test/open");
  EXPECT_TRUE(scanner.finish().url);
}

TEST(TextForms, KeysThatAreData) {
  const std::pair<std::string_view, DataKey> cases[] = {
      {"103", DataKey::Number},          {"-1", DataKey::Number},
      {"1.0.3", DataKey::Version},       {"v2.1", DataKey::Version},
      {"2.0.0-beta.1", DataKey::Version}, {"1.0.0+build.5", DataKey::Version},
      {"2024-05-01", DataKey::Date},     {"2024-05-01T12:30:00Z", DataKey::Date},
      {"3fa85f64-5717-4562-b3fc-2c963f66afa6", DataKey::Id},
      {"507f1f77bcf86cd799439011", DataKey::Id},   // a Mongo ObjectId
      {"cus_NffrFeUfNV2Hib", DataKey::Id},         // Stripe
      {"C024BE91L", DataKey::Id},                  // Slack
      {"US", DataKey::CountryCode},      {"GB", DataKey::CountryCode},
      // Near-misses: names.
      {"name", DataKey::None},           {"v", DataKey::None},
      {"1.", DataKey::None},             {"1.0.", DataKey::None},
      {"1.0.0-", DataKey::None},         {"2024-05", DataKey::None},
      {"2024-13-01", DataKey::None},     {"deadbeef", DataKey::None},  // hex, but short
      {"first_name", DataKey::None},     {"created_at", DataKey::None},
      {"CONSTANT", DataKey::None},       {"ADDRESS12", DataKey::None},  // a word and a number
      {"XX", DataKey::None},             {"us", DataKey::None},
      {"48x48", DataKey::None},          {"", DataKey::None},
  };
  for (const auto& [key, kind] : cases) EXPECT_EQ(dataKeyOf(key), kind) << key;
}

TEST(TextForms, KeysWhoseValuesNeverRepeatAsAnEnumeration) {
  for (const std::string_view key : {"login", "name", "full_name", "userName", "email", "id", "node_id", "title", "html_url"})
    EXPECT_TRUE(namesUnrepeatedValues(key)) << key;
  for (const std::string_view key : {"state", "status", "type", "author_association", "kind", "names_count", "identity"})
    EXPECT_FALSE(namesUnrepeatedValues(key)) << key;
}

}  // namespace
}  // namespace qm
