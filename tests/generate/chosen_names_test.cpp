// SPDX-License-Identifier: GPL-3.0-or-later
// The names the modes that choose them give every real document the tests
// hold (the samples and the fuzz corpus), in every style: none would hide
// or redeclare a name of the SDK, every one passes the language's rules,
// and no property is named as an earlier one's instance variable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "generate/namer.h"
#include "generate/sdk_names.h"
#include "generate/valid_names.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "run/output_style.h"
#include "tests/generate/fixtures.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> documents() {
  std::vector<fs::path> out;
  for (const char* sample : {"api-10k.json", "api-1m.json", "slack.json"})
    out.push_back(fs::path(QM_SAMPLES_DIR) / sample);
  for (const auto& entry : fs::directory_iterator(QM_CORPUS_DIR)) out.push_back(entry.path());
  return out;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ChosenNames, NoDocumentGetsANameOfTheSdk) {
  const std::pair<std::string_view, NameLanguage> styles[] = {
      {"objc", NameLanguage::ObjectiveC}, {"swift", NameLanguage::Swift}, {"codable", NameLanguage::SwiftCodable}};
  const Options modes[] = {Options{Option::ValidNames}, Options{Option::IdiomaticNames, Option::MergeClasses}};
  std::size_t named = 0;
  for (const fs::path& path : documents()) {
    const std::string text = readFile(path);
    for (const Options& mode : modes)
      for (const auto& [style, language] : styles) {
        const Options options = optionsFor(testing::styleOf(style), mode);
        const std::string where = path.filename().string() + " " + std::string(style) + ": ";
        const auto parsed = parseJson(text, options);
        const auto* document = std::get_if<JsonDocument>(&parsed);
        if (!document) {
          // The corpus holds broken texts too; the samples parse.
          EXPECT_NE(path.parent_path(), fs::path(QM_SAMPLES_DIR)) << where;
          continue;
        }
        ClassRegistry fileMap;
        if (!buildModels(fileMap, document->root(), "Root", "", options)) continue;
        const Namer namer(language, options);
        const ValidNames names(fileMap, language, options);
        for (const ClassModel& model : fileMap) {
          const NamedClass& chosen = names.of(model);
          ++named;
          ASSERT_FALSE(sdkNameHiddenByClass(language, chosen.className)) << where << chosen.className;
          ASSERT_FALSE(namer.checkClassName(chosen.className)) << where << chosen.className;
          std::set<std::string_view> earlier;
          for (const NamedProperty& p : chosen.properties) {
            const std::string_view bare = p.text.starts_with('`') ? std::string_view(p.text).substr(1, p.text.size() - 2)
                                                                  : std::string_view(p.text);
            ASSERT_FALSE(bare.starts_with('_') && earlier.contains(bare.substr(1)) &&
                         namer.isIvarOf(bare, bare.substr(1)))
                << where << chosen.className << "." << bare;
            earlier.insert(bare);
          }
        }
      }
  }
  EXPECT_GT(named, 5000u);
}

}  // namespace
}  // namespace qm
