// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "generate/name_check.h"
#include "model/file_map.h"
#include "output/console.h"
#include "output/file_util.h"

namespace qm {

enum class OutputStyle { ObjcMJExtension, SwiftHandyJson };

struct ConversionInput {
  QString className;                   // as typed; the run trims it
  QString prefix;                      // as typed; used untrimmed
  std::optional<std::string> jsonUtf8; // absent when the text cannot be encoded
  OutputStyle style = OutputStyle::ObjcMJExtension;
  // The window empties and recreates the folder; the command line's --out
  // folder is only created when missing.
  bool recreateFolder = true;
  // Replaces every name that would not compile by a usable one; off, the
  // names are written as they are and the unusable ones are reported.
  bool validNames = false;
};

struct ConversionOutcome {
  bool completed = false;   // the completion line was shown
  bool allWritten = false;  // completed, and no file failed or was skipped
  QStringList skipped;      // names kept because they already existed
  // The names written that will not compile; always empty with validNames.
  std::vector<NameWarning> nameWarnings;
};

// One conversion from the inputs to files in fileUtil's folder, every user
// line through `console`. Showing the folder afterwards is the caller's.
// The input is taken whole so that its JSON text can be freed once parsed.
ConversionOutcome runConversion(ConversionInput input, FileUtil& fileUtil,
                                FileMap& fileMap, Console& console);

}  // namespace qm
