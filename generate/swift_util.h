// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "generate/valid_names.h"
#include "model/file_model.h"
#include "model/model_options.h"

namespace qm {

// The Swift text of one class for the HandyJSON mapping library. Every
// operation is a pure function of its argument and returns UTF-8 text whose
// last line has no line end.
class SwiftUtil {
 public:
  SwiftUtil() = delete;

  // The comment block that opens the file of a class.
  static std::string makeSwiftBanner(std::string_view name);

  // One optional property per model property, the initializer HandyJSON
  // requires, and a mapping function where a declared name differs from
  // its JSON key.
  static std::string makeSwiftFile(const FileModel& model);
  // The same under the names `names` chose for the run.
  static std::string makeSwiftFile(const FileModel& model, const ValidNames& names);
  // The same under the run's options: the names `names` chose (the default
  // ones when null), arrays declared with the type of their elements with
  // typedArrays, and decimals as Double with doubleDecimals.
  static std::string makeSwiftFile(const FileModel& model, const ValidNames* names, const ModelOptions& options);
};

}  // namespace qm
