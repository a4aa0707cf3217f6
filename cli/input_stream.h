// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON text of the command line, from a file or standard input, handed
// to the reader in fixed-size chunks.
#pragma once

#include <QFile>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>

namespace qm {

class JsonReader;

class InputStream {
 public:
  // Bytes handed to the reader at a time: the input is never held whole.
  // A chunk this small stays in the core's own cache from the read that
  // fills it to the parse of its last byte, which makes reading and
  // parsing one chunk after another quicker than with 1 MiB chunks, and
  // quicker than reading the next chunk on another thread meanwhile (the
  // bytes would then come from the other core's cache). It is also the
  // reader's block size, so each chunk goes to the parser without a copy.
  static constexpr std::size_t kChunkSize = std::size_t{1} << 16;

  // Opens FILE, or standard input for an empty path or "-", and reads its
  // first chunk; a message saying why it cannot be read otherwise.
  std::optional<QString> open(const QString& path);

  // Feeds everything to its end, or until the reader knows the text fails;
  // false when reading failed on the way (readError says why).
  bool feed(JsonReader& reader);

  const std::optional<QString>& readError() const { return readError_; }

 private:
  // A file that cannot be read at all is a usage error before the run
  // touches any folder, so the first chunk is read when the input opens.
  std::optional<QString> readFirstChunk();
  // Fills the chunk as far as the input goes, across short reads from
  // pipes, so that the reader gets whole chunks; the bytes read, or -1.
  qint64 fill();

  QFile file_;
  QString name_;
  std::string chunk_;
  std::size_t firstSize_ = 0;
  std::optional<QString> readError_;
};

}  // namespace qm
