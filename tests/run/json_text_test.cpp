// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/json_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace qm {
namespace {

using namespace std::string_view_literals;

TEST(IsUtf8, AcceptsExactlyTheWellFormedSequences) {
  struct Case {
    std::string_view bytes;
    bool utf8;
  } const cases[] = {
      {""sv, true},
      {"plain ASCII, longer than eight bytes"sv, true},
      {"\xC2\x80"sv, true},                  // U+0080, the first two-byte character
      {"\xC1\xBF"sv, false},                 // overlong U+007F
      {"\xDF\xBF"sv, true},                  // U+07FF
      {"\xE0\xA0\x80"sv, true},              // U+0800
      {"\xE0\x9F\xBF"sv, false},             // overlong U+07FF
      {"\xED\x9F\xBF"sv, true},              // U+D7FF, just below the surrogates
      {"\xED\xA0\x80"sv, false},             // U+D800, a surrogate
      {"\xED\xBF\xBF"sv, false},             // U+DFFF, a surrogate
      {"\xEE\x80\x80"sv, true},              // U+E000
      {"\xEF\xBF\xBF"sv, true},              // U+FFFF
      {"\xF0\x90\x80\x80"sv, true},          // U+10000
      {"\xF0\x8F\xBF\xBF"sv, false},         // overlong U+FFFF
      {"\xF4\x8F\xBF\xBF"sv, true},          // U+10FFFF, the last character
      {"\xF4\x90\x80\x80"sv, false},         // above U+10FFFF
      {"\xF5\x80\x80\x80"sv, false},
      {"\x80"sv, false},                     // a continuation byte alone
      {"abcdefgh\xE4\xB8"sv, false},         // cut off at the end, after a run of ASCII
      {"\xE4\xB8\x41"sv, false},             // a character broken by ASCII
      {"12345678\xE4\xB8\xADxyz"sv, true},
      {"\xFF"sv, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isUtf8(c.bytes), c.utf8) << testing::PrintToString(std::string(c.bytes));
}

TEST(PositionOf, CountsLinesAtEveryLineEndAndColumnsInCharacters) {
  struct Case {
    std::string_view text;
    std::uint64_t offset;
    TextPosition position;
  } const cases[] = {
      {""sv, 0, {1, 1}},
      {"abc"sv, 2, {1, 3}},
      {"abc"sv, 3, {1, 4}},                  // the end of the text
      {"a\nb"sv, 2, {2, 1}},
      {"a\nb"sv, 1, {1, 2}},                 // on the line end itself
      {"a\r\nb"sv, 3, {2, 1}},
      {"a\r\nb"sv, 2, {1, 3}},               // on the LF of a CR LF: still the first line
      {"a\rb"sv, 2, {2, 1}},                 // a lone CR ends a line
      {"\n\n\n"sv, 3, {4, 1}},
      {"\xE5\x90\x8D\xE5\xAD\x97x"sv, 6, {1, 3}},   // two CJK characters, three bytes each
      {"\xF0\x9F\x98\x80x"sv, 4, {1, 2}},           // one character outside the basic plane
      {"a\xE2\x80\xA8" "b"sv, 4, {1, 3}},           // U+2028 does not end a line
      {"\xFF\xFEx"sv, 2, {1, 3}},                   // stray bytes count one each
      {"abc"sv, 99, {1, 4}},                        // past the end: the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(positionOf(c.text, c.offset), c.position) << testing::PrintToString(std::string(c.text)) << " at "
                                                        << c.offset;
}

TEST(ShapeOf, CountsLinesAndTheLongestLineWithAndWithoutCarriageReturns) {
  struct Case {
    std::string_view text;
    std::uint64_t lines;
    std::uint64_t longest;
  } const cases[] = {
      {""sv, 1, 0},
      {"abc"sv, 1, 3},
      {"abc\n"sv, 2, 3},
      {"a\nbcd\nef"sv, 3, 3},
      {"a\r\nbcd\r\nef"sv, 3, 3},
      {"a\rbcd\ref"sv, 3, 3},
      {"abcd\r\n\r\nx"sv, 3, 4},
  };
  for (const Case& c : cases) {
    const TextShape shape = shapeOf(c.text);
    EXPECT_EQ(shape.bytes, c.text.size());
    EXPECT_EQ(shape.lines, c.lines) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(shape.longestLineBytes, c.longest) << testing::PrintToString(std::string(c.text));
  }
}

// The window and the page send a text to the large-text view only beyond
// the limits, not at them.
TEST(SuitsEditor, TakesTextsUpToEachLimitAndNoneBeyond) {
  constexpr std::uint64_t text = kEditorLimits.textBytes;
  constexpr std::uint64_t line = kEditorLimits.lineBytes;
  struct Case {
    TextShape shape;
    bool suits;
  } const cases[] = {
      {{0, 1, 0}, true},
      {{text, 1000, line}, true},
      {{text + 1, 1000, line}, false},
      {{text, 1000, line + 1}, false},
      {{line + 1, 1, line + 1}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(suitsEditor(c.shape), c.suits) << c.shape.bytes << " bytes, longest line " << c.shape.longestLineBytes;
}

TEST(WithoutByteOrderMark, DropsOnlyALeadingMark) {
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF{}"sv), "{}"sv);
  EXPECT_EQ(withoutByteOrderMark("{}\xEF\xBB\xBF"sv), "{}\xEF\xBB\xBF"sv);
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB"sv), "\xEF\xBB"sv);
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF"sv), "\xEF\xBB\xBF"sv);
}

// The counter tells the places that positionOf tells in the whole text,
// however the text is cut, for every offset in its last pieces, at its end
// and at its first byte that is not white space.
TEST(TextPositionCounter, AgreesWithTheWholeTextForTheOffsetsItKeeps) {
  const std::string_view texts[] = {
      "{\"a\": 1,\n \"b\": [1,]}", "\r\n\r\n  {\"\u00e9\":\r\n1}", "\n\n\n   [\r\r\n\n]",
      "{\"\xE4\xB8\xAD\xE6\x96\x87\": \"\xF0\x9F\x98\x80\"}\r", "\r", "",
      "{\"a\": [1, 2, 3],\n  \"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 long line of text\": \"\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\",\n\n  \"b\": 1}",
  };
  std::mt19937 random(7);
  for (const std::string_view text : texts) {
    for (int round = 0; round < 50; ++round) {
      TextPositionCounter counter;
      std::size_t at = 0;
      std::size_t lastStart = 0;
      while (at < text.size()) {
        const std::size_t size = std::min<std::size_t>(1 + random() % (round % 2 ? 5 : 40), text.size() - at);
        lastStart = at;
        counter.feed(text.substr(at, size));
        at += size;
      }
      for (std::size_t offset = lastStart; offset <= text.size(); ++offset)
        EXPECT_EQ(counter.positionOf(offset), positionOf(text, offset)) << testing::PrintToString(std::string(text)) << " @" << offset;
      const std::size_t first = text.find_first_not_of(" \t\r\n");
      if (first != std::string_view::npos) {
        EXPECT_EQ(counter.positionOf(first), positionOf(text, first)) << testing::PrintToString(std::string(text));
      }
    }
  }
}

TEST(TextPositionCounter, ForgetsWhatLiesBeforeItsLastPieces) {
  TextPositionCounter counter;
  const std::string piece(100, 'x');
  for (int i = 0; i < 10; ++i) counter.feed(piece);
  EXPECT_EQ(counter.positionOf(50), std::nullopt);
  EXPECT_EQ(counter.positionOf(0), (TextPosition{1, 1}));  // the first byte that is no white space
  EXPECT_EQ(counter.positionOf(950), (TextPosition{1, 951}));
  EXPECT_EQ(counter.positionOf(1000), (TextPosition{1, 1001}));
}

}  // namespace
}  // namespace qm
