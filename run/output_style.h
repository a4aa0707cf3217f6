// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "generate/namer.h"
#include "generate/valid_names.h"
#include "model/file_map.h"
#include "model/file_model.h"
#include "model/model_options.h"

namespace qm {

// Takes one file of a run: its name (UTF-8) and its whole text.
using SaveText = std::function<void(std::string_view name, std::string text)>;

// The texts of one run in one style, made from the finished registry. A
// style that needs to know the whole run first (which classes hold
// themselves, which shared types some property needs) finds it out when
// its writer is made.
class StyleWriter {
 public:
  virtual ~StyleWriter() = default;
  // The names the files are written under; null: the default names, as
  // the registry holds them.
  virtual const ValidNames* names() const = 0;
  // The files of one class of the registry, in their order.
  virtual void classFiles(const FileModel& model, const SaveText& save) const = 0;
  // The files of the run as a whole, after every class's.
  virtual void runFiles(const SaveText&) const {}
};

// One output style. Every place that offers or applies a style (the run,
// the command line's options and help, the window's pop-up button, the web
// page, the manual page and the shell completion) reads this table, so a
// new style is one record and its generator.
struct OutputStyle {
  std::string_view id;       // what --style takes
  std::string_view label;    // what the window's pop-up button shows
  std::string_view summary;  // what the help text and the manual say of it
  NameLanguage language;     // whose identifier rules the names follow
  // The extension of each file a class gets, in the order they are written.
  std::span<const std::string_view> extensions;
  // Options the style always works with, whatever the user chose.
  ModelOptions implied;
  // The writer of one run: the registry, the prefix the builder used, and
  // the options in force (the user's with the implied ones).
  std::unique_ptr<StyleWriter> (*start)(const FileMap& fileMap, std::string_view prefix,
                                        const ModelOptions& options);
};

// Every style, the default first.
std::span<const OutputStyle> outputStyles();
const OutputStyle& defaultOutputStyle();
// The style of this --style id, or null.
const OutputStyle* findOutputStyle(std::string_view id);

// The ids for a help text, "objc (default), swift or codable", or for a
// message, "objc, swift or codable".
std::string styleIdList(bool markDefault = true);

// The user's options with those the style always works with.
ModelOptions optionsFor(const OutputStyle& style, const ModelOptions& chosen);

}  // namespace qm
