// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON text of the command line, from a file or standard input, handed
// to the reader in fixed-size chunks. While the reader parses one chunk, a
// thread of the stream's own reads the next ones, so that the reading costs
// next to no time of its own.
#pragma once

#include <QString>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace qm {

class JsonReader;

class InputStream {
 public:
  // Bytes handed to the reader at a time: the input is never held whole.
  static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

  InputStream() = default;
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;
  // Stops the reading thread, wherever it waits, and joins it.
  ~InputStream();

  // Opens FILE, or standard input for an empty path or "-", and reads its
  // first chunk; a message saying why it cannot be read otherwise.
  std::optional<QString> open(const QString& path);

  // Feeds everything to its end, or until the reader knows the text fails;
  // false when reading failed on the way (readError says why).
  bool feed(JsonReader& reader);

  const std::optional<QString>& readError() const { return readError_; }

 private:
  // Two chunks, reused: the one the reader parses and the next one, read
  // meanwhile. Reading is the faster of the two, so a deeper ring would
  // only hold more memory, and chunks read longer before their parse come
  // from further out in the caches (measured slower here).
  static constexpr std::size_t kBuffers = 2;

  struct Filled {
    std::size_t size = 0;  // bytes, fewer than kChunkSize only in the last
    int error = 0;         // errno of a read that failed, or 0
  };

  // Waits for chunk n, or reads it when no thread reads ahead.
  Filled take(std::size_t n);
  // The reader is done with chunk n: its buffer may be filled again.
  void release(std::size_t n);
  // The reading thread's loop: fills free buffers until the input ends.
  void readAhead();
  // Ends the reading thread, wherever it waits, and joins it.
  void stop();
  // Fills the buffer in `slot` as far as the input goes, across short
  // reads from pipes, so that the reader gets whole chunks. When
  // `stoppable`, waits in poll() before every read and gives nothing once
  // stop() was asked.
  std::optional<Filled> fill(std::size_t slot, bool stoppable);
  // False once the wake pipe is readable; true when the input is.
  bool waitReadable() const;
  QString readErrorText(int error) const;

  int fd_ = -1;
  bool ownsFd_ = false;
  QString name_;
  // Chunk n lives in chunks_[n % kBuffers]; a buffer belongs to the
  // thread from its release until it is produced again.
  std::array<std::unique_ptr<char[]>, kBuffers> chunks_;

  // Shared with the reading thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t produced_ = 0;  // chunks filled so far
  std::size_t released_ = 0;  // chunks the reader is done with
  std::array<Filled, kBuffers> filled_;
  bool stopping_ = false;

  // Wakes the reading thread out of poll() when the stream stops early.
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::thread thread_;

  std::optional<QString> readError_;
};

}  // namespace qm
