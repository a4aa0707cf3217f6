// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/save_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "output/console.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using ::testing::ElementsAreArray;
using testing::entries;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// The real disk, saying whether it takes concurrent creates as told, and
// noting the thread and order of every create.
class WatchedDisk final : public FileSystem {
 public:
  explicit WatchedDisk(bool concurrent) : concurrent_(concurrent) {}
  bool exists(const std::string& path) override { return disk_.exists(path); }
  bool remove(const std::string& path) override { return disk_.remove(path); }
  bool makeFolder(const std::string& path) override { return disk_.makeFolder(path); }
  CreateResult createFile(const std::string& path, std::string_view contents) override {
    {
      const std::lock_guard lock(mutex_);
      threads.insert(std::this_thread::get_id());
      paths.push_back(path);
    }
    return disk_.createFile(path, contents);
  }
  bool createsConcurrently() const override { return concurrent_; }

  std::set<std::thread::id> threads;
  std::vector<std::string> paths;

 private:
  const bool concurrent_;
  std::mutex mutex_;
  LocalFileSystem disk_;
};

std::string textOf(int i) { return "// file " + std::to_string(i) + "\n" + std::string(i % 700, 'x'); }

// One folder with a queue in front of it; what the queue reported, in order.
struct Folder {
  explicit Folder(const std::string& folder, bool concurrent)
      : disk(concurrent), folder(disk, progress, folder) {}

  SaveQueue queue(std::size_t files) {
    return SaveQueue(folder, console, [this](std::string_view name, SaveResult result) {
      reports.emplace_back(std::string(name), result);
    }, files);
  }
  // The console lines with the folder's URL taken out, to compare two folders.
  std::vector<std::string> lines() {
    const std::string url = folder.folderUrl();
    std::vector<std::string> out;
    for (std::string line : console.lines) out.push_back(line.replace(line.find(url), url.size(), "<folder>/"));
    return out;
  }

  WatchedDisk disk;
  std::ostringstream progress;
  OutputFolder folder;
  LineConsole console;
  std::vector<std::pair<std::string, SaveResult>> reports;
};

class SaveQueueTest : public ::testing::Test {
 protected:
  // A folder with something already in the way of three of the names.
  std::string preparedFolder(const std::string& name) {
    const std::string folder = temp.path() + "/" + name;
    EXPECT_TRUE(std::filesystem::create_directories(folder + "/Taken7.h"));
    writeFile(folder + "/Kept3.h", "mine");
    return folder;
  }

  // Ordinary names among the cases that do not end in a new file: an
  // existing file and folder (skipped), a name with a slash (refused) and
  // one too long for the disk (failed).
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < 600; ++i) out.push_back("Model" + std::to_string(i) + ".h");
    out[3] = "Kept3.h";
    out[7] = "Taken7.h";
    out[250] = "Up/Out.h";
    out[400] = std::string(300, 'L') + ".h";
    return out;
  }

  TempFolder temp;
};

TEST_F(SaveQueueTest, ConcurrentSavesReportLikeSavingOneByOne) {
  Folder oneByOne(preparedFolder("one"), false);
  Folder concurrent(preparedFolder("many"), true);
  const std::vector<std::string> given = names();
  for (Folder* run : {&oneByOne, &concurrent}) {
    SaveQueue queue = run->queue(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) queue.save(given[i], textOf(static_cast<int>(i)));
    queue.finish();
    ASSERT_EQ(run->reports.size(), given.size());
  }

  // One by one: every create on the caller's thread, in the order given.
  EXPECT_THAT(oneByOne.disk.threads, ElementsAreArray({std::this_thread::get_id()}));
  std::vector<std::string> expectedPaths;
  for (const std::string& name : given)
    if (name.find('/') == std::string::npos)
      expectedPaths.push_back(oneByOne.folder.fileDir() + "/" + name);
  EXPECT_EQ(oneByOne.disk.paths, expectedPaths);
  EXPECT_EQ(oneByOne.reports[3].second, SaveResult::Skipped);
  EXPECT_EQ(oneByOne.reports[7].second, SaveResult::Skipped);
  EXPECT_EQ(oneByOne.reports[250].second, SaveResult::Failed);
  EXPECT_EQ(oneByOne.reports[400].second, SaveResult::Failed);

  // Concurrently: never on the caller's thread, and nothing else differs.
  EXPECT_FALSE(concurrent.disk.threads.contains(std::this_thread::get_id()));
  EXPECT_EQ(concurrent.reports, oneByOne.reports);
  EXPECT_EQ(concurrent.lines(), oneByOne.lines());
  const std::string one = oneByOne.folder.fileDir(), many = concurrent.folder.fileDir();
  EXPECT_EQ(entries(many), entries(one));
  EXPECT_EQ(readFile(many + "/Kept3.h"), "mine");
  for (std::size_t i : {0u, 1u, 299u, 599u}) {
    EXPECT_EQ(readFile(many + "/" + given[i]), textOf(static_cast<int>(i))) << given[i];
  }
}

// A queue that goes before finish() still saves and reports every file, and
// texts larger than all that may wait at once get through whole.
TEST_F(SaveQueueTest, NoFileIsLostWhenTheQueueGoesOrFillsUp) {
  Folder run(temp.path() + "/out", true);
  ASSERT_TRUE(std::filesystem::create_directories(run.folder.fileDir()));
  const std::string large(std::size_t{7} << 20, 'y');
  {
    SaveQueue queue = run.queue(304);
    for (int i = 0; i < 300; ++i) queue.save("Small" + std::to_string(i) + ".swift", textOf(i));
    for (int i = 0; i < 4; ++i) queue.save("Large" + std::to_string(i) + ".swift", large + std::to_string(i));
  }
  ASSERT_EQ(run.reports.size(), 304u);
  EXPECT_EQ(run.reports.back().first, "Large3.swift");
  for (const auto& [name, result] : run.reports) EXPECT_EQ(result, SaveResult::Written) << name;
  EXPECT_EQ(entries(run.folder.fileDir()).size(), 304u);
  EXPECT_EQ(readFile(run.folder.fileDir() + "/Small299.swift"), textOf(299));
  EXPECT_EQ(readFile(run.folder.fileDir() + "/Large2.swift"), large + "2");
}

// A run of a few files starts no threads, even on a disk that would take them.
TEST_F(SaveQueueTest, AFewFilesAreSavedOnTheCallersThread) {
  Folder run(temp.path() + "/few", true);
  ASSERT_TRUE(std::filesystem::create_directories(run.folder.fileDir()));
  SaveQueue queue = run.queue(3);
  for (int i = 0; i < 3; ++i) queue.save("Few" + std::to_string(i) + ".h", textOf(i));
  queue.finish();
  EXPECT_THAT(run.disk.threads, ElementsAreArray({std::this_thread::get_id()}));
  EXPECT_EQ(run.reports.size(), 3u);
}

}  // namespace
}  // namespace qm
