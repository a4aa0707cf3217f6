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

// The Objective-C texts of each class for the MJExtension mapping library:
// a header and an implementation file, under the style's first and second
// extension.
class ObjcWriter final : public StyleWriter {
 public:
  ObjcWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options,
             const Authorship& authorship = {});

  const DeclaredNames& names() const override { return names_; }
  std::size_t fileCount() const override { return 2 * registry_.size(); }
  void classFiles(const ClassModel& model, const SaveText& save) const override;

  // The texts, each a pure function of its arguments, in UTF-8, whose last
  // line has no line end.

  // The comment block that opens both files of a class. It always names the
  // header, so the header and the implementation open alike.
  static std::string banner(std::string_view name);

  // The interface: one property per model property, and one import per
  // class that the properties refer to, in the order of first reference.
  // Under `names` (the default names when not given) and the run's
  // options: with typedArrays, arrays declared with the type of their
  // elements.
  // `enums` names the class's enumerations (Option::Enums); `authorship`,
  // when given, makes the banner the author's.
  static std::string headerFile(const ClassModel& model, const ClassNames& names = {}, const Options& options = {},
                                const EnumNames* enums = nullptr, const Authorship* authorship = nullptr);

  // The implementation, with the class methods through which MJExtension
  // learns the renamed keys and the element classes of lists of objects,
  // the hook that turns the values it cannot (dates, UUIDs, the objects of
  // a map), and the enumerations' constants.
  static std::string implementationFile(const ClassModel& model, const ClassNames& names = {},
                                        const EnumNames* enums = nullptr, const Authorship* authorship = nullptr);

 private:
  const OutputStyle& style_;
  const ClassRegistry& registry_;
  Options options_;
  Authorship authorship_;
  DeclaredNames names_;
  EnumNames enums_;
};

}  // namespace qm
