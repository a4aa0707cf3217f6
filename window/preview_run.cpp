// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/preview_run.h"

#include <algorithm>
#include <string_view>

#include "model/class_registry.h"
#include "run/failure_text.h"
#include "run/json_text.h"
#include "window/qt_text.h"

namespace qm {
namespace {

// Only the last line matters: a run that ends early ends on it.
class LastLine final : public Console {
 public:
  void appendMessage(std::string_view line) override { last.assign(line); }
  std::string last;
};

// The text goes in in pieces, so that a newer change stops the parse of
// a long text within a piece.
constexpr std::size_t kPieceBytes = 256 * 1024;

}  // namespace

RunWarnings warningsOf(const ConversionOutcome& outcome, const ClassRegistry& registry) {
  RunWarnings warnings{outcome.nameWarnings, outcome.typeWarnings, std::nullopt};
  // The root class is the first the run registers, and a class's own
  // warning comes before those of its properties.
  if (!warnings.names.empty() && !registry.empty()) {
    const NameWarning& first = warnings.names.front();
    if (!first.propertyName && first.className == registry.front().name) warnings.className = first;
  }
  return warnings;
}

std::vector<SampleText> sampleTexts(const std::vector<RunSample>& samples, std::size_t pieceBytes,
                                    std::function<bool()> cancelled) {
  std::vector<SampleText> texts;
  texts.reserve(samples.size());
  for (const RunSample& sample : samples) {
    const std::string_view bytes(sample.bytes.constData(), static_cast<std::size_t>(sample.bytes.size()));
    const std::size_t piece = pieceBytes ? pieceBytes : std::max<std::size_t>(bytes.size(), 1);
    texts.push_back({[bytes, piece, cancelled](JsonReader& reader) {
                       for (std::size_t at = 0; at < bytes.size(); at += piece) {
                         if (cancelled && cancelled()) return false;
                         if (!reader.write(bytes.substr(at, piece))) break;
                       }
                       return true;
                     },
                     sample.form, sample.name});
  }
  return texts;
}

QString failureMessage(const std::vector<RunSample>& samples, const ConversionOutcome& outcome) {
  if (!outcome.parseError) return {};
  const JsonParseError& error = *outcome.parseError;
  if (samples.size() != 1 && !outcome.failedSample) return fromUtf8(reasonText(error.reason, TextLanguage::Chinese));
  const QByteArray& bytes = samples.at(outcome.failedSample.value_or(0)).bytes;
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return fromUtf8(failureText(positionOf(text, error.offset), error.reason, TextLanguage::Chinese));
}

PreviewResult computePreview(const RunRequest& request, const PreviewCancelled& cancelled) {
  ConversionInput input;
  input.settings = request.settings;
  input.className = request.className;
  input.date = request.date;
  input.prefix = request.prefix;
  input.samples = sampleTexts(request.samples, kPieceBytes, cancelled);
  input.cancelled = cancelled;

  MemorySink sink;
  ClassRegistry registry;
  LastLine console;
  const ConversionOutcome outcome = runConversion(input, sink, registry, console);

  PreviewResult result;
  if (outcome.cancelled) {
    result.cancelled = true;
    return result;
  }
  if (!outcome.completed) {
    result.message = fromUtf8(console.last);
    if (outcome.parseError) result.message += u'\n' + failureMessage(request.samples, outcome);
    result.parseError = outcome.parseError;
    result.failedSample = outcome.failedSample;
    return result;
  }
  result.files = sink.takeFiles();
  std::erase_if(result.files, [](const CollectedFile& file) { return file.result == SaveResult::Skipped; });
  result.warnings = warningsOf(outcome, registry);
  return result;
}

}  // namespace qm
