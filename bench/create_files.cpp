// SPDX-License-Identifier: GPL-3.0-or-later
// create_files: the floor of writing a run's output, the same number of
// files with the same names and sizes created in a fresh folder.
//
//   create_files --list FOLDER > MANIFEST   one "SIZE<TAB>NAME" line per file
//   create_files MANIFEST FOLDER            creates those files in FOLDER
//   create_files --threads N MANIFEST FOLDER  the same, on N threads at once,
//                                           as the converter's writers do
//
// The listing is a separate step so that a timed run does nothing but
// create files.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

int list(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    std::cout << entry.file_size() << '\t' << entry.path().filename().string() << '\n';
  }
  if (error) {
    std::cerr << "create_files: " << folder << ": " << error.message() << '\n';
    return 1;
  }
  return 0;
}

// Creates one file of `size` bytes taken from `contents`; false on failure,
// which it reports.
bool createOne(const std::string& path, std::size_t size, const std::string& contents) {
  // The same calls the converter's writer makes for a new file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::perror(path.c_str());
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, contents.data() + done, size - done);
    if (n <= 0) {
      std::perror(path.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    std::perror(path.c_str());
    return false;
  }
  return true;
}

int create(const std::filesystem::path& manifest, const std::filesystem::path& folder, unsigned threads) {
  std::vector<std::pair<std::size_t, std::string>> files;
  std::ifstream in(manifest);
  std::string line;
  std::size_t largest = 0;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::size_t size = std::stoull(line.substr(0, tab));
    files.emplace_back(size, (folder / line.substr(tab + 1)).string());
    if (size > largest) largest = size;
  }
  if (files.empty()) {
    std::cerr << "create_files: no files listed in " << manifest << '\n';
    return 1;
  }
  std::filesystem::create_directories(folder);
  const std::string contents(largest, 'x');
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (std::size_t i; !failed && (i = next++) < files.size();)
      if (!createOne(files[i].second, files[i].first, contents)) failed = true;
  };
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
  }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string(argv[1]) == "--list") return list(argv[2]);
  if (argc == 3) return create(argv[1], argv[2], 1);
  if (argc == 5 && std::string(argv[1]) == "--threads" && std::atoi(argv[2]) > 0)
    return create(argv[3], argv[4], static_cast<unsigned>(std::atoi(argv[2])));
  std::cerr << "usage: create_files --list FOLDER | create_files [--threads N] MANIFEST FOLDER\n";
  return 2;
}
