// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/save_queue.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace qm {
namespace {

// Creates in one folder scale up to about four threads on the machines
// measured and lose beyond, where they mostly wait on the folder's lock.
constexpr unsigned kMostWorkers = 4;

// The texts waiting at one time, so that a run's memory stays flat however
// many files it makes.
constexpr std::size_t kMostQueuedJobs = 256;
constexpr std::size_t kMostQueuedBytes = std::size_t{16} << 20;

// Fewer files than this are saved one by one.
constexpr std::size_t kFewestFilesForWorkers = 32;

unsigned workerCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::min(kMostWorkers, cores > 1 ? cores : 0u);
}

}  // namespace

SaveQueue::SaveQueue(OutputFolder& folder, Console& console, SaveReport report, std::size_t files)
    : folder_(folder),
      console_(console),
      report_(std::move(report)),
      // The file count first: asking for the number of cores reads a file
      // of the system's, which a run of a few files can skip.
      concurrent_(files >= kFewestFilesForWorkers && folder_.fileSystem().createsConcurrently() &&
                  workerCount() > 0) {}

SaveQueue::~SaveQueue() {
  finish();
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobQueued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void SaveQueue::save(std::string_view name, std::string text) {
  if (concurrent_ && workers_.empty()) concurrent_ = startWorkers();
  if (!concurrent_) {
    report_(name, folder_.saveFile(name, text, console_));
    return;
  }
  Job job{std::string(name), std::move(text), folder_.prepareSave(name), std::nullopt};
  // A refused name is reported in its turn, without a worker.
  if (job.prepared.path.empty()) job.created = FileSystem::CreateResult::Failed;
  std::unique_lock lock(mutex_);
  queuedBytes_ += job.text.size();
  jobs_.push_back(std::move(job));
  lock.unlock();
  jobQueued_.notify_one();
  lock.lock();
  reportDone(lock, false);
  while (jobs_.size() > kMostQueuedJobs || queuedBytes_ > kMostQueuedBytes) {
    jobCreated_.wait(lock, [this] { return jobs_.front().created.has_value(); });
    reportDone(lock, false);
  }
}

bool SaveQueue::startWorkers() {
  // A system out of threads still gets every file, one by one.
  try {
    for (unsigned i = workerCount(); i > 0; --i) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
  }
  return !workers_.empty();
}

void SaveQueue::finish() {
  std::unique_lock lock(mutex_);
  reportDone(lock, true);
}

void SaveQueue::reportDone(std::unique_lock<std::mutex>& lock, bool all) {
  while (!jobs_.empty()) {
    if (all) jobCreated_.wait(lock, [this] { return jobs_.front().created.has_value(); });
    if (!jobs_.front().created) return;
    // Taken off the queue first: the report runs unlocked, and the workers
    // never hold a job that is no longer queued.
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Jobs are taken in order: the front one is taken unless none is (a
    // refused name that no worker reached yet).
    if (taken_ > 0) --taken_;
    queuedBytes_ -= job.text.size();
    lock.unlock();
    report_(job.name, folder_.finishSave(job.prepared, *job.created, console_));
    lock.lock();
  }
}

void SaveQueue::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    jobQueued_.wait(lock, [this] { return stopping_ || taken_ < jobs_.size(); });
    if (taken_ == jobs_.size()) return;  // stopping, and nothing left
    // Elements of a deque stay in place while others are added or removed
    // at its ends, and this one is not reported before it is created.
    Job& job = jobs_[taken_++];
    if (job.created) continue;
    lock.unlock();
    const FileSystem::CreateResult created =
        folder_.fileSystem().createFile(job.prepared.path, job.text);
    lock.lock();
    job.created = created;
    if (&job == &jobs_.front()) jobCreated_.notify_one();
  }
}

}  // namespace qm
