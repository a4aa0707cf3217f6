// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "generate/declared_names.h"
#include "generate/enum_names.h"
#include "generate/style_writer.h"
#include "model/class_model.h"
#include "model/class_registry.h"
#include "model/options.h"

namespace qm {

// The run's own types a class's text refers to: its enumerations, and the
// transforms of its dates and UUIDs.
struct HandyJsonTypes {
  const EnumNames* enums = nullptr;
  std::string_view dateTransform;
  std::string_view uuidTransform;
  const Authorship* authorship = nullptr;  // the banner's author and date; none: the default banner
};

// The Swift text of each class for the HandyJSON mapping library: one file
// under the style's extension.
class HandyJsonWriter final : public StyleWriter {
 public:
  HandyJsonWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options,
                  const Authorship& authorship = {});

  const DeclaredNames& names() const override { return names_; }
  std::size_t fileCount() const override;
  void classFiles(const ClassModel& model, const SaveText& save) const override;
  // The transforms of dates and UUIDs, each in a file of its own when some
  // property needs it.
  void runFiles(const SaveText& save) const override;

  // The texts, each a pure function of its arguments, in UTF-8, whose last
  // line has no line end.

  // The comment block that opens a Swift file.
  static std::string banner(std::string_view name);

  // One optional property per model property, the initializer HandyJSON
  // requires, and a mapping function where a declared name differs from
  // its JSON key. Under `names` (the default names when not given) and the
  // run's options: arrays declared with the type of their elements with
  // typedArrays, and decimals as Double with doubleDecimals.
  static std::string classFile(const ClassModel& model, const ClassNames& names = {}, const Options& options = {},
                               const HandyJsonTypes& types = {});

 private:
  const OutputStyle& style_;
  const ClassRegistry& registry_;
  Options options_;
  Authorship authorship_;
  DeclaredNames names_;
  EnumNames enums_;
  std::string dateTransform_;  // the names of the transforms, empty when none is needed
  std::string uuidTransform_;
};

}  // namespace qm
