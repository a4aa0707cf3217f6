// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generate/name_check.h"
#include "generate/type_check.h"
#include "model/class_registry.h"
#include "output/memory_sink.h"
#include "run/conversion_run.h"

namespace qm {

// One of the window's samples as a run reads it: its bytes (shared with
// the view or the list that holds them, not copied), its form, and the
// name the console gives it (a file's; empty for a pasted text).
struct RunSample {
  QByteArray bytes;
  JsonTextForm form = JsonTextForm::Document;
  std::string name;
};

// The window's inputs held by value, so that a run on them can go to
// another thread while the window changes.
struct RunRequest {
  std::string className;
  std::string prefix;
  std::vector<RunSample> samples;  // in the list's order; one for one text
  ConversionSettings settings;
  CivilDate date;                  // the run's, for banners with an author
};

// The run's texts, each fed whole or, with `pieceBytes`, in pieces of that
// size, asking `cancelled` before each piece; they point into `samples`.
std::vector<SampleText> sampleTexts(const std::vector<RunSample>& samples, std::size_t pieceBytes = 0,
                                    std::function<bool()> cancelled = {});

// Where and why the run's text fails, as the window shows it under the
// text: "第 3 行第 14 列：缺少逗号或右花括号", told in the failing sample's
// bytes; the reason alone when no one sample is at fault.
QString failureMessage(const std::vector<RunSample>& samples, const ConversionOutcome& outcome);

// The warnings of one run as the window shows them: every one in the panel
// under the console, and the root class's own also under the class name.
struct RunWarnings {
  std::vector<NameWarning> names;
  std::vector<TypeWarning> types;
  // The one of `names` about the root class's own name.
  std::optional<NameWarning> className;
};

// The warnings of a run that ended with `outcome`, `registry` holding its
// models.
RunWarnings warningsOf(const ConversionOutcome& outcome, const ClassRegistry& registry);

// What a run on the request would make, files kept in memory.
struct PreviewResult {
  // The files a run writes into an empty folder, in order: each written
  // one, and each one the disk refuses (result Failed). Never a skipped one.
  std::vector<CollectedFile> files;
  // When the run ends before its files: its last console line, and on a
  // text that is no JSON object where and why, as the window shows them.
  QString message;
  // The run's warnings, as Start would show them: the window shows those
  // of the preview it shows, so that they follow every input.
  RunWarnings warnings;
  // The run's failure, and reading samples the one at fault, if any.
  std::optional<JsonParseError> parseError;
  std::optional<std::size_t> failedSample;
  bool cancelled = false;  // stopped by `cancelled`; nothing else is set
};

using PreviewCancelled = std::function<bool()>;

// One run of the request into a memory sink. `cancelled` is asked as the
// text is fed and by the run between its steps.
PreviewResult computePreview(const RunRequest& request, const PreviewCancelled& cancelled);

}  // namespace qm
