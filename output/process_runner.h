// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct CommandResult {
  bool started = false;
  std::optional<int> exitStatus;  // absent when it did not exit normally
  std::string output;             // what it wrote to standard output
};

// Starts `program` (looked up on PATH, no shell) with `arguments`, each
// passed unchanged, and collects what it writes to standard output. Standard
// input and error stay this process's own. Returns as soon as the program
// itself has exited, even if a child it left behind (a file browser, say)
// still holds the output open.
CommandResult runCommand(const std::string& program, const std::vector<std::string>& arguments);

// Shows a folder in the system's file browser; false when the opener could
// not be started or reported a failure.
bool showFolder(const std::string& path);

}  // namespace qm
