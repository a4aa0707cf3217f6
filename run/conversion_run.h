// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generate/name_check.h"
#include "generate/type_check.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "model/options.h"
#include "output/console.h"
#include "output/file_sink.h"
#include "run/output_style.h"

namespace qm {

// Feeds the JSON text to `reader` piece by piece, from wherever the front
// end holds it. Returns false when the text cannot be had (unreadable, or
// not encodable as UTF-8); the run then fails as on invalid JSON.
using JsonFeed = std::function<bool(JsonReader& reader)>;

// One text of a run's samples, and how it holds its documents.
struct SampleText {
  JsonFeed feed;
  JsonTextForm form = JsonTextForm::Document;
};

// What a run writes, beside the text and the names typed: the style, and
// how the text is read and the classes shaped and named. With no option
// on, names that would not compile are written as they are and reported.
// The style may imply options of its own (see OutputStyle::implied).
struct ConversionSettings {
  const OutputStyle* style = &defaultOutputStyle();
  Options options;
  // The author every file's banner names, with the run's date; empty: the
  // style's default banners.
  std::string author;
};

struct ConversionInput {
  std::string_view className;  // UTF-8, as typed; the run trims it
  std::string_view prefix;     // UTF-8, as typed; used untrimmed
  JsonFeed json;               // called once, after the sink is ready
  // Several texts in place of `json`, which is then not called: each is
  // fed in turn, after the sink is ready, until one fails (its index is
  // JsonParseError::text). See readsSamples for how they are read.
  std::vector<SampleText> samples;
  ConversionSettings settings;
  // The run's date, which banners with an author carry; the front ends
  // give today's, tests a fixed one.
  CivilDate date;
  // Asked after the text is read, after the models are built and before
  // each class's files; true ends the run there, without another line or
  // file. A preview whose inputs have changed since stops so.
  std::function<bool()> cancelled;
};

struct ConversionOutcome {
  bool noClassName = false;          // ended on its first line: the class name is empty once trimmed
  bool completed = false;            // the completion line was shown
  bool allWritten = false;           // completed, and no file failed or was skipped
  bool cancelled = false;            // ended early because input.cancelled said so
  std::vector<std::string> skipped;  // names kept because they already existed
  // Where and why the text is not a JSON object, when the run ended on its
  // parse-failure line after reading it; absent when the feed itself failed.
  std::optional<JsonParseError> parseError;
  // The names written that will not compile; always empty when the run
  // chooses the names (valid or idiomatic names).
  std::vector<NameWarning> nameWarnings;
  // The properties typed to hold any value, from values of kinds that do
  // not go together, and the objects the mapping library will not make.
  std::vector<TypeWarning> typeWarnings;
};

// Whether a run reads these texts as samples: more than one, or any in
// JSON Lines. Every document of samples is then read as the next element
// of one top-level array, under Option::AllElements, which they imply, so
// that the classes fit them all (see JsonReader). A single text of one
// document is read as ConversionInput::json reads it.
bool readsSamples(std::span<const SampleText> samples);

// One conversion from the inputs to files handed to `sink`, every user line
// through `console`; `registry` keeps the models of the run until the next
// one. Showing a folder afterwards is the caller's.
ConversionOutcome runConversion(const ConversionInput& input, FileSink& sink, ClassRegistry& registry, Console& console);

}  // namespace qm
