// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON text of the command line, from a file or standard input, handed
// to the reader in fixed-size chunks.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/json_reader.h"
#include "run/json_text.h"

namespace qm {

class InputStream {
 public:
  // Bytes handed to the reader at a time: the input is never held whole.
  // A chunk this small stays in the core's own cache from the read that
  // fills it to the parse of its last byte, which makes reading and
  // parsing one chunk after another quicker than with 1 MiB chunks, and
  // quicker than reading the next chunk on another thread meanwhile (the
  // bytes would then come from the other core's cache). It is the reader's
  // block size, so each chunk goes to the parser without a copy.
  static constexpr std::size_t kChunkSize = JsonReader::kBlockSize;

  InputStream() = default;
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // What check found of a file it passed.
  struct Checked {
    bool regularFile = false;
  };

  // Opens the file at `path`, or standard input when there is no path or
  // it is "-", and reads its first chunk; a message saying why it cannot be
  // read otherwise. `checked`: what check found of it, when it passed
  // already; it is then only opened (one file of many, which need not be
  // looked up twice).
  std::optional<std::string> open(const std::optional<std::string>& path, const Checked* checked = nullptr);

  // Whether `path` stands for standard input, as open takes it.
  static bool isStandardInput(const std::optional<std::string>& path);
  // Whether the file at `path` can be read, as far as looking it up tells,
  // without opening it: the message open would give, or nothing and what
  // it found in `checked`.
  static std::optional<std::string> check(const std::string& path, Checked& checked);

  // The name of what is read, as messages say it: the path, or "standard
  // input".
  const std::string& name() const { return name_; }

  // Feeds everything to its end, or until the reader knows the text fails;
  // false when reading failed on the way (readError says why).
  bool feed(JsonReader& reader);

  const std::optional<std::string>& readError() const { return readError_; }

  // Where a byte offset of the text as fed lies, for a failure's line and
  // column (see TextPositionCounter for which offsets it can tell).
  std::optional<TextPosition> positionOf(std::uint64_t offset) const { return feed_.positionOf(offset); }

 private:
  // Fills the next chunk as far as the input goes, across short reads from
  // pipes, so that the reader gets whole chunks; the bytes read, or nothing
  // when reading failed.
  std::optional<std::size_t> fill(char* chunk);
  // The chunk buffer at `index`, made on its first use: most texts fit in
  // the first, and a buffer nobody reads need not be cleared or touched.
  char* chunk(std::size_t index);
  std::string readFailure() const;

  int fd_ = -1;
  bool ownsFd_ = false;
  // A regular file's short read is its end, so that a small file takes
  // one read rather than two; a pipe's may be followed by more.
  bool regularFile_ = false;
  std::string name_;
  // The chunks rotate, so that the last ones stay for the position counter
  // while the next is read.
  std::array<std::unique_ptr<char[]>, TextPositionCounter::kKeptPieces + 1> chunks_;
  std::size_t current_ = 0;
  std::size_t firstSize_ = 0;
  JsonPieceFeed feed_{true};
  std::optional<std::string> readError_;
};

}  // namespace qm
