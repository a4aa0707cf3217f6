// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/conversion_run.h"

#include "generate/valid_names.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "output/messages.h"
#include "run/trim.h"

namespace qm {

ConversionOutcome runConversion(const ConversionInput& input, FileSink& sink, FileMap& fileMap, Console& console) {
  ConversionOutcome outcome;

  const std::string_view className = trimmed(input.className);
  if (className.empty()) {
    console.appendMessage(messages::kEnterClassName);
    return outcome;
  }

  if (const auto failure = sink.prepare()) {
    console.appendMessage(*failure);
    return outcome;
  }

  console.appendMessage(messages::kStartParsing);
  // Only what the builder reads is kept of the text, however long it is.
  std::optional<JsonDocument> document;
  JsonReader reader;
  if (input.json && input.json(reader)) {
    JsonParseResult parsed = reader.finish();
    if (auto* error = std::get_if<JsonParseError>(&parsed)) {
      outcome.parseError = *error;
    } else {
      document = std::move(std::get<JsonDocument>(parsed));
      if (!document->root().isObject())
        outcome.parseError = JsonParseError{document->rootOffset(), JsonErrorReason::NotAnObject};
    }
  }
  if (!document || outcome.parseError) {
    console.appendMessage(messages::kParseFailed);
    return outcome;
  }

  fileMap.clear();
  const std::string prefix(input.prefix);
  ModelBuilder builder(fileMap, prefix);
  builder.buildModel(className, document->root());
  // The models hold copies of every key they need; the parsed document can
  // go before the files are made.
  document.reset();

  const OutputStyle& style = *input.style;
  bool allWritten = true;
  sink.begin(style.files.size() * fileMap.size(), console, [&](std::string_view name, SaveResult result) {
    switch (result) {
      case SaveResult::Written:
        break;
      case SaveResult::Skipped:
        outcome.skipped.emplace_back(name);
        allWritten = false;
        break;
      case SaveResult::Failed:
        allWritten = false;
        break;
    }
  });
  std::optional<ValidNames> names;
  if (input.validNames) names.emplace(fileMap, style.language, prefix);
  else outcome.nameWarnings = findUnusableNames(fileMap, style.language, className);

  // Each text is handed to the sink as soon as it is made; one buffer holds
  // every file name.
  std::string name;
  for (const FileModel& model : fileMap) {
    const std::string& baseName = names ? names->of(model).className : model.fileName;
    for (const StyleFile& file : style.files) {
      name.assign(baseName).append(file.extension);
      sink.save(name, file.make(model, names ? &*names : nullptr));
    }
  }

  sink.finish();
  console.appendMessage(messages::kDone);
  outcome.completed = true;
  outcome.allWritten = allWritten;
  return outcome;
}

}  // namespace qm
