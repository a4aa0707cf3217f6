// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "output/console.h"
#include "output/file_sink.h"
#include "output/file_system.h"

namespace qm {

// The output folder: where it is, emptying and recreating it, and writing
// each generated text into it.
class OutputFolder {
 public:
  // The folder is __ModelResult in the user's Downloads folder, looked up
  // on the first read of fileDir() and then kept. Progress lines of
  // prepareFileDir() go to `progress`.
  OutputFolder(FileSystem& fileSystem, std::ostream& progress);
  // A fixed folder instead of the Downloads one (the command line's --out,
  // the window's export); a relative path is taken from the current folder.
  OutputFolder(FileSystem& fileSystem, std::ostream& progress, std::string_view fixedDir);

  // Absolute path of the output folder, without a trailing slash.
  const std::string& fileDir();

  // Deletes whatever is at fileDir() and creates the folder anew, empty.
  // Returns the message to show when that fails.
  std::optional<std::string_view> prepareFileDir();

  // Creates fileDir() and its parents when missing, never deleting anything.
  std::optional<std::string_view> ensureFileDir();

  // Writes `text` as the new file `name` (both UTF-8) in the folder and
  // reports it as one console line; a name that already exists is skipped
  // silently. A run saves tens of thousands of files, so the folder's path
  // and URL are worked out once, and each name is only copied and
  // percent-encoded.
  SaveResult saveFile(std::string_view name, std::string_view text, Console& console);

  // saveFile in two steps, for a writer that creates the file elsewhere
  // (on another thread): prepareSave works out the file's path and console
  // line; once the file is created (or not, when `path` is empty: the name
  // is refused), finishSave reports it as saveFile would.
  struct PreparedSave {
    std::string path;  // empty: the name is refused
    std::string line;  // the console line, without the failure mark
  };
  PreparedSave prepareSave(std::string_view name);
  SaveResult finishSave(PreparedSave& prepared, FileSystem::CreateResult created, Console& console);

  // "file://" and the percent-encoded absolute path of the folder, with a
  // trailing "/".
  const std::string& folderUrl();

  FileSystem& fileSystem() { return fileSystem_; }

 private:
  FileSystem& fileSystem_;
  std::ostream& progress_;
  std::optional<std::string> fileDir_;
  std::optional<std::string> folderUrl_;
};

}  // namespace qm
