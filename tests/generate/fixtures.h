// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "model/file_model.h"

namespace qm::testing {

inline FileProperty prop(std::string key, PropertyType type) {
  return FileProperty{std::move(key), std::move(type)};
}
inline FileProperty untyped(std::string key) { return FileProperty{std::move(key), std::nullopt}; }
inline PropertyType model(std::string className) { return ModelType{std::move(className)}; }
inline PropertyType listOf(ArrayItemType item) { return ListType{std::move(item)}; }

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
