// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/downloads_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "output/paths.h"

namespace qm {
namespace {

// The home folder: $HOME, cleaned, or the root when it is unset.
std::string homeFolder(std::string_view home) { return home.empty() ? "/" : cleanPath(home); }

// The value of the last line "XDG_DOWNLOAD_DIR=..." of the file, as read.
std::optional<std::string> downloadLine(const std::string& file, const std::string& home) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=";
  std::optional<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A key is everything between "XDG_" and the last "_DIR=" of the line.
    const std::size_t end = line.rfind("_DIR=");
    if (!line.starts_with("XDG_") || end == std::string::npos || end < 4) continue;
    if (std::string_view(line).substr(0, end + 5) != kKey) continue;
    std::string_view value = std::string_view(line).substr(kKey.size());
    if (value.size() > 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string result = value.starts_with("$HOME") ? home + std::string(value.substr(5)) : std::string(value);
    if (result.size() > 1 && result.back() == '/') result.pop_back();
    found = std::move(result);
  }
  return found;
}

}  // namespace

std::string downloadsFolder(std::string_view home, std::string_view xdgConfigHome) {
  const std::string homePath = homeFolder(home);
  const std::string config = xdgConfigHome.empty() ? homePath + "/.config" : std::string(xdgConfigHome);
  if (auto value = downloadLine(config + "/user-dirs.dirs", homePath)) return *value;
  return homePath + "/Downloads";
}

std::string userDownloadsFolder() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder = downloadsFolder(home ? home : "", config ? config : "");
  return folder.empty() ? homeFolder(home ? home : "") + "/Downloads" : folder;
}

}  // namespace qm
