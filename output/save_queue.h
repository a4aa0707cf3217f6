// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "output/console.h"
#include "output/output_folder.h"

namespace qm {

// Saves a run's files while the caller makes the next texts. On a disk that
// takes concurrent creates (the real one) a few threads create the files,
// which the kernel serves side by side; every console line and result still
// comes on the caller's thread, in the order the files were given, exactly
// as saving them one by one reports them. On any other disk each file is
// saved at once, in order.
class SaveQueue {
 public:
  // `files` is how many files the run will save, at most: a run of a few
  // saves them one by one, as starting threads would cost more than it saves.
  SaveQueue(OutputFolder& folder, Console& console, SaveReport report, std::size_t files);
  // Waits for the files still queued and reports them: none is ever lost.
  ~SaveQueue();
  SaveQueue(const SaveQueue&) = delete;
  SaveQueue& operator=(const SaveQueue&) = delete;

  // Saves `text` as the new file `name` (UTF-8) in the folder. The run's
  // names are distinct, so no two queued files race for one path.
  void save(std::string_view name, std::string text);
  // Returns once every file given so far is saved and reported.
  void finish();

 private:
  struct Job {
    std::string name;
    std::string text;
    OutputFolder::PreparedSave prepared;
    std::optional<FileSystem::CreateResult> created;  // set once the file is made or refused
  };

  void work();
  // Starts the workers with the first file; false when not one would start.
  bool startWorkers();
  // Reports the finished jobs at the front; with `all`, waits for the rest.
  void reportDone(std::unique_lock<std::mutex>& lock, bool all);

  OutputFolder& folder_;
  Console& console_;
  SaveReport report_;
  bool concurrent_;  // cleared when no worker thread can be started

  std::mutex mutex_;
  std::condition_variable jobQueued_;   // workers wait for a job or the end
  std::condition_variable jobCreated_;  // the caller waits for the front job
  std::deque<Job> jobs_;                // given, not yet reported; oldest first
  std::size_t taken_ = 0;               // jobs_ taken by workers, from the front
  std::size_t queuedBytes_ = 0;         // of the texts in jobs_
  bool stopping_ = false;
  std::vector<std::thread> workers_;    // started with the first file
};

}  // namespace qm
