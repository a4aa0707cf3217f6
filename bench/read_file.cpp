// SPDX-License-Identifier: GPL-3.0-or-later
// read_file: the floor of any converter, reading the whole input into
// memory and nothing else.
//
//   read_file FILE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_file FILE\n");
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  // One buffer of the file's size, as a converter that parses the whole
  // text needs; every page of it is touched by the reads.
  const auto size = static_cast<std::size_t>(info.st_size);
  std::unique_ptr<char[]> buffer(new char[size + 1]);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, buffer.get() + done, size - done);
    if (n <= 0) {
      std::perror(argv[1]);
      return 1;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // The sum keeps the reads from being optimized away.
  unsigned sum = 0;
  for (std::size_t i = 0; i < size; i += 4096) sum += static_cast<unsigned char>(buffer[i]);
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
