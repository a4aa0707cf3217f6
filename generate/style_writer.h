// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "generate/declared_names.h"
#include "generate/namer.h"
#include "model/class_model.h"
#include "model/class_registry.h"
#include "model/options.h"

namespace qm {

// The language a file is written in, which the window and the page colour
// it by.
enum class CodeLanguage { ObjectiveC, Swift };

// One kind of file a style writes: how its name ends, and its language.
struct StyleFile {
  std::string_view extension;
  CodeLanguage language;
};

// Takes one file of a run: its name (UTF-8) and its whole text.
using SaveText = std::function<void(std::string_view name, std::string text)>;

class StyleWriter;
struct OutputStyle;

// A day of the calendar, as the banners write it.
struct CivilDate {
  int year = 0;
  unsigned month = 0;  // 1 to 12
  unsigned day = 0;    // 1 to 31
  bool operator==(const CivilDate&) const = default;
};

// Who the files say made them, and when: with no author, each style's
// banner is its default one.
struct Authorship {
  std::string author;
  CivilDate date;
};

// Starts the writer of one run in `style`, from the finished registry, the
// options in force (the user's with the style's own) and the authorship.
using StartWriter = std::unique_ptr<StyleWriter> (*)(const OutputStyle& style, const ClassRegistry& registry,
                                                     const Options& options, const Authorship& authorship);

// One output style: everything the run and every front end know of it. The
// table of styles (run/output_style.h) is a list of these, so that a new
// style is one row and its writer.
struct OutputStyle {
  std::string_view id;       // what --style takes
  std::string_view label;    // what the window's pop-up button and the page's list show
  std::string_view summary;  // what the help text, the manuals and the About box say of it
  NameLanguage language;     // whose identifier rules the names follow
  // The files each class gets, in the order they are written; a file of
  // the run as a whole takes the first one's extension.
  std::span<const StyleFile> files;
  // Options the style always works with, whatever the user chose.
  Options implied;
  StartWriter start;

  // The kind of the file `name`, by its extension; the first for a name
  // that ends in none of them.
  const StyleFile& fileOf(std::string_view name) const {
    for (const StyleFile& file : files)
      if (name.ends_with(file.extension)) return file;
    return files.front();
  }
};

// The texts of one run in one style, made from the finished registry. A
// style that needs to know the whole run first (which classes hold
// themselves, which shared types some property needs) finds it out when
// its writer is made.
class StyleWriter {
 public:
  virtual ~StyleWriter() = default;
  // The names the files declare.
  virtual const DeclaredNames& names() const = 0;
  // How many files the run writes: every class's, and the run's own.
  virtual std::size_t fileCount() const = 0;
  // The files of one class of the registry, in their order.
  virtual void classFiles(const ClassModel& model, const SaveText& save) const = 0;
  // The files of the run as a whole, after every class's.
  virtual void runFiles(const SaveText&) const {}
};

}  // namespace qm

namespace qm {

// The StartWriter of a writer made from the style, the registry, the
// options and the authorship.
template <class Writer>
std::unique_ptr<StyleWriter> startWriter(const OutputStyle& style, const ClassRegistry& registry,
                                         const Options& options, const Authorship& authorship) {
  return std::make_unique<Writer>(style, registry, options, authorship);
}

}  // namespace qm
