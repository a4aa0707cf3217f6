// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_stream.h"

#include <QFileInfo>
#include <string_view>

#include "model/json_reader.h"

namespace qm {

std::optional<QString> InputStream::open(const QString& path) {
  name_ = path.isEmpty() || path == QStringLiteral("-") ? QStringLiteral("standard input") : path;
  if (name_ == QStringLiteral("standard input")) {
    if (!file_.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered))
      return QStringLiteral("cannot read standard input");
    return readFirstChunk();
  }
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("no such file: %1").arg(path);
  if (info.isDir()) return QStringLiteral("is a folder, not a file: %1").arg(path);
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    return QStringLiteral("cannot read %1: %2").arg(path, file_.errorString());
  return readFirstChunk();
}

bool InputStream::feed(JsonReader& reader) {
  std::string_view piece(chunk_.data(), firstSize_);
  // Editors on some systems start UTF-8 files with a byte-order mark.
  if (piece.starts_with("\xEF\xBB\xBF")) piece.remove_prefix(3);
  bool last = firstSize_ < chunk_.size();
  for (;;) {
    // Once the text is known to fail, the rest need not be read.
    if (!reader.write(piece) || last) return true;
    const qint64 got = fill();
    if (got < 0) {
      readError_ = QStringLiteral("cannot read %1: %2").arg(name_, file_.errorString());
      return false;
    }
    piece = std::string_view(chunk_.data(), static_cast<std::size_t>(got));
    last = static_cast<std::size_t>(got) < chunk_.size();
  }
}

std::optional<QString> InputStream::readFirstChunk() {
  chunk_.assign(kChunkSize, '\0');
  const qint64 got = fill();
  if (got < 0) return QStringLiteral("cannot read %1: %2").arg(name_, file_.errorString());
  firstSize_ = static_cast<std::size_t>(got);
  return std::nullopt;
}

qint64 InputStream::fill() {
  std::size_t used = 0;
  while (used < chunk_.size()) {
    const qint64 got = file_.read(chunk_.data() + used, static_cast<qint64>(chunk_.size() - used));
    if (got < 0) return -1;
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  return static_cast<qint64>(used);
}

}  // namespace qm
