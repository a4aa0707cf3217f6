// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "output/console.h"
#include "output/file_system.h"

namespace qm {

// The output folder: where it is, emptying and recreating it, and writing
// each generated text into it.
class FileUtil {
 public:
  // The folder is __ModelResult in the user's Downloads folder, looked up
  // on the first read of fileDir() and then kept. Progress lines of
  // prepareFileDir() go to `progress`.
  FileUtil(FileSystem& manager, std::ostream& progress);
  // A fixed folder instead of the Downloads one (the command line's --out).
  FileUtil(FileSystem& manager, std::ostream& progress, QString fixedDir);

  // Absolute path of the output folder, without a trailing slash.
  const QString& fileDir();

  // Deletes whatever is at fileDir() and creates the folder anew, empty.
  // Returns the message to show when that fails.
  std::optional<QString> prepareFileDir();

  // Creates fileDir() and its parents when missing, never deleting anything.
  std::optional<QString> ensureFileDir();

  enum class SaveResult { Written, Skipped, Failed };
  // Writes `text` (UTF-8) as the new file `name` in the folder and reports
  // it as one console line; a name that already exists is skipped silently.
  SaveResult saveFile(const QString& name, std::string_view text, Console& console);
  // The same for a name in UTF-8, as the generators make them. A run saves
  // tens of thousands of files, so this form stays in bytes: the folder's
  // path and URL are encoded once, and each name is only copied and
  // percent-encoded, never turned into a QString and back.
  SaveResult saveFileUtf8(std::string_view name, std::string_view text, Console& console);

  // saveFileUtf8 in two steps, for a writer that creates the file elsewhere
  // (on another thread): prepareSave works out the file's path and console
  // line; once the file is created (or not, when `path` is empty: the name
  // is unusable), finishSave reports it as saveFileUtf8 would.
  struct PreparedSave {
    std::string path;  // in the system's encoding; empty: the name is refused
    std::string line;  // the console line, without the failure mark
  };
  PreparedSave prepareSave(std::string_view name);
  SaveResult finishSave(PreparedSave& prepared, FileSystem::CreateResult created, Console& console);

  // "file://" and the percent-encoded absolute path of `name` in the folder.
  QString fileUrl(const QString& name);

  FileSystem& manager() { return manager_; }

 private:
  FileSystem& manager_;
  std::ostream& progress_;
  std::optional<QString> fileDir_;
  // Encoded once per run from fileDir(), which never changes once read.
  struct FolderBytes {
    std::string url;   // "file://" and the percent-encoded folder path, with its "/"
    std::string path;  // the folder in the system's encoding, with its "/"
  };
  const FolderBytes& folderBytes();
  std::optional<FolderBytes> folderBytes_;
};

}  // namespace qm
