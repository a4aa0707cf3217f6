// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/json_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>

#include "model/json_reader.h"
#include "run/json_text.h"
#include "tests/support/json_tokens.h"

namespace qm {
namespace {

using namespace std::string_view_literals;
using testing::tokensOf;

// Checks that laying out JSON changes only the white space between tokens, refuses what the parser
// refuses, and keeps the caret beside the same token. It also checks two ways of telling, without
// building the result, whether it would fit the editor: `formattedSuitsEditor` over a whole text
// and `FormattedShape` fed in pieces. Their answers are held against the shape of the text
// `formatJson` really makes. This helper turns a refusal into a string with its offset, so that a
// comparison fails readably instead of throwing.
std::string formatted(std::string_view text) {
  const JsonFormatResult result = formatJson(text);
  if (const auto* failure = std::get_if<JsonParseError>(&result))
    return "failed at " + std::to_string(failure->offset);
  return std::get<FormattedJson>(result).text;
}

TEST(FormatJson, LaysOutEveryTokenAsWritten) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view expected;
  } const cases[] = {
      {"members and elements", R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
       "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    false,\n    null\n  ],\n  \"c\": {\n    \"d\": \"e\"\n  }\n}"},
      {"escapes as written", R"({"s":"\u00e9\u00E9\n\"\\\/\ud83d\ude00\t"})",
       "{\n  \"s\": \"\\u00e9\\u00E9\\n\\\"\\\\\\/\\ud83d\\ude00\\t\"\n}"},
      {"a key's escapes", R"({"a\"b\\":0})", "{\n  \"a\\\"b\\\\\": 0\n}"},
      {"numbers as written", "[1E+2,-0,0.10,1e-7,-12.5E10,-0.0,123456789012345678901234567890]",
       "[\n  1E+2,\n  -0,\n  0.10,\n  1e-7,\n  -12.5E10,\n  -0.0,\n  123456789012345678901234567890\n]"},
      {"empty containers, white space inside", "{ \"a\" : [ ] , \"b\" : {\n\t}, \"c\": [[]]}",
       "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": [\n    []\n  ]\n}"},
      {"an empty object alone", "{}", "{}"},
      {"an empty array alone", " [ \n ] ", "[]"},
      {"white space inside strings kept", "{\"a b\":\" \\t x  \"}", "{\n  \"a b\": \" \\t x  \"\n}"},
      {"characters outside ASCII kept", "{\"名字\":\"caf\xC3\xA9\xC2\xA0\xE2\x80\xA8\xF0\x9F\x98\x80\"}",
       "{\n  \"名字\": \"caf\xC3\xA9\xC2\xA0\xE2\x80\xA8\xF0\x9F\x98\x80\"\n}"},
      {"tabs and blanks between tokens go", "{\t\"a\"\t:\t1 ,  \"b\":2\t}", "{\n  \"a\": 1,\n  \"b\": 2\n}"},
      {"leading white space goes", "  \n\n{\"a\":1}", "{\n  \"a\": 1\n}"},
      {"a trailing line end stays, one", "{\"a\":1}  \n\n", "{\n  \"a\": 1\n}\n"},
      {"trailing blanks go", "{\"a\":1}   ", "{\n  \"a\": 1\n}"},
      {"CR LF lines", "{\r\n\"a\":1,\"b\":[2]}\r\n", "{\r\n  \"a\": 1,\r\n  \"b\": [\r\n    2\r\n  ]\r\n}\r\n"},
      {"lone CR lines", "{\r\"a\":1}", "{\r  \"a\": 1\r}"},
      {"the first line end decides", "{\n\"a\":1,\r\n\"b\":2}", "{\n  \"a\": 1,\n  \"b\": 2\n}"},
      {"a top-level array of objects", "[{\"a\":1},{}]", "[\n  {\n    \"a\": 1\n  },\n  {}\n]"},
      {"nested levels", "{\"a\":{\"b\":{\"c\":[1]}}}",
       "{\n  \"a\": {\n    \"b\": {\n      \"c\": [\n        1\n      ]\n    }\n  }\n}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string once = formatted(c.text);
    EXPECT_EQ(once, c.expected);
    // Comparing the tokens of result and source shows that only the layout has changed,
    // independently of the expected text written in the row.
    EXPECT_EQ(tokensOf(once), tokensOf(c.text));
    // A formatted text stays as it is.
    EXPECT_EQ(formatted(once), once);
  }
}

// Whatever the reader refuses is refused, with the reader's own failure,
// so that the window and the page show it as a run's.
TEST(FormatJson, RefusesWhatTheReaderRefuses) {
  struct Case {
    const char* name;
    std::string_view text;
    JsonErrorReason reason;
  } const cases[] = {
      {"a lone leading surrogate", R"({"a":"\ud800"})", JsonErrorReason::LoneSurrogate},
      {"a lone trailing surrogate", R"({"a":"\uDC00"})", JsonErrorReason::LoneSurrogate},
      {"a surrogate pair out of order", R"({"a":"\udc00\ud800"})", JsonErrorReason::LoneSurrogate},
      {"an encoded surrogate", "{\"a\":\"\xED\xA0\x80\"}", JsonErrorReason::InvalidUtf8},
      {"a no-break space between tokens", "{\"a\":\xC2\xA0" "1}", JsonErrorReason::ExpectedValue},
      {"a byte-order mark in front", "\xEF\xBB\xBF{}", JsonErrorReason::ExpectedValue},
      {"a trailing comma", R"({"a":1,})", JsonErrorReason::TrailingComma},
      {"a missing colon", R"({"a" 1})", JsonErrorReason::ExpectedColon},
      {"a leading zero", R"({"a":01})", JsonErrorReason::InvalidNumber},
      {"a number cut short", R"({"a":1.})", JsonErrorReason::InvalidNumber},
      {"an invalid escape", R"({"a":"\x"})", JsonErrorReason::InvalidEscape},
      {"a control character in a string", "{\"a\":\"\t\"}", JsonErrorReason::ControlCharacter},
      {"a text that stops", R"({"a":[1,)", JsonErrorReason::UnexpectedEnd},
      {"a second document", "{}{}", JsonErrorReason::ExtraData},
      {"a top-level scalar", "42", JsonErrorReason::NotAnObject},
      {"nothing but white space", " \n ", JsonErrorReason::EmptyText},
      {"nesting too deep", std::string_view(), JsonErrorReason::TooDeep},
  };
  // The table holds views, which own nothing, so this text is built here and takes the place of
  // the empty one in the `TooDeep` row. One bracket over the limit is enough to be refused.
  const std::string tooDeep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string_view text = c.reason == JsonErrorReason::TooDeep ? std::string_view(tooDeep) : c.text;
    const JsonFormatResult result = formatJson(text);
    ASSERT_TRUE(std::holds_alternative<JsonParseError>(result));
    const JsonParseError failure = std::get<JsonParseError>(result);
    EXPECT_EQ(failure.reason, c.reason);
    // The parser reads the same text and the whole failure is compared, so the offset has to agree
    // as well as the reason.
    const JsonParseResult read = parseJson(text);
    ASSERT_TRUE(std::holds_alternative<JsonParseError>(read));
    EXPECT_EQ(failure, std::get<JsonParseError>(read));
  }
  // The deepest nesting the reader takes is laid out, a level a line.
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  const std::string laidOut = formatted(deepest);
  // The innermost pair stays together as `[]` on one line and each pair around it takes two, so N
  // levels give 2(N-1)+1 lines: 3 levels give 5.
  EXPECT_EQ(shapeOf(laidOut).lines, 2 * kMaxJsonDepth - 1);
  EXPECT_EQ(tokensOf(laidOut), deepest);
}

TEST(FormatJson, TheCaretKeepsItsPlace) {
  struct Case {
    const char* name;
    std::string_view text;
    std::uint64_t caret;
    std::string_view before;  // the result up to the caret
  } const cases[] = {
      {"at the start", R"({"a":1})", 0, ""},
      {"inside a key", R"({"abc":1})", 3, "{\n  \"a"},
      {"inside a number", R"({"a":12345})", 7, "{\n  \"a\": 12"},
      {"at a token's end", R"({"a":1  , "b":2})", 6, "{\n  \"a\": 1"},
      {"in the white space after", R"({"a":1  , "b":2})", 7, "{\n  \"a\": 1"},
      {"in white space before a key", "{\"a\":1,  \"b\":2}", 8, "{\n  \"a\": 1,\n  "},
      {"at a line's end", "{\"a\":1\n}", 6, "{\n  \"a\": 1"},
      {"before the closing brace", "{\"a\":1\n}", 7, "{\n  \"a\": 1\n"},
      {"at the end", "{\"a\":1}\n", 8, "{\n  \"a\": 1\n}\n"},
      {"past the end", "{}", 99, "{}"},
  };
  // A caret in white space moves to a token beside it. In `{"a":1  , "b":2}` offset 7 lies between
  // the 1 and the comma and falls back to the end of the 1; in `{"a":1,  "b":2}` offset 8 lies
  // after the comma and lands just before `"b"`. Offset 99 in `{}` becomes the text's end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonFormatResult result = formatJson(c.text, c.caret);
    ASSERT_TRUE(std::holds_alternative<FormattedJson>(result));
    const FormattedJson& done = std::get<FormattedJson>(result);
    // `substr` cuts a length that is too great down to the text's end, so without this check a
    // caret beyond it would pass unnoticed.
    ASSERT_LE(done.caret, done.text.size());
    EXPECT_EQ(done.text.substr(0, done.caret), c.before);
  }
}

// The shape of the result, told without making it, on both sides of each
// of the editor's limits.
TEST(FormattedSuitsEditor, AgreesWithTheResultAtTheLimits) {
  // `"k": "…"` indented by two: a line of exactly `line` bytes.
  const auto oneLine = [](std::uint64_t line) {
    // Besides the x's the line holds 9 bytes: two blanks, `"k":`, a blank and two quotes. A line
    // of 20 thus gets 11 x's. `line` must be at least 9, as the subtraction is unsigned.
    return "{\"k\":\"" + std::string(line - 9, 'x') + "\"}";
  };
  // Members of 14-byte lines, "  \"k\": \"xxx\",\n", to about `bytes`.
  const auto manyLines = [](std::uint64_t bytes) {
    std::string text = "{";
    // The result has 14 bytes a member plus 2: `{` with its line end, and `}`, less the comma the
    // last member lacks. So 44 bytes give 3 members and exactly 44; other sizes round down and
    // stay within the limit. Asking for 14 bytes more adds one member, which goes beyond it.
    const std::uint64_t members = (bytes - 2) / 14;
    // The members share one key, so the byte count holds only because the formatter keeps
    // duplicates.
    for (std::uint64_t i = 0; i < members; ++i) text += i ? ",\"k\":\"xxx\"" : "\"k\":\"xxx\"";
    text += '}';
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    bool suits;
  } const cases[] = {
      {"a line as long as the editor takes", oneLine(kEditorLimits.lineBytes), true},
      {"a line one byte longer", oneLine(kEditorLimits.lineBytes + 1), false},
      {"as many bytes as the editor takes", manyLines(kEditorLimits.textBytes), true},
      {"more bytes", manyLines(kEditorLimits.textBytes + 14), false},
      {"white space that goes", "{\"a\":" + std::string(kEditorLimits.textBytes, ' ') + "1}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(formattedSuitsEditor(c.text), c.suits);
    const JsonFormatResult result = formatJson(c.text);
    ASSERT_TRUE(std::holds_alternative<FormattedJson>(result));
    EXPECT_EQ(suitsEditor(shapeOf(std::get<FormattedJson>(result).text)), c.suits);
  }
  // The minified response stays on one line, too long for the editor; its
  // result does not.
  const std::string minified = manyLines(kEditorLimits.textBytes / 2);
  EXPECT_FALSE(suitsEditor(shapeOf(minified)));
  EXPECT_TRUE(formattedSuitsEditor(minified));
}

// However the text is cut into pieces (a CR LF, an escape or a number at
// a cut), the answer is that of the whole text, at the limits too.
TEST(FormattedShape, AnswersAsForTheWholeTextHoweverItIsCut) {
  const auto repeated = [](std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  // Members of 14-byte lines but for their line ends, CR LF as the text's
  // first line end says: 15 bytes a line, the limit met exactly.
  const auto crLfLines = [](std::uint64_t members) {
    // This is the text's only line end; being the first, it makes the lines of the result end in
    // CR LF. The total is 15 bytes a member plus 3: `{` with its two-byte end, and `}`, less the
    // last comma.
    std::string text = "{\r\n";
    for (std::uint64_t i = 0; i < members; ++i) text += i ? ",\"k\":\"xxx\"" : "\"k\":\"xxx\"";
    return text + '}';
  };
  const std::uint64_t members = (kEditorLimits.textBytes - 3) / 15;
  // The division must leave no remainder, or the first row would end short of the limit instead of
  // on it; a changed limit stops the test here.
  ASSERT_EQ(15 * members + 3, kEditorLimits.textBytes);
  // Two blanks, `"k":` and a blank take 7 bytes of the line and the digits the rest; as the only
  // member it has no comma.
  const std::string lineOfNumbers = "{\"k\":" + std::string(kEditorLimits.lineBytes - 7, '1') + "}";
  struct Case {
    const char* name;
    std::string text;
    bool suits;
  } const cases[] = {
      {"CR LF lines to the byte", crLfLines(members), true},
      {"CR LF lines, one more", crLfLines(members + 1), false},
      {"a number as long as a line may be", lineOfNumbers, true},
      {"a number a digit longer", "{\"k\":1" + lineOfNumbers.substr(5), false},
      {"escapes", R"({"a\"":"\\\"\u00e9", "b":[1,{}]})", true},
      // Read as anything but escapes, its commas would break the line.
      {"escaped quotes and commas on a line too long",
       "{\"k\":\"" + repeated("\\\",", (kEditorLimits.lineBytes - 9) / 3 + 1) + "\"}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(formattedSuitsEditor(c.text), c.suits);
    const JsonFormatResult result = formatJson(c.text);
    ASSERT_TRUE(std::holds_alternative<FormattedJson>(result));
    EXPECT_EQ(suitsEditor(shapeOf(std::get<FormattedJson>(result).text)), c.suits);
    // Size 1 cuts between every two bytes, so also between CR and LF and between a backslash and
    // what it escapes; the other sizes move the cuts to different places.
    for (const std::size_t size : {1, 2, 3, 5, 7, 64 * 1024}) {
      SCOPED_TRACE(size);
      FormattedShape shape;
      // `feed` does its work in the condition, and false ends the loop early; the answer asked for
      // afterwards must be right even then. The last piece may be shorter, as `substr` stops at
      // the end.
      for (std::size_t at = 0; at < c.text.size() && shape.feed(std::string_view(c.text).substr(at, size)); at += size) {
      }
      EXPECT_EQ(shape.suitsEditor(), c.suits);
    }
  }
}

// The benchmark's response, minified as curl prints it: every token kept,
// and the result the editor's.
TEST(FormatJson, KeepsEveryTokenOfAnApiResponse) {
  std::ifstream in(std::string(QM_SAMPLES_DIR) + "/api-1m.json", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(text.size(), 1000000u);
  // The sample has to be unfit as it comes, or its fitting after the layout would show nothing.
  ASSERT_FALSE(suitsEditor(shapeOf(text)));
  const std::string once = formatted(text);
  EXPECT_EQ(tokensOf(once), tokensOf(text));
  EXPECT_TRUE(suitsEditor(shapeOf(once)));
  EXPECT_TRUE(formattedSuitsEditor(text));
  EXPECT_EQ(formatted(once), once);
}

}  // namespace
}  // namespace qm
