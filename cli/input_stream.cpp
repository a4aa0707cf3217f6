// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "model/json_reader.h"

namespace qm {

InputStream::~InputStream() {
  stop();
  if (ownsFd_) ::close(fd_);
}

std::optional<QString> InputStream::open(const QString& path) {
  const bool standardInput = path.isEmpty() || path == QStringLiteral("-");
  name_ = standardInput ? QStringLiteral("standard input") : path;
  if (standardInput) {
    fd_ = STDIN_FILENO;
  } else {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("no such file: %1").arg(path);
    if (info.isDir()) return QStringLiteral("is a folder, not a file: %1").arg(path);
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return readErrorText(errno);
    ownsFd_ = true;
  }

  // A file that cannot be read at all is a usage error before the run
  // touches any folder, so the first chunk is read here and now.
  const Filled first = fill(0, false).value();
  if (first.error != 0) return readErrorText(first.error);
  filled_[0] = first;
  produced_ = 1;
  // A text that fits in one chunk needs no thread.
  if (first.size < kChunkSize) return std::nullopt;

  // Reading ahead needs a pipe to wake the thread and the thread itself;
  // without either, feed reads each chunk when it needs it.
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC) != 0) return std::nullopt;
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  try {
    thread_ = std::thread(&InputStream::readAhead, this);
  } catch (const std::system_error&) {
    ::close(wakeRead_);
    ::close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
  }
  return std::nullopt;
}

bool InputStream::feed(JsonReader& reader) {
  for (std::size_t n = 0;; ++n) {
    const Filled chunk = take(n);
    if (chunk.error != 0) {
      readError_ = readErrorText(chunk.error);
      stop();
      return false;
    }
    std::string_view piece(chunks_[n % kBuffers].get(), chunk.size);
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (n == 0 && piece.starts_with("\xEF\xBB\xBF")) piece.remove_prefix(3);
    // Once the text is known to fail, the rest need not be read.
    const bool more = reader.write(piece) && chunk.size == kChunkSize;
    release(n);
    if (!more) {
      stop();
      return true;
    }
  }
}

InputStream::Filled InputStream::take(std::size_t n) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable() && n == produced_) {
    // No thread reads ahead: the chunk is read here, into a buffer the
    // reader is done with.
    lock.unlock();
    const Filled chunk = fill(n % kBuffers, false).value();
    lock.lock();
    filled_[n % kBuffers] = chunk;
    ++produced_;
  }
  changed_.wait(lock, [&] { return n < produced_; });
  return filled_[n % kBuffers];
}

void InputStream::release(std::size_t n) {
  {
    const std::lock_guard lock(mutex_);
    released_ = n + 1;
  }
  changed_.notify_all();
}

void InputStream::readAhead() {
  for (;;) {
    std::size_t n = 0;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || produced_ - released_ < kBuffers; });
      if (stopping_) return;
      n = produced_;
    }
    // Chunk n's buffer is free: the reader released the chunk that used it.
    const std::optional<Filled> chunk = fill(n % kBuffers, true);
    if (!chunk) return;
    const bool last = chunk->error != 0 || chunk->size < kChunkSize;
    {
      const std::lock_guard lock(mutex_);
      filled_[n % kBuffers] = *chunk;
      ++produced_;
    }
    changed_.notify_all();
    if (last) return;
  }
}

void InputStream::stop() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // The thread may wait in poll() on a terminal or a pipe whose writer
  // never closes it: a byte on the wake pipe ends that wait.
  const char byte = 0;
  while (::write(wakeWrite_, &byte, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
  ::close(wakeRead_);
  ::close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
}

std::optional<InputStream::Filled> InputStream::fill(std::size_t slot, bool stoppable) {
  std::unique_ptr<char[]>& chunk = chunks_[slot];
  // Left uninitialized: a short text touches only the pages it fills.
  if (!chunk) chunk = std::make_unique_for_overwrite<char[]>(kChunkSize);
  std::size_t used = 0;
  while (used < kChunkSize) {
    if (stoppable && !waitReadable()) return std::nullopt;
    const ssize_t got = ::read(fd_, chunk.get() + used, kChunkSize - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Filled{used, errno};
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  return Filled{used, 0};
}

bool InputStream::waitReadable() const {
  pollfd fds[] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) >= 0) return fds[1].revents == 0;
    // Any other failure is left to read() to report.
    if (errno != EINTR) return true;
  }
}

QString InputStream::readErrorText(int error) const {
  // The text QFile gives for the same error.
  return QStringLiteral("cannot read %1: %2").arg(name_, qt_error_string(error));
}

}  // namespace qm
