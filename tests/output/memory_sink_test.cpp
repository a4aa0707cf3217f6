// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/memory_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "output/console.h"

namespace qm {
namespace {

using ::testing::ElementsAre;

struct Saved {
  std::vector<std::pair<std::string, SaveResult>> reports;
  LineConsole console;
};

// The files of one run into `sink`, each with its name as its text.
Saved saveAll(MemorySink& sink, const std::vector<std::string>& names) {
  Saved saved;
  sink.begin(names.size(), saved.console,
             [&](std::string_view name, SaveResult result) { saved.reports.emplace_back(name, result); });
  for (const std::string& name : names) sink.save(name, "text of " + name);
  sink.finish();
  return saved;
}

// Every name a disk refuses fails with the failure line, as the disk sink
// reports it; a name of the longest length a file system takes is written.
TEST(MemorySink, ReportsNamesAsADiskTakesThem) {
  MemorySink sink("file:///out/");
  ASSERT_EQ(sink.prepare(), std::nullopt);
  const std::string longest(255, 'x'), tooLong(256, 'x');
  const Saved saved = saveAll(sink, {"A.h", "", ".", "..", "Sub/A.h", std::string("N\0.h", 4), longest, tooLong,
                                     "我的 A.swift", "...", "A.h", "a.h"});
  EXPECT_THAT(saved.console.lines,
              ElementsAre("导出file:///out/A.h", "导出file:///out/失败", "导出file:///out/.失败", "导出file:///out/..失败",
                          "导出file:///out/Sub/A.h失败", "导出file:///out/N%00.h失败", "导出file:///out/" + longest,
                          "导出file:///out/" + tooLong + "失败", "导出file:///out/%E6%88%91%E7%9A%84%20A.swift",
                          "导出file:///out/...", "导出file:///out/a.h"));
  const SaveResult W = SaveResult::Written, F = SaveResult::Failed;
  std::vector<SaveResult> results;
  for (const auto& [name, result] : saved.reports) results.push_back(result);
  EXPECT_THAT(results, ElementsAre(W, F, F, F, F, F, W, F, W, W, SaveResult::Skipped, W));

  // Every file is kept in order with its result; a second file of a name
  // keeps its own text but is marked skipped, as the disk keeps the first.
  ASSERT_EQ(sink.files().size(), 12u);
  EXPECT_EQ(sink.files()[0].text, "text of A.h");
  EXPECT_EQ(sink.files()[10].result, SaveResult::Skipped);
}

// Without a folder the lines name the file alone; a new run starts afresh.
TEST(MemorySink, LinesWithoutAFolderAndRunsOneAfterAnother) {
  MemorySink sink;
  EXPECT_THAT(saveAll(sink, {"Root.h", "Root.m"}).console.lines, ElementsAre("导出Root.h", "导出Root.m"));
  EXPECT_THAT(saveAll(sink, {"Root.h"}).console.lines, ElementsAre("导出Root.h"));
  ASSERT_EQ(sink.files().size(), 1u);
  EXPECT_EQ(sink.files()[0].result, SaveResult::Written);
}

}  // namespace
}  // namespace qm
