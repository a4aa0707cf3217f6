// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "generate/namer.h"
#include "generate/valid_names.h"
#include "model/file_model.h"

namespace qm {

// One kind of file a style writes per class: the model's name and this
// extension, and the generator of its text (under the run's valid names,
// or the default ones when `names` is null).
struct StyleFile {
  std::string_view extension;
  std::string (*make)(const FileModel& model, const ValidNames* names);
};

// One output style. Every place that offers or applies a style (the run,
// the command line's options and help, the window's pop-up button, the
// manual page and the shell completion) reads this table, so a new style is
// one record and its generator.
struct OutputStyle {
  std::string_view id;         // what --style takes
  std::string_view label;      // what the window's pop-up button shows
  std::string_view summary;    // what the help text and the manual say of it
  NameLanguage language;       // whose identifier rules the names follow
  std::span<const StyleFile> files;  // in the order each class's files are written
};

// Every style, the default first.
std::span<const OutputStyle> outputStyles();
const OutputStyle& defaultOutputStyle();
// The style of this --style id, or null.
const OutputStyle* findOutputStyle(std::string_view id);

// The ids for a help text, "objc (default), swift or codable", or for a
// message, "objc, swift or codable".
std::string styleIdList(bool markDefault = true);

}  // namespace qm
