// SPDX-License-Identifier: GPL-3.0-or-later
// create_files: the floor of writing a run's output, the same number of
// files with the same names and sizes created in a fresh folder.
//
//   create_files --list FOLDER > MANIFEST   one "SIZE<TAB>NAME" line per file
//   create_files MANIFEST FOLDER            creates those files in FOLDER
//
// The listing is a separate step so that a timed run does nothing but
// create files.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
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

int create(const std::filesystem::path& manifest, const std::filesystem::path& folder) {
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
  // The same calls the converter's writer makes for a new file.
  for (const auto& [size, path] : files) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      std::perror(path.c_str());
      return 1;
    }
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd, contents.data() + done, size - done);
      if (n <= 0) {
        std::perror(path.c_str());
        return 1;
      }
      done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
      std::perror(path.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string(argv[1]) == "--list") return list(argv[2]);
  if (argc == 3) return create(argv[1], argv[2]);
  std::cerr << "usage: create_files --list FOLDER | create_files MANIFEST FOLDER\n";
  return 2;
}
