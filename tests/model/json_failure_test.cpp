// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_failure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qm {

// Checks how a parser's stop becomes a reported offset and reason, without running a parser. Each
// table row gives the text on both sides of the stop, the handler state and the expected result.
// failureOf builds a JsonFailurePoint from the row and passes it to findFailure, and the tests
// compare what comes back. The last test covers JsonLookBack, which supplies bytes from before the
// current block. gtest calls PrintTo to show a mismatch, with the reason as its enum number.
void PrintTo(const JsonParseError& error, std::ostream* out) {
  *out << "offset " << error.offset << ", reason " << static_cast<int>(error.reason);
}

namespace {

using Error = boost::json::error;
using R = JsonErrorReason;

// Expected offsets count back from here, not from the length of the row's text: for "[tru" the
// literal starts three bytes before the stop, so its row expects 100 - 3 = 97.
constexpr std::uint64_t kAt = 100;  // where the parser stopped, in every row

struct Row {
  const char* label;
  std::string before;  // the bytes before the stop
  // Empty when the text ended at the stop.
  std::string at;      // the byte it stopped at and what follows
  JsonHandlerState state;
  R reason;
  std::uint64_t offset = kAt;
  // Rows are filled by position, so one that needs another error code must also spell out the
  // offset, even when it is kAt.
  boost::json::error_code error = Error::syntax;
};

constexpr JsonHandlerState kTop{};
constexpr JsonHandlerState object(JsonStep step) { return {JsonKind::Object, step, false, false}; }
constexpr JsonHandlerState array(JsonStep step) { return {JsonKind::Array, step, false, false}; }
// The third member marks the inside of a string; kind is the container that the string sits in.
constexpr JsonHandlerState inString(JsonKind kind) { return {kind, JsonStep::Opened, true, false}; }

JsonParseError failureOf(const Row& row) {
  JsonFailurePoint point;
  point.error = row.error;
  point.offset = kAt;
  point.before = row.before;
  point.at = row.at;
  // Finds the last byte before the stop that is not white space: "[1, " gives the comma, not the
  // space. If there is none, lastNonSpace keeps its default.
  for (auto c = row.before.rbegin(); c != row.before.rend(); ++c) {
    // The cast keeps bytes such as \xC3 from turning negative where char is signed.
    if (!isJsonSpace(static_cast<unsigned char>(*c))) {
      point.lastNonSpace = static_cast<unsigned char>(*c);
      break;
    }
  }
  // One byte other than white space is enough, so "[" already counts as a value seen, while " \n"
  // does not.
  point.valueSeen = row.before.find_first_not_of(" \t\r\n") != std::string::npos;
  // Differs from kAt so that the NotAnObject row, which expects 3, proves that the offset comes
  // from the root's start and not from the stop.
  point.rootOffset = 3;
  point.state = row.state;
  return findFailure(point);
}

// The state has the same step after a value and after the comma that follows it, so only the bytes
// tell these rows apart: "{\"a\":1 " needs a comma or brace, "{\"a\":1," needs a key. A key with
// and without its colon works alike.
TEST(JsonFailure, StructureFromTheHandlersState) {
  const Row rows[] = {
      // objects: a key, a colon, a value, a comma or a brace due
      {"just opened", "{", "'a'", object(JsonStep::Opened), R::ExpectedKey},
      {"just opened, a letter", "{ ", "a:1", object(JsonStep::Opened), R::ExpectedKey},
      {"after a key", "{\"a\" ", "1}", object(JsonStep::Key), R::ExpectedColon},
      {"after a key and its colon", "{\"a\": ", "'x'", object(JsonStep::Key), R::ExpectedValue},
      {"after a colon, a letter", "{\"a\":", "x}", object(JsonStep::Key), R::InvalidLiteral},
      {"after a value", "{\"a\":1 ", "\"b\"", object(JsonStep::Value), R::ExpectedCommaOrBrace},
      {"after a nested value", "\"b\":1}\n", "\"c\"", object(JsonStep::Value), R::ExpectedCommaOrBrace},
      {"after a comma", "{\"a\":1,", "2}", object(JsonStep::Value), R::ExpectedKey},
      {"a brace after a comma", "{\"a\":1,", "}", object(JsonStep::Value), R::TrailingComma},
      // arrays: a value, a comma or a bracket due
      {"array just opened", "[", ",1]", array(JsonStep::Opened), R::ExpectedValue},
      {"array after a value", "[1 ", "2]", array(JsonStep::Value), R::ExpectedCommaOrBracket},
      {"array after a comma", "[1, ", ":", array(JsonStep::Value), R::ExpectedValue},
      {"a bracket after a comma", "[1,2,", "]", array(JsonStep::Value), R::TrailingComma},
      {"a brace in an array", "[1", "}", array(JsonStep::Value), R::ExpectedCommaOrBracket},
      // the top level
      {"nothing but a quote mark", "", "'x'", kTop, R::ExpectedValue},
      {"a letter first", "  ", "True", kTop, R::InvalidLiteral},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the label tells which row failed.
  for (const Row& row : rows) EXPECT_EQ(failureOf(row), (JsonParseError{row.offset, row.reason})) << row.label;
}

// A broken literal is reported at its first letter, a broken number at the stop. After a complete
// "null" the extra letter itself is the fault, so that row expects kAt.
TEST(JsonFailure, TokensFromTheBytesBefore) {
  const Row rows[] = {
      {"literal cut short", "[tru", "]", array(JsonStep::Opened), R::InvalidLiteral, kAt - 3},
      {"literal run on", "[nul", "l]", array(JsonStep::Opened), R::InvalidLiteral, kAt - 3},
      {"literal spoiled by a control character", "[nul", "\x01]", array(JsonStep::Opened), R::InvalidLiteral, kAt - 3},
      {"a whole literal, then a letter", "[null", "x]", array(JsonStep::Value), R::InvalidLiteral},
      {"leading zero", "[0", "1]", array(JsonStep::Opened), R::InvalidNumber},
      {"fraction without digits", "[1.", "]", array(JsonStep::Opened), R::InvalidNumber},
      {"a lone minus", "[-", "]", array(JsonStep::Opened), R::InvalidNumber},
      {"exponent without digits", "[12.e", "]", array(JsonStep::Opened), R::InvalidNumber},
      {"exponent overflow", "[1e99999999999", "9]", array(JsonStep::Opened), R::InvalidNumber, kAt,
       Error::exponent_overflow},
      // A whole number followed by structure is the structure's fault.
      {"a whole number, then another", "[12 ", "3]", array(JsonStep::Value), R::ExpectedCommaOrBracket},
      // Letters right after a quote are inside a string.
      {"letters after a quote", "[\"ab\"cd", "]", array(JsonStep::Value), R::ExpectedCommaOrBracket},
  };
  for (const Row& row : rows) EXPECT_EQ(failureOf(row), (JsonParseError{row.offset, row.reason})) << row.label;
}

// A bad hex digit has one place wherever the parser stopped: with "G4" already before the stop,
// the offset is 100 - 2 = 98, the G. A cut UTF-8 sequence is reported at its lead byte, here 99.
// expected_hex_digit can also mean a lone surrogate, when the digits are fine but the second half
// is not.
TEST(JsonFailure, StringsAndTheirBytes) {
  const Row rows[] = {
      {"an escape that is none", "[\"\\", "x\"]", inString(JsonKind::Array), R::InvalidEscape},
      {"a bad hex digit, parser stopped on it", "[\"\\u12", "G4\"]", inString(JsonKind::Array), R::InvalidEscape,
       kAt, Error::expected_hex_digit},
      {"a bad hex digit, parser stopped after the escape", "[\"\\u12G4", "\"]", inString(JsonKind::Array),
       R::InvalidEscape, kAt - 2, Error::expected_hex_digit},
      // The last "\\u" is text after an escaped backslash: nothing to back off.
      {"an escaped backslash before u", "[\"\\\\u12G4\\", "x\"]", inString(JsonKind::Array), R::InvalidEscape},
      {"a first half, then an escape that is no second half", "[\"\\ud800\\u0041", "\"]", inString(JsonKind::Array),
       R::LoneSurrogate, kAt, Error::expected_hex_digit},
      {"a first half alone", "[\"\\ud800", "\"]", inString(JsonKind::Array), R::LoneSurrogate},
      {"a lone second half", "[\"\\udc00", "\"]", inString(JsonKind::Array), R::LoneSurrogate, kAt,
       Error::illegal_trailing_surrogate},
      {"a control character", "[\"a", "\tb\"]", inString(JsonKind::Array), R::ControlCharacter},
      {"a byte that starts no character", "[\"", "\xFF\"]", inString(JsonKind::Array), R::InvalidUtf8},
      {"a sequence cut by a quote", "[\"\xC3", "\"]", inString(JsonKind::Array), R::InvalidUtf8, kAt - 1},
      {"a sequence cut by a byte", "[\"\xE1", "\xD5\"]", inString(JsonKind::Array), R::InvalidUtf8, kAt - 1},
      {"a complete sequence before is no fault", "[\"\xC3\xA9", "\x01\"]", inString(JsonKind::Array),
       R::ControlCharacter},
      // A line end or tab outside strings is white space, which never fails
      // itself: it stands for the byte the parser stopped at.
      {"a tab outside strings", "{\"a\":1", "\t", object(JsonStep::Value), R::ControlCharacter},
  };
  for (const Row& row : rows) EXPECT_EQ(failureOf(row), (JsonParseError{row.offset, row.reason})) << row.label;
}

// The same incomplete error yields three reasons, depending on whether any value was seen and
// whether a string was open.
TEST(JsonFailure, TheEndAndTheTopLevel) {
  const Row rows[] = {
      {"nothing at all", "", "", kTop, R::EmptyText, kAt, Error::incomplete},
      {"only white space", " \n", "", kTop, R::EmptyText, kAt, Error::incomplete},
      {"the end inside a value", "{\"a\":[1,", "", array(JsonStep::Value), R::UnexpectedEnd, kAt, Error::incomplete},
      {"the end inside a string", "{\"a\":\"ab", "", inString(JsonKind::Object), R::UnterminatedString, kAt,
       Error::incomplete},
      {"too deep", "[[[[", "[", array(JsonStep::Opened), R::TooDeep, kAt, Error::too_deep},
      {"a scalar at the top", "12", "", {std::nullopt, JsonStep::Value, false, true}, R::NotAnObject, 3},
  };
  for (const Row& row : rows) EXPECT_EQ(failureOf(row), (JsonParseError{row.offset, row.reason})) << row.label;
}

TEST(JsonLookBack, ReachesIntoEarlierBlocks) {
  JsonLookBack lookBack;
  EXPECT_EQ(lookBack.before("abc", 2), "ab");
  // Zero means that nothing but white space came before.
  EXPECT_EQ(lookBack.lastNonSpace("  ", 2), 0);
  lookBack.remember("[1,");
  lookBack.remember("   ");
  // At position 0 nothing of the current block counts, so the result is the two remembered blocks
  // joined in order.
  EXPECT_EQ(lookBack.before("2]", 0), "[1,   ");
  // The search passes over a whole remembered block of spaces to reach the comma in the one
  // before.
  EXPECT_EQ(lookBack.lastNonSpace("  x", 2), ',');
  EXPECT_EQ(lookBack.lastNonSpace("  x", 3), 'x');
  // This single block of 56 bytes is longer than the look-back, so only its tail can matter.
  lookBack.remember(std::string(40, 'a') + "0123456789abcdef");
  // The current block's bytes count towards the limit: 14 remembered bytes and "gh" make 16.
  EXPECT_EQ(lookBack.before("gh", 2), "23456789abcdefgh");
  EXPECT_EQ(lookBack.before("gh", 2).size(), kFailureLookBack);
}

}  // namespace
}  // namespace qm
