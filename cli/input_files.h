// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's JSON texts: its FILE arguments, or standard input,
// handed to the run one after another.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/input_stream.h"
#include "model/json_reader.h"
#include "run/conversion_run.h"

namespace qm {

class InputFiles {
 public:
  // `paths`: the FILE arguments, none for standard input (which "-" names
  // too). A file ending in .jsonl or .ndjson holds JSON Lines, and every
  // text does with `jsonLines` (--json-lines).
  InputFiles(const std::vector<std::string>& paths, bool jsonLines);
  ~InputFiles();
  InputFiles(const InputFiles&) = delete;
  InputFiles& operator=(const InputFiles&) = delete;

  // Checks, before the run touches any folder, that every text can be
  // read: the first is opened and its first chunk read, as one text always
  // was; the others are looked up (see InputStream::check), since a
  // thousand of them kept open would run out of file descriptors. A message
  // on the first that cannot be read, or on standard input named twice.
  std::optional<std::string> check();

  // The run's texts. Each opens its file when the run comes to it and
  // closes the one before, so that one file and its chunks are held at a
  // time, however many there are.
  const std::vector<SampleText>& texts() const { return texts_; }

  // Whether the run reads the texts as samples (see readsSamples).
  bool samples() const { return samples_; }

  // Where and why the run's text failed: "line 3, column 7: reason", the
  // text's name in front when there are samples ("b.json: line 3, ...").
  std::string failureText(const JsonParseError& error) const;

  // Why reading a text failed on the way, if it did.
  const std::optional<std::string>& readError() const { return readError_; }

 private:
  struct Input {
    std::optional<std::string> path;  // none: standard input
    JsonTextForm form;
    InputStream::Checked checked;  // what check found, for all but the first
  };
  bool feed(std::size_t index, JsonReader& reader);

  std::vector<Input> inputs_;
  std::vector<SampleText> texts_;
  bool samples_ = false;
  // The text being read, or the last one read: a failure's place is told
  // from its last chunks.
  std::unique_ptr<InputStream> current_;
  std::size_t currentIndex_ = 0;
  std::optional<std::string> readError_;
};

}  // namespace qm
