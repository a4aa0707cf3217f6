// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_style.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qm {
namespace {

TEST(OutputStyle, IdsAndLabelsAreDistinctAndFound) {
  std::set<std::string_view> ids, labels;
  for (const OutputStyle& style : outputStyles()) {
    EXPECT_TRUE(ids.insert(style.id).second) << style.id;
    EXPECT_TRUE(labels.insert(style.label).second) << style.label;
    EXPECT_EQ(findOutputStyle(style.id), &style);
    EXPECT_FALSE(style.files.empty()) << style.id;
  }
  EXPECT_EQ(&defaultOutputStyle(), &outputStyles().front());
  EXPECT_EQ(defaultOutputStyle().id, "objc");
  EXPECT_EQ(findOutputStyle("Objc"), nullptr);
  EXPECT_EQ(findOutputStyle(""), nullptr);
  EXPECT_TRUE(styleIdList().starts_with("objc (default)")) << styleIdList();
  EXPECT_NE(styleIdList().find(" or "), std::string::npos) << styleIdList();
}

}  // namespace
}  // namespace qm
