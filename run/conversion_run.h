// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generate/name_check.h"
#include "model/file_map.h"
#include "model/json_reader.h"
#include "output/console.h"
#include "output/file_sink.h"
#include "run/output_style.h"

namespace qm {

// Feeds the JSON text to `reader` piece by piece, from wherever the front
// end holds it. Returns false when the text cannot be had (unreadable, or
// not encodable as UTF-8); the run then fails as on invalid JSON.
using JsonFeed = std::function<bool(JsonReader& reader)>;

struct ConversionInput {
  std::string_view className;  // UTF-8, as typed; the run trims it
  std::string_view prefix;     // UTF-8, as typed; used untrimmed
  JsonFeed json;               // called once, after the sink is ready
  const OutputStyle* style = &defaultOutputStyle();
  // Replaces every name that would not compile by a usable one; off, the
  // names are written as they are and the unusable ones are reported.
  bool validNames = false;
};

struct ConversionOutcome {
  bool completed = false;            // the completion line was shown
  bool allWritten = false;           // completed, and no file failed or was skipped
  std::vector<std::string> skipped;  // names kept because they already existed
  // Where and why the text is not a JSON object, when the run ended on its
  // parse-failure line after reading it; absent when the feed itself failed.
  std::optional<JsonParseError> parseError;
  // The names written that will not compile; always empty with validNames.
  std::vector<NameWarning> nameWarnings;
};

// One conversion from the inputs to files handed to `sink`, every user line
// through `console`; `fileMap` keeps the models of the run until the next
// one. Showing a folder afterwards is the caller's.
ConversionOutcome runConversion(const ConversionInput& input, FileSink& sink, FileMap& fileMap, Console& console);

}  // namespace qm
