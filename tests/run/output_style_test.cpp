// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_style.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qm {
namespace {

// Checks the table of output styles from both ends: the first test looks at properties that must
// hold for each row, the second compares the rows with literal values, and the last picks a file
// kind within a style. The table's order matters throughout, since its first row is the default
// and the joined lists name the styles in row order.
TEST(OutputStyle, IdsAndLabelsAreDistinctAndFound) {
  std::set<std::string_view> ids, labels;
  for (const OutputStyle& style : outputStyles()) {
    EXPECT_TRUE(ids.insert(style.id).second) << style.id;
    EXPECT_TRUE(labels.insert(style.label).second) << style.label;
    // Compares addresses: the lookup must return the table's own row, not a copy, so that styles
    // can be compared by pointer.
    EXPECT_EQ(findOutputStyle(style.id), &style);
    EXPECT_FALSE(style.files.empty()) << style.id;
  }
  EXPECT_EQ(&defaultOutputStyle(), &outputStyles().front());
  EXPECT_EQ(defaultOutputStyle().id, "objc");
  // Ids match by exact case, and an unknown one gives null rather than the default style.
  EXPECT_EQ(findOutputStyle("Objc"), nullptr);
  EXPECT_EQ(findOutputStyle(""), nullptr);
  EXPECT_TRUE(styleIdList().starts_with("objc (default)")) << styleIdList();
  EXPECT_NE(styleIdList().find(" or "), std::string::npos) << styleIdList();
}

// Each row and what it brings: the options it implies, and what the help,
// the manuals and the About box say of it.
TEST(OutputStyle, EachRowAndWhatItImplies) {
  struct Row {
    std::string_view id;
    Options implied;
    std::string_view summary;
    std::string_view files;
  };
  const Row rows[] = {
      {"objc", {}, "Objective-C with MJExtension", "a .h and a .m file"},
      {"swift", {}, "Swift with HandyJSON", "a .swift file"},
      {"codable", {Option::AllElements, Option::ValidNames, Option::StrictTypes}, "Swift with Codable", "a .swift file"},
  };
  // Ends the test when the counts differ, because the loop below uses one index for both tables.
  ASSERT_EQ(outputStyles().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const OutputStyle& style = outputStyles()[i];
    EXPECT_EQ(style.id, rows[i].id);
    EXPECT_EQ(optionsFor(style, {}), rows[i].implied) << style.id;
    // The user's choice joins what the style implies.
    EXPECT_EQ(optionsFor(style, {Option::MergeClasses}), rows[i].implied | Options{Option::MergeClasses}) << style.id;
    EXPECT_EQ(style.summary, rows[i].summary);
    EXPECT_EQ(classFilesText(style), rows[i].files) << style.id;
  }
  EXPECT_EQ(styleIdList(), "objc (default), swift or codable");
  EXPECT_EQ(styleSummaryList(), "Objective-C with MJExtension, Swift with HandyJSON or Swift with Codable");
  EXPECT_EQ(styleLabelListChinese(), "Objective-C (MJExtension)、Swift (HandyJSON) 或 Swift (Codable)");
}

TEST(OutputStyle, AFilesKindByItsExtension) {
  const OutputStyle& objc = *findOutputStyle("objc");
  // This style has two files, so the extension in the name decides which is meant.
  EXPECT_EQ(objc.fileOf("XYUser.h").extension, ".h");
  EXPECT_EQ(objc.fileOf("XYUser.m").extension, ".m");
  EXPECT_EQ(findOutputStyle("codable")->fileOf("XYJSONValue.swift").language, CodeLanguage::Swift);
}

}  // namespace
}  // namespace qm
