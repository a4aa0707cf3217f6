// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/conversion_run.h"

#include <algorithm>

#include "generate/name_check.h"
#include "generate/type_check.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "output/messages.h"
#include "run/trim.h"

namespace qm {

bool readsSamples(std::span<const SampleText> samples) {
  return samples.size() > 1 ||
         std::any_of(samples.begin(), samples.end(), [](const SampleText& s) { return s.form == JsonTextForm::Lines; });
}

namespace {

// Feeds the run's text, or each of its samples, to `reader`; false when a
// text cannot be had. A text that fails ends the feeding; the reader keeps
// its failure for finish().
bool feedTexts(const ConversionInput& input, JsonReader& reader, bool samples) {
  if (!samples) {
    const JsonFeed& feed = input.samples.empty() ? input.json : input.samples.front().feed;
    return feed && feed(reader);
  }
  for (const SampleText& text : input.samples) {
    reader.beginText(text.form);
    if (!text.feed || !text.feed(reader)) return false;
    if (!reader.endText()) break;
  }
  return true;
}

}  // namespace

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
  const bool samples = readsSamples(input.samples);
  Options options = optionsFor(style, input.settings.options);
  // Samples are the elements of one array, every one of which is read.
  if (samples) options.add(Option::AllElements);
  // Only what the builder reads is kept of the text, however long it is.
  std::optional<JsonDocument> document;
  JsonReader reader(options, samples ? JsonReader::Input::Samples : JsonReader::Input::Document);
  if (feedTexts(input, reader, samples)) {
    JsonParseResult parsed = reader.finish();
    if (auto* error = std::get_if<JsonParseError>(&parsed)) {
      outcome.parseError = *error;
    } else {
      document = std::move(std::get<JsonDocument>(parsed));
      if (!buildModels(registry, document->root(), className, input.prefix, options))
        outcome.parseError =
            JsonParseError{document->rootOffset(),
                           options.has(Option::AllElements) ? JsonErrorReason::NotObjects : JsonErrorReason::NotAnObject};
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
