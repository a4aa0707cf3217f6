// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <variant>

#include <gtest/gtest.h>

#include "model/class_registry.h"
#include "model/class_model.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "run/output_style.h"

namespace qm::testing {

// The models of one JSON text, built as a run builds them.
inline ClassRegistry buildModels(std::string_view json, std::string_view prefix, std::string_view root) {
  ClassRegistry fileMap;
  const auto parsed = parseJson(json);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  EXPECT_TRUE(document) << json;
  if (document) ModelBuilder(fileMap, std::string(prefix)).buildModel(root, document->root());
  return fileMap;
}

// The row of the style with this --style id.
inline const OutputStyle& styleOf(std::string_view id) { return *findOutputStyle(id); }

// The files a run in the style `styleId` writes for `registry` under
// `options` (with the style's own) and `authorship`, in order: name and
// text.
using NamedFiles = std::vector<std::pair<std::string, std::string>>;
inline NamedFiles styleFiles(std::string_view styleId, const ClassRegistry& registry, const Options& options,
                             const Authorship& authorship = {}) {
  const OutputStyle& style = styleOf(styleId);
  const auto writer = style.start(style, registry, optionsFor(style, options), authorship);
  NamedFiles files;
  const SaveText save = [&](std::string_view name, std::string text) { files.emplace_back(name, std::move(text)); };
  for (const ClassModel& m : registry) writer->classFiles(m, save);
  writer->runFiles(save);
  return files;
}

inline Property prop(std::string key, PropertyType type) {
  return Property{std::move(key), std::move(type)};
}
inline PropertyType model(std::string className) { return ModelType{std::move(className)}; }

// The text between two markers, or a note saying which one is missing.
inline std::string between(const std::string& text, std::string_view begin,
                           std::string_view end) {
  const auto from = text.find(begin);
  if (from == std::string::npos) return "<no begin marker>";
  const auto to = text.find(end, from + begin.size());
  if (to == std::string::npos) return "<no end marker>";
  return text.substr(from + begin.size(), to - from - begin.size());
}

// The whole text of a file under expected/, byte for byte.
inline std::string readExpected(std::string_view name) {
  std::ifstream in(std::string(QM_EXPECTED_DIR) + "/" + std::string(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qm::testing
