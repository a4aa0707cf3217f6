// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace qm {
namespace {

// A NUL would silently cut the path short at the system call and make it
// act on another file, so such a path is refused.
bool usablePath(const std::string& path) { return !path.empty() && path.find('\0') == std::string::npos; }

bool removeAt(int parentFd, const char* name);

// Empties the folder open as `folderFd` (taking the descriptor over). Every
// step works relative to an open descriptor, so a folder swapped for a link
// midway is never entered through that link.
bool removeContents(int folderFd) {
  DIR* folder = fdopendir(folderFd);
  if (!folder) {
    ::close(folderFd);
    return false;
  }
  // Names first, removal after: removing entries while reading a folder
  // leaves the reading position unspecified.
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  bool ok = errno == 0;
  // Best effort: one entry that resists does not stop the others.
  for (const std::string& name : names) ok = removeAt(dirfd(folder), name.c_str()) && ok;
  closedir(folder);
  return ok;
}

// Removes `name` in the folder `parentFd` (AT_FDCWD for a whole path): a
// folder with its contents, anything else, links included, by unlinking the
// entry itself.
bool removeAt(int parentFd, const char* name) {
  struct stat status {};
  if (fstatat(parentFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(status.st_mode)) return unlinkat(parentFd, name, 0) == 0;
  // O_NOFOLLOW: if the folder was replaced by a link since the check, the
  // open fails instead of entering the link's target.
  const int folderFd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) return false;
  const bool emptied = removeContents(folderFd);
  return unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && emptied;
}

bool writeAll(int fd, std::string_view contents) {
  const char* next = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) return false;
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

// A write past the process's file-size limit raises SIGXFSZ, whose default
// action ends the process; while ignored, the write fails with EFBIG instead
// and the failure is reported like any other. It is set once for the disk's
// life rather than around each write, which would cost two system calls a
// file on runs that write tens of thousands.
LocalFileSystem::LocalFileSystem() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  restoreFileSizeSignal_ = sigaction(SIGXFSZ, &ignore, &previousFileSizeSignal_) == 0;
}

LocalFileSystem::~LocalFileSystem() {
  if (restoreFileSizeSignal_) sigaction(SIGXFSZ, &previousFileSizeSignal_, nullptr);
}

bool LocalFileSystem::exists(const std::string& path) {
  struct stat status {};
  return usablePath(path) && lstat(path.c_str(), &status) == 0;
}

bool LocalFileSystem::remove(const std::string& path) {
  return usablePath(path) && removeAt(AT_FDCWD, path.c_str());
}

bool LocalFileSystem::makeFolder(const std::string& path) {
  if (!usablePath(path)) return false;
  // Each missing folder from the top down; one that is there already is
  // fine, anything else in the way is not.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!folder.empty() && mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

FileSystem::CreateResult LocalFileSystem::createFile(const std::string& path, std::string_view contents) {
  if (!usablePath(path)) return CreateResult::Failed;
  // Checking and creating in one step: anything at the path, a dangling
  // link too, makes the open fail with EEXIST, and nothing is replaced.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;

  bool ok = writeAll(fd, contents);
  struct stat created {};
  const bool identified = fstat(fd, &created) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) return CreateResult::Created;

  // Remove the partial file, but only if the path still names the file this
  // call created.
  struct stat current {};
  if (identified && lstat(path.c_str(), &current) == 0 && current.st_dev == created.st_dev &&
      current.st_ino == created.st_ino) {
    ::unlink(path.c_str());
  }
  return CreateResult::Failed;
}

}  // namespace qm
