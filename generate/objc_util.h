// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "generate/valid_names.h"
#include "model/file_model.h"
#include "model/model_options.h"

namespace qm {

// The Objective-C texts of one class for the MJExtension mapping library:
// a header and an implementation file. Every operation is a pure function
// of its argument and returns UTF-8 text whose last line has no line end.
class ObjcUtil {
 public:
  ObjcUtil() = delete;

  // The comment block that opens both files of a class. It always names the
  // header, so the header and the implementation open alike.
  static std::string makeObjcBanner(std::string_view name);

  // The interface: one property per model property, and one import per
  // class that the properties refer to, in the order of first reference.
  static std::string makeHeaderFile(const FileModel& model);
  // The same under the names `names` chose for the run.
  static std::string makeHeaderFile(const FileModel& model, const ValidNames& names);

  // The implementation, with the class methods through which MJExtension
  // learns the renamed keys and the element classes of lists of objects.
  static std::string makeImplementationFile(const FileModel& model);
  static std::string makeImplementationFile(const FileModel& model, const ValidNames& names);

  // The same under the run's options: the names `names` chose (the default
  // ones when null) and, with typedArrays, arrays declared with the type of
  // their elements.
  static std::string makeHeaderFile(const FileModel& model, const ValidNames* names, const ModelOptions& options);
  static std::string makeImplementationFile(const FileModel& model, const ValidNames* names,
                                            const ModelOptions& options);
};

}  // namespace qm
