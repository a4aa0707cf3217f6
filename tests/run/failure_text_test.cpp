// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/failure_text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Pins the wording of parse failures in Chinese and English. One test compares sample texts
// exactly, and the other walks through the reasons by number to see that none lacks text.
TEST(FailureText, SaysWhereAndWhyInEitherLanguage) {
  EXPECT_EQ(failureText({9, 3}, JsonErrorReason::ExpectedCommaOrBrace, TextLanguage::Chinese),
            "第 9 行第 3 列：缺少逗号或右花括号");
  EXPECT_EQ(failureText({9, 3}, JsonErrorReason::ExpectedCommaOrBrace, TextLanguage::English),
            "line 9, column 3: a comma or a closing brace is missing");
  EXPECT_EQ(reasonText(JsonErrorReason::TooDeep, TextLanguage::Chinese), "嵌套超过 1024 层");
  EXPECT_EQ(reasonText(JsonErrorReason::TooDeep, TextLanguage::English), "nested more than 1024 levels deep");
}

// Every reason has words of its own in both languages.
TEST(FailureText, EveryReasonIsWorded) {
  // The walk relies on the reasons being numbered from 0 without gaps, with `NotObjects` the last;
  // one added after it would not be visited.
  for (int r = 0; r <= static_cast<int>(JsonErrorReason::NotObjects); ++r) {
    const auto reason = static_cast<JsonErrorReason>(r);
    EXPECT_FALSE(reasonText(reason, TextLanguage::Chinese).empty()) << r;
    EXPECT_FALSE(reasonText(reason, TextLanguage::English).empty()) << r;
    // Reason 0 has none before it to compare with.
    if (r > 0) {
      EXPECT_NE(reasonText(reason, TextLanguage::English),
                reasonText(static_cast<JsonErrorReason>(r - 1), TextLanguage::English));
    }
  }
}

}  // namespace
}  // namespace qm
