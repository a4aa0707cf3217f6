// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "swift_root_command.h"
#include "tests/generate/run_shell.h"

namespace qm::testing {

// What the compiler said about one module, and, for a program, what it
// printed when it ran. A status of -1 means the step did not happen.
struct SwiftModule {
  int status = -1;
  std::string log;
  int runStatus = -1;
  std::string output;

  // The files of the module (as added) that the compiler reports an error
  // in; "" stands for errors without a file.
  std::set<std::string> filesWithErrors() const {
    std::set<std::string> files;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      const auto at = line.find(": error: ");
      if (at == std::string::npos || line.starts_with(' ')) continue;
      const std::string where = line.substr(0, at);
      // "M/File.swift:12:5", or "<unknown>:0" for the module as a whole
      const auto slash = where.find('/');
      const auto colon = where.find(':', slash == std::string::npos ? 0 : slash);
      if (slash == std::string::npos || colon == std::string::npos) {
        files.insert("");
      } else {
        files.insert(where.substr(slash + 1, colon - slash - 1));
      }
    }
    return files;
  }
};

// Swift source files laid out as modules in a scratch folder, compiled by
// tools/swift_root.sh with every module in one entry into its root. Each
// module is a folder of its own, so that a name declared in one cannot
// change what another means.
class SwiftModules {
 public:
  SwiftModules() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-swift-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~SwiftModules() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  SwiftModules(const SwiftModules&) = delete;
  SwiftModules& operator=(const SwiftModules&) = delete;

  // Module names and file names are ASCII identifiers the test chooses.
  void add(std::string_view module, std::string_view file, std::string_view text) {
    const std::filesystem::path folder = dir_ / std::string(module);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / std::string(file), std::ios::binary).write(text.data(), std::ssize(text));
  }

  // How many files `module` holds so far, for numbering their names.
  std::size_t count(std::string_view module) const {
    const std::filesystem::path folder = dir_ / std::string(module);
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) return 0;
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  }

  // `swiftc -typecheck` of every module; the outcome of the script itself
  // (not 0 when the root is missing).
  Outcome typecheck() { return run("typecheck"); }
  // Every module built as a program and run in its own folder.
  Outcome build() { return run("build"); }

  SwiftModule module(std::string_view module) const {
    SwiftModule m;
    const std::string base = (dir_ / std::string(module)).string();
    m.status = number(base + ".status");
    m.log = text(base + ".log");
    m.runStatus = number(base + ".run");
    m.output = text(base + ".out");
    return m;
  }

  const std::filesystem::path& dir() const { return dir_; }

 private:
  Outcome run(std::string_view mode) {
    return runShell("'" + std::string(kSwiftRootScript) + "' " + std::string(mode) + " '" +
                    std::string(kSwiftRootDir) + "' '" + dir_.string() + "'");
  }
  static std::string text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static int number(const std::string& path) {
    std::ifstream in(path);
    int n = -1;
    in >> n;
    return n;
  }

  std::filesystem::path dir_;
};

// The file every module of HandyJSON classes holds beside them: the library
// imported module-wide, as its users commonly do.
inline constexpr std::string_view kHandyJsonImports = "@_exported import HandyJSON\n";

}  // namespace qm::testing
