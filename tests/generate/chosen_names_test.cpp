// SPDX-License-Identifier: GPL-3.0-or-later
// The names the modes that choose them give every real document the tests
// hold (the samples and the fuzz corpus), in every style: none would hide
// or redeclare a name of the SDK, every one passes the language's rules,
// and no property is named as an earlier one's instance variable.
#include <gtest/gtest.h>

#include <algorithm>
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

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The JSON text of an input of the fuzz target, after the header, the
// padding's length, the cut bytes, the class name and the prefix that
// fuzz/fuzz_convert.cpp reads in front of it.
std::string jsonOfFuzzInput(std::string_view input) {
  if (input.size() < 3) return {};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
  std::size_t at = 3;
  if (byte(0) & 0x10) at += 2;
  for (const std::size_t field : {std::size_t{(byte(0) >> 1) & 7u}, std::size_t{byte(1) % 8u}, std::size_t{byte(2) % 4u}})
    at = std::min(at + field, input.size());
  return std::string(input.substr(std::min(at, input.size())));
}

struct Document {
  std::string name, text;
  bool sample;
};

std::vector<Document> documents() {
  std::vector<Document> out;
  for (const char* sample : {"api-10k.json", "api-1m.json", "slack.json"})
    out.push_back({sample, readFile(fs::path(QM_SAMPLES_DIR) / sample), true});
  for (const auto& entry : fs::directory_iterator(QM_CORPUS_DIR))
    out.push_back({entry.path().filename().string(), jsonOfFuzzInput(readFile(entry.path())), false});
  return out;
}

TEST(ChosenNames, NoDocumentGetsANameOfTheSdk) {
  const std::pair<std::string_view, NameLanguage> styles[] = {
      {"objc", NameLanguage::ObjectiveC}, {"swift", NameLanguage::Swift}, {"codable", NameLanguage::SwiftCodable}};
  const Options modes[] = {Options{Option::ValidNames}, Options{Option::IdiomaticNames, Option::MergeClasses}};
  std::size_t named = 0;
  for (const Document& d : documents()) {
    for (const Options& mode : modes)
      for (const auto& [style, language] : styles) {
        const Options options = optionsFor(testing::styleOf(style), mode);
        const std::string where = d.name + " " + std::string(style) + ": ";
        const auto parsed = parseJson(d.text, options);
        const auto* document = std::get_if<JsonDocument>(&parsed);
        if (!document) {
          // The corpus holds broken texts too; the samples parse.
          EXPECT_FALSE(d.sample) << where;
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
