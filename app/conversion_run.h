// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "model/file_map.h"
#include "model/json_reader.h"
#include "output/console.h"
#include "output/file_util.h"

namespace qm {

enum class OutputStyle { ObjcMJExtension, SwiftHandyJson };

// Feeds the JSON text to `reader` piece by piece, from wherever the front end
// holds it. Returns false when the text cannot be had (unreadable, or not
// encodable as UTF-8); the run then fails as on invalid JSON.
using JsonFeed = std::function<bool(JsonReader& reader)>;

struct ConversionInput {
  QString className;                   // as typed; the run trims it
  QString prefix;                      // as typed; used untrimmed
  JsonFeed json;                       // called once, after the folder is ready
  OutputStyle style = OutputStyle::ObjcMJExtension;
  // The window empties and recreates the folder; the command line's --out
  // folder is only created when missing.
  bool recreateFolder = true;
};

struct ConversionOutcome {
  bool completed = false;   // the completion line was shown
  bool allWritten = false;  // completed, and no file failed or was skipped
  QStringList skipped;      // names kept because they already existed
  // Where and why the text is not a JSON object, when the run ended on its
  // parse-failure line after reading it; absent when the feed itself failed.
  std::optional<JsonParseError> parseError;
};

// One conversion from the inputs to files in fileUtil's folder, every user
// line through `console`. Showing the folder afterwards is the caller's.
ConversionOutcome runConversion(const ConversionInput& input, FileUtil& fileUtil,
                                FileMap& fileMap, Console& console);

}  // namespace qm
