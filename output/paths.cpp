// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace qm {

std::string cleanPath(std::string_view path) {
  const bool absolute = path.starts_with('/');
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    // ".." takes back the folder before it; above the root there is none,
    // and a relative path keeps the ones it cannot take back.
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
      continue;
    }
    if (part == ".." && absolute) continue;
    parts.push_back(part);
  }
  std::string clean = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) clean += '/';
    clean += parts[i];
  }
  return clean.empty() ? "." : clean;
}

std::string absoluteCleanPath(std::string_view path) {
  if (path.starts_with('/')) return cleanPath(path);
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return cleanPath(path);
    buffer.resize(buffer.size() * 2);
  }
  std::string whole = buffer.data();
  whole += '/';
  whole += path;
  return cleanPath(whole);
}

}  // namespace qm
