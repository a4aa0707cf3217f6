// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include <string>
#include <string_view>

namespace qm {

// The few file operations the output folder needs, behind one interface so
// that tests can put faults where a real disk rarely does. Paths are in the
// system's encoding, which is UTF-8 wherever Quillmorph runs.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Anything at `path`: file, folder or link (a dangling link too).
  virtual bool exists(const std::string& path) = 0;
  // Removes what is at `path`, a folder with all it holds; never follows a
  // symbolic link, so a link is removed itself and its target survives.
  virtual bool remove(const std::string& path) = 0;
  // Creates the folder and any missing parents.
  virtual bool makeFolder(const std::string& path) = 0;

  enum class CreateResult { Created, Exists, Failed };
  // Creates a new file holding exactly `contents`; never replaces anything
  // already there (Exists). A file is written whole or not at all: after a
  // failure no partial file is left.
  virtual CreateResult createFile(const std::string& path, std::string_view contents) = 0;
  // Whether createFile may run on several threads at once, for different
  // paths. Off by default, so that a disk that records or injects faults in
  // order sees every file in the order of the run.
  virtual bool createsConcurrently() const { return false; }
};

// The real disk, through POSIX calls. While one lives, a write beyond the
// process's file-size limit fails instead of ending the process.
class LocalFileSystem final : public FileSystem {
 public:
  LocalFileSystem();
  ~LocalFileSystem() override;
  LocalFileSystem(const LocalFileSystem&) = delete;
  LocalFileSystem& operator=(const LocalFileSystem&) = delete;

  bool exists(const std::string& path) override;
  bool remove(const std::string& path) override;
  bool makeFolder(const std::string& path) override;
  CreateResult createFile(const std::string& path, std::string_view contents) override;
  bool createsConcurrently() const override { return true; }

 private:
  struct sigaction previousFileSizeSignal_ {};
  bool restoreFileSizeSignal_ = false;
};

}  // namespace qm
