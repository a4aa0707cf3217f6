// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "model/json_reader.h"

namespace qm {

InputStream::~InputStream() {
  if (ownsFd_) ::close(fd_);
}

std::optional<std::string> InputStream::open(const std::optional<std::string>& path) {
  if (!path || path->empty() || *path == "-") {
    name_ = "standard input";
    fd_ = STDIN_FILENO;
  } else {
    name_ = *path;
    struct stat status {};
    if (stat(path->c_str(), &status) != 0) {
      if (errno == ENOENT) return "no such file: " + *path;
      return "cannot read " + *path + ": " + std::strerror(errno);
    }
    if (S_ISDIR(status.st_mode)) return "is a folder, not a file: " + *path;
    fd_ = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return "cannot read " + *path + ": " + std::strerror(errno);
    ownsFd_ = true;
  }
  // A file that cannot be read at all is a usage error before the run
  // touches any folder, so the first chunk is read now.
  for (std::string& chunk : chunks_) chunk.assign(kChunkSize, '\0');
  const auto got = fill(chunks_[0]);
  if (!got) return readFailure();
  firstSize_ = *got;
  return std::nullopt;
}

std::string InputStream::readFailure() const { return "cannot read " + name_ + ": " + std::strerror(errno); }

bool InputStream::feed(JsonReader& reader) {
  std::string_view piece(chunks_[0].data(), firstSize_);
  // Editors on some systems start UTF-8 files with a byte-order mark.
  piece = withoutByteOrderMark(piece);
  bool last = firstSize_ < kChunkSize;
  for (;;) {
    positions_.feed(piece);
    // Once the text is known to fail, the rest need not be read.
    if (!reader.write(piece) || last) return true;
    current_ = (current_ + 1) % chunks_.size();
    std::string& chunk = chunks_[current_];
    const auto got = fill(chunk);
    if (!got) {
      readError_ = readFailure();
      return false;
    }
    piece = std::string_view(chunk.data(), *got);
    last = *got < kChunkSize;
  }
}

std::optional<std::size_t> InputStream::fill(std::string& chunk) {
  std::size_t used = 0;
  while (used < chunk.size()) {
    const ssize_t got = ::read(fd_, chunk.data() + used, chunk.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  return used;
}

}  // namespace qm
