// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/conversion_run.h"

#include "generate/name_check.h"
#include "generate/type_check.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "output/messages.h"
#include "run/trim.h"

namespace qm {

ConversionOutcome runConversion(const ConversionInput& input, FileSink& sink, ClassRegistry& registry, Console& console) {
  ConversionOutcome outcome;
  const auto cancelled = [&] { return input.cancelled && (outcome.cancelled = input.cancelled()); };

  const std::string_view className = trimmed(input.className);
  if (className.empty()) {
    console.appendMessage(messages::kEnterClassName);
    outcome.noClassName = true;
    return outcome;
  }

  if (const auto failure = sink.prepare()) {
    console.appendMessage(*failure);
    return outcome;
  }

  console.appendMessage(messages::kStartParsing);
  const OutputStyle& style = *input.settings.style;
  const Options options = optionsFor(style, input.settings.options);
  // Only what the builder reads is kept of the text, however long it is.
  std::optional<JsonDocument> document;
  JsonReader reader(options);
  if (input.json && input.json(reader)) {
    JsonParseResult parsed = reader.finish();
    if (auto* error = std::get_if<JsonParseError>(&parsed)) {
      outcome.parseError = *error;
    } else {
      document = std::move(std::get<JsonDocument>(parsed));
      if (!buildModels(registry, document->root(), className, input.prefix, options))
        outcome.parseError = JsonParseError{document->rootOffset(), JsonErrorReason::NotAnObject};
    }
  }
  if (cancelled()) return outcome;
  if (!document || outcome.parseError) {
    console.appendMessage(messages::kParseFailed);
    return outcome;
  }
  // The models hold copies of every key they need; the parsed document can
  // go before the files are made.
  document.reset();
  if (cancelled()) return outcome;

  const std::unique_ptr<StyleWriter> writer =
      style.start(style, registry, options, Authorship{input.settings.author, input.date});
  // Names chosen anew always compile; the default ones are checked.
  if (!writer->names().chosen()) outcome.nameWarnings = findUnusableNames(registry, style.language, className, options);
  outcome.typeWarnings = findTypeWarnings(registry, style.language, writer->names());

  bool allWritten = true;
  sink.begin(writer->fileCount(), console, [&](std::string_view name, SaveResult result) {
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
  // Each text is handed to the sink as soon as it is made.
  const SaveText save = [&](std::string_view name, std::string text) { sink.save(name, std::move(text)); };
  for (const ClassModel& model : registry) {
    if (cancelled()) {
      sink.finish();
      return outcome;
    }
    writer->classFiles(model, save);
  }
  writer->runFiles(save);

  sink.finish();
  console.appendMessage(messages::kDone);
  outcome.completed = true;
  outcome.allWritten = allWritten;
  return outcome;
}

}  // namespace qm
