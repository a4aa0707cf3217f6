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

PreviewResult computePreview(const RunRequest& request, const PreviewCancelled& cancelled) {
  const std::string_view json(request.json.constData(), static_cast<std::size_t>(request.json.size()));
  ConversionInput input;
  input.settings = request.settings;
  input.className = request.className;
  input.date = request.date;
  input.prefix = request.prefix;
  input.json = [&](JsonReader& reader) {
    for (std::size_t at = 0; at < json.size(); at += kPieceBytes) {
      if (cancelled && cancelled()) return false;
      reader.write(json.substr(at, kPieceBytes));
    }
    return true;
  };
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
    if (outcome.parseError)
      result.message += u'\n' + fromUtf8(failureText(positionOf(json, outcome.parseError->offset),
                                                     outcome.parseError->reason, TextLanguage::Chinese));
    return result;
  }
  result.files = sink.takeFiles();
  std::erase_if(result.files, [](const CollectedFile& file) { return file.result == SaveResult::Skipped; });
  result.warnings = warningsOf(outcome, registry);
  return result;
}

}  // namespace qm
