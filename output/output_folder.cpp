// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/output_folder.h"

#include "output/downloads_folder.h"
#include "output/file_url.h"
#include "output/messages.h"
#include "output/paths.h"

namespace qm {

// Works out the output folder's path and URL once, prepares the folder, and turns the outcome of
// each create into a console line and a result. prepareFileDir() and ensureFileDir() both return
// nullopt on success and the same message on failure, but only the first removes what is there and
// writes progress. saveFile() runs prepareSave(), the create and finishSave() in turn; a caller
// that creates the file itself puts its own create between the two halves.
OutputFolder::OutputFolder(FileSystem& fileSystem, std::ostream& progress) : fileSystem_(fileSystem), progress_(progress) {}

OutputFolder::OutputFolder(FileSystem& fileSystem, std::ostream& progress, std::string_view fixedDir)
    : fileSystem_(fileSystem), progress_(progress), fileDir_(absoluteCleanPath(fixedDir)) {}

const std::string& OutputFolder::fileDir() {
  // Already set when a fixed folder was given, so the Downloads folder is then not looked up.
  if (!fileDir_) fileDir_ = absoluteCleanPath(userDownloadsFolder() + "/__ModelResult");
  return *fileDir_;
}

std::optional<std::string_view> OutputFolder::prepareFileDir() {
  const std::string& dir = fileDir();
  if (fileSystem_.exists(dir)) {
    if (!fileSystem_.remove(dir)) {
      progress_ << messages::kRemoveFailed << '\n' << std::flush;
      return messages::kNoPermission;
    }
    progress_ << messages::kRemoved << '\n' << std::flush;
  }
  if (!fileSystem_.makeFolder(dir)) {
    progress_ << messages::kCreateFailed << '\n' << std::flush;
    return messages::kNoPermission;
  }
  progress_ << messages::kCreated << '\n' << std::flush;
  return std::nullopt;
}

std::optional<std::string_view> OutputFolder::ensureFileDir() {
  if (!fileSystem_.makeFolder(fileDir())) return messages::kNoPermission;
  return std::nullopt;
}

SaveResult OutputFolder::saveFile(std::string_view name, std::string_view text, Console& console) {
  PreparedSave prepared = prepareSave(name);
  const FileSystem::CreateResult created =
      prepared.path.empty() ? FileSystem::CreateResult::Failed : fileSystem_.createFile(prepared.path, text);
  return finishSave(prepared, created, console);
}

OutputFolder::PreparedSave OutputFolder::prepareSave(std::string_view name) {
  PreparedSave prepared;
  // Built before the name is checked, since a refused name still needs its line when finishSave()
  // reports the failure.
  prepared.line = exportLine(folderUrl(), name, true);
  if (!isPlainName(name)) return prepared;
  const std::string& folder = fileDir();
  prepared.path.reserve(folder.size() + 1 + name.size());
  prepared.path += folder;
  // The root already ends in a slash: "/" and "a.h" give "/a.h", not "//a.h".
  if (folder != "/") prepared.path += '/';
  prepared.path += name;
  return prepared;
}

SaveResult OutputFolder::finishSave(PreparedSave& prepared, FileSystem::CreateResult created, Console& console) {
  switch (created) {
    case FileSystem::CreateResult::Created:
      console.appendMessage(prepared.line);
      return SaveResult::Written;
    case FileSystem::CreateResult::Exists:
      return SaveResult::Skipped;
    case FileSystem::CreateResult::Failed:
      break;
  }
  // Changes the caller's line in place, so finishing the same PreparedSave twice would repeat the
  // mark.
  prepared.line += messages::kFailed;
  console.appendMessage(prepared.line);
  return SaveResult::Failed;
}

const std::string& OutputFolder::folderUrl() {
  if (!folderUrl_) {
    const std::string& folder = fileDir();
    folderUrl_ = fileUrl(folder == "/" ? folder : folder + "/");
  }
  return *folderUrl_;
}

}  // namespace qm
