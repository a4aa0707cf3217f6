// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "output/paths.h"

namespace qm {
namespace {

// Builds the paths where settings may lie from the values it is given, without looking at the
// disk, and separately reads one such file whole, up to a size limit. The path functions clean a
// folder's path first and treat "/" apart, so that appending to the root gives no double slash.
// configHome() underlies both the user's and the window's paths; its empty result drops the user's
// entry from the list and leaves the window's path empty.
constexpr std::string_view kSettingsPath = "/quillmorph/settings.json";

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace

std::string configHome(std::string_view home, std::string_view xdgConfigHome) {
  if (isAbsolute(xdgConfigHome)) return cleanPath(xdgConfigHome);
  if (home.empty()) return {};
  const std::string folder = cleanPath(home);
  return folder == "/" ? "/.config" : folder + "/.config";
}

std::vector<std::string> userSettingsFiles(std::string_view home, std::string_view xdgConfigHome,
                                           std::string_view xdgConfigDirs) {
  std::vector<std::string> files;
  if (const std::string config = configHome(home, xdgConfigHome); !config.empty())
    files.push_back(config + std::string(kSettingsPath));
  if (xdgConfigDirs.empty()) xdgConfigDirs = "/etc/xdg";
  // "/a:b:/c" adds the files under /a and /c and passes over b, which is relative; an empty part,
  // as in "/a::/c", fails the same test.
  while (true) {
    const std::size_t colon = xdgConfigDirs.find(':');
    const std::string_view folder = xdgConfigDirs.substr(0, colon);
    if (isAbsolute(folder)) {
      const std::string clean = cleanPath(folder);
      files.push_back((clean == "/" ? "" : clean) + std::string(kSettingsPath));
    }
    if (colon == std::string_view::npos) break;
    xdgConfigDirs.remove_prefix(colon + 1);
  }
  return files;
}

std::vector<std::string> projectSettingsFiles(std::string_view folder) {
  std::vector<std::string> files;
  std::string at = cleanPath(folder);
  for (;;) {
    files.push_back((at == "/" ? "" : at) + "/" + std::string(kProjectSettingsName));
    // From /a/b the list is the file in /a/b, in /a and in /, then it ends. A relative folder
    // gives its own file alone, as the climb needs a root to end at.
    if (at == "/" || !isAbsolute(at)) break;
    const std::size_t slash = at.rfind('/');
    // For "/a" the last slash is at 0 and cutting there would leave an empty path, so the root is
    // named outright.
    at = slash == 0 ? "/" : at.substr(0, slash);
  }
  return files;
}

std::string windowSettingsFile(std::string_view home, std::string_view xdgConfigHome) {
  const std::string config = configHome(home, xdgConfigHome);
  return config.empty() ? std::string() : config + "/quillmorph/window.json";
}

SettingsFileRead readSettingsFile(const std::string& path) {
  SettingsFileRead read;
  // Text read before the failure stays in the result, so a caller has to look at `result` before
  // using `text`.
  const auto failed = [&](const std::string& why) {
    read.result = SettingsFileRead::Result::Failed;
    read.error = "cannot read " + path + ": " + why;
    return read;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Not there, or a file where a folder of its path should be: no file.
    if (errno == ENOENT || errno == ENOTDIR) return read;
    return failed(std::strerror(errno));
  }
  struct stat status {};
  std::string why;
  // Opening a folder for reading succeeds, so it has to be told apart here, before the first read.
  if (fstat(fd, &status) != 0)
    why = std::strerror(errno);
  else if (S_ISDIR(status.st_mode))
    why = "it is a folder";
  else if (static_cast<std::uint64_t>(status.st_size) > kSettingsFileLimit)
    why = kSettingsTooLarge;
  if (!why.empty()) {
    ::close(fd);
    return failed(why);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Taken before the close, which may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      return failed(why);
    }
    if (got == 0) break;
    read.text.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read, or one whose size says nothing
    // (a device), is cut off where settings would end.
    if (read.text.size() > kSettingsFileLimit) {
      ::close(fd);
      return failed(std::string(kSettingsTooLarge));
    }
  }
  ::close(fd);
  read.result = SettingsFileRead::Result::Read;
  return read;
}

}  // namespace qm
