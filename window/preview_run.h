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

// The window's inputs held by value, so that a run on them can go to
// another thread while the window changes.
struct RunRequest {
  std::string className;
  std::string prefix;
  QByteArray json;          // shared with the large-text view, not copied
  ConversionSettings settings;
  CivilDate date;           // the run's, for banners with an author
};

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
  bool cancelled = false;  // stopped by `cancelled`; nothing else is set
};

using PreviewCancelled = std::function<bool()>;

// One run of the request into a memory sink. `cancelled` is asked as the
// text is fed and by the run between its steps.
PreviewResult computePreview(const RunRequest& request, const PreviewCancelled& cancelled);

}  // namespace qm
