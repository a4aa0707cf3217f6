// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/file_util.h"

#include <unistd.h>

#include <cerrno>

#include <vector>

#include "output/downloads_folder.h"
#include "output/file_url.h"
#include "output/messages.h"

namespace qm {

// Cleans paths, readies the output folder through the FileSystem and saves files into it. The
// folder's path and URL are worked out on first use and then kept, so later saves through the same
// object land in the same place. A save is prepareSave, the file's creation and finishSave, in
// that order; saveFile does all three, while another caller can create the file itself in between.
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
  // "/a/./b/../c" leaves the parts a and c and gives "/a/c"; "a/.." leaves none and gives "."
  // rather than an empty path.
  return clean.empty() ? "." : clean;
}

std::string absoluteCleanPath(std::string_view path) {
  if (path.starts_with('/')) return cleanPath(path);
  std::vector<char> buffer(4096);
  // ERANGE means the buffer is too small for the working folder's path, so it is doubled and tried
  // again; after any other error the path stays relative.
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return cleanPath(path);
    buffer.resize(buffer.size() * 2);
  }
  std::string whole = buffer.data();
  whole += '/';
  whole += path;
  return cleanPath(whole);
}

FileUtil::FileUtil(FileSystem& manager, std::ostream& progress) : manager_(manager), progress_(progress) {}

FileUtil::FileUtil(FileSystem& manager, std::ostream& progress, std::string_view fixedDir)
    : manager_(manager), progress_(progress), fileDir_(absoluteCleanPath(fixedDir)) {}

const std::string& FileUtil::fileDir() {
  if (!fileDir_) fileDir_ = absoluteCleanPath(userDownloadsFolder() + "/__ModelResult");
  return *fileDir_;
}

// Stops at the first step that fails, so a folder that could not be removed is not taken for an
// empty one.
std::optional<std::string_view> FileUtil::prepareFileDir() {
  const std::string& dir = fileDir();
  if (manager_.exists(dir)) {
    if (!manager_.remove(dir)) {
      progress_ << messages::kRemoveFailed << '\n' << std::flush;
      return messages::kNoPermission;
    }
    progress_ << messages::kRemoved << '\n' << std::flush;
  }
  if (!manager_.makeFolder(dir)) {
    progress_ << messages::kCreateFailed << '\n' << std::flush;
    return messages::kNoPermission;
  }
  progress_ << messages::kCreated << '\n' << std::flush;
  return std::nullopt;
}

std::optional<std::string_view> FileUtil::ensureFileDir() {
  if (!manager_.makeFolder(fileDir())) return messages::kNoPermission;
  return std::nullopt;
}

SaveResult FileUtil::saveFile(std::string_view name, std::string_view text, Console& console) {
  PreparedSave prepared = prepareSave(name);
  // An empty path marks a refused name, which fails without reaching the disk.
  const FileSystem::CreateResult created =
      prepared.path.empty() ? FileSystem::CreateResult::Failed : manager_.createFile(prepared.path, text);
  return finishSave(prepared, created, console);
}

FileUtil::PreparedSave FileUtil::prepareSave(std::string_view name) {
  PreparedSave prepared;
  // Built before the name is checked, so that a refused name still has a line for finishSave to
  // report as failed.
  prepared.line = exportLine(folderUrl(), name, true);
  if (!isPlainName(name)) return prepared;
  const std::string& folder = fileDir();
  prepared.path.reserve(folder.size() + 1 + name.size());
  prepared.path += folder;
  // The root already ends in a slash; another would give "//name".
  if (folder != "/") prepared.path += '/';
  prepared.path += name;
  return prepared;
}

SaveResult FileUtil::finishSave(PreparedSave& prepared, FileSystem::CreateResult created, Console& console) {
  switch (created) {
    case FileSystem::CreateResult::Created:
      console.appendMessage(prepared.line);
      return SaveResult::Written;
    case FileSystem::CreateResult::Exists:
      return SaveResult::Skipped;
    case FileSystem::CreateResult::Failed:
      break;
  }
  // Changes the prepared line itself, so finishing the same one twice would repeat the mark.
  prepared.line += messages::kFailed;
  console.appendMessage(prepared.line);
  return SaveResult::Failed;
}

const std::string& FileUtil::folderUrl() {
  if (!folderUrl_) {
    const std::string& folder = fileDir();
    // Ends in exactly one slash, for the root too, because exportLine appends the name directly.
    folderUrl_ = fileUrl(folder == "/" ? folder : folder + "/");
  }
  return *folderUrl_;
}

}  // namespace qm
