// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Where Quillmorph's settings files are, by the XDG Base Directory rules.
// The variables' values are given (empty when unset), so that the rules can
// be tried on any environment.

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path (the rules ignore a relative one), else .config in the home folder;
// empty when neither is set.
std::string configHome(std::string_view home, std::string_view xdgConfigHome);

// The user's settings files, of which the command line reads the first
// that exists: quillmorph/settings.json in the configuration folder, then
// in each absolute folder of $XDG_CONFIG_DIRS (":"-separated, /etc/xdg when
// unset or empty), where an administrator may set choices for every user.
std::vector<std::string> userSettingsFiles(std::string_view home, std::string_view xdgConfigHome,
                                           std::string_view xdgConfigDirs);

// The project's settings files for a run into `folder` (absolute): the name
// .quillmorph.json in the folder and in each of its parents up to the
// root, nearest first; the command line reads the first that exists.
std::vector<std::string> projectSettingsFiles(std::string_view folder);
inline constexpr std::string_view kProjectSettingsName = ".quillmorph.json";

// Where the window keeps its choices while the user asks it to remember
// them: quillmorph/window.json in the configuration folder, apart from the
// command line's file, which is the user's own to write. Empty without a
// configuration folder.
std::string windowSettingsFile(std::string_view home, std::string_view xdgConfigHome);

// A settings file's bytes. A file that is not there (nor a folder on its
// way) is Missing; one that cannot be read, a folder in its place, or a
// file too large to be settings Failed, with why.
struct SettingsFileRead {
  enum class Result { Read, Missing, Failed };
  Result result = Result::Missing;
  std::string text;
  std::string error;  // Failed: "cannot read FILE: Permission denied"
};
// Far more than any settings file; a larger one is no settings file.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{1} << 20;
// Why a larger file is refused (inline: the page links none of the file
// reading below): the command line's words after the file's
// name, and the window's and the page's sentence naming it (`file` may be
// empty where the file has no name).
inline constexpr std::string_view kSettingsTooLarge = "it is larger than 1 MiB, too large for settings";
inline std::string settingsTooLargeText(std::string_view file) {
  return (file.empty() ? std::string("选项文件") : "选项文件“" + std::string(file) + "”") + "超过 1 MiB，不是选项文件";
}
SettingsFileRead readSettingsFile(const std::string& path);

}  // namespace qm
