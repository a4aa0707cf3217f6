// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>


namespace qm {

InputStream::~InputStream() {
  if (ownsFd_) ::close(fd_);
}

namespace {

// Why the file at `path` cannot be read, as stat tells and, asked, the
// permission to read it; nothing when it can be, as far as that tells. A
// file such as /proc/self/mem passes and fails only when read.
std::optional<std::string> checkFile(const std::string& path, bool permission, struct stat& status) {
  if (stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return "no such file: " + path;
    return "cannot read " + path + ": " + std::strerror(errno);
  }
  if (S_ISDIR(status.st_mode)) return "is a folder, not a file: " + path;
  if (permission && access(path.c_str(), R_OK) != 0) return "cannot read " + path + ": " + std::strerror(errno);
  return std::nullopt;
}

}  // namespace

bool InputStream::isStandardInput(const std::optional<std::string>& path) {
  return !path || path->empty() || *path == "-";
}

std::optional<std::string> InputStream::check(const std::string& path, Checked& checked) {
  struct stat status {};
  if (auto failure = checkFile(path, true, status)) return failure;
  checked.regularFile = S_ISREG(status.st_mode);
  return std::nullopt;
}

std::optional<std::string> InputStream::open(const std::optional<std::string>& path, const Checked* checked) {
  if (isStandardInput(path)) {
    name_ = "standard input";
    fd_ = STDIN_FILENO;
  } else {
    name_ = *path;
    struct stat status {};
    if (checked)
      regularFile_ = checked->regularFile;
    else if (auto failure = checkFile(*path, false, status))
      return failure;
    fd_ = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return "cannot read " + *path + ": " + std::strerror(errno);
    ownsFd_ = true;
  }
  // A file that cannot be read at all is a usage error before the run
  // touches any folder, so the first chunk is read now.
  const auto got = fill(chunk(0));
  if (!got) return readFailure();
  firstSize_ = *got;
  return std::nullopt;
}

char* InputStream::chunk(std::size_t index) {
  // new char[] leaves the bytes uninitialized, as the reads fill them.
  if (!chunks_[index]) chunks_[index] = std::unique_ptr<char[]>(new char[kChunkSize]);
  return chunks_[index].get();
}

std::string InputStream::readFailure() const { return "cannot read " + name_ + ": " + std::strerror(errno); }

bool InputStream::feed(JsonReader& reader) {
  std::string_view piece(chunks_[0].get(), firstSize_);
  bool last = firstSize_ < kChunkSize;
  for (;;) {
    if (!feed_.feed(reader, piece) || last) return true;
    current_ = (current_ + 1) % chunks_.size();
    char* const next = chunk(current_);
    const auto got = fill(next);
    if (!got) {
      readError_ = readFailure();
      return false;
    }
    piece = std::string_view(next, *got);
    last = *got < kChunkSize;
  }
}

std::optional<std::size_t> InputStream::fill(char* chunk) {
  std::size_t used = 0;
  while (used < kChunkSize) {
    const ssize_t got = ::read(fd_, chunk + used, kChunkSize - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
    if (regularFile_) break;
  }
  return used;
}

}  // namespace qm
