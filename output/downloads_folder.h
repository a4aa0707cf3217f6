// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The user's Downloads folder by the XDG user-dirs rules, read as desktops
// on Linux read them: the last XDG_DOWNLOAD_DIR line of user-dirs.dirs in
// the configuration folder ($XDG_CONFIG_HOME, else $HOME/.config), its
// value unquoted and a leading $HOME replaced by the home folder; without
// such a line, Downloads in the home folder. A line with no value gives an
// empty text. `home` and `xdgConfigHome` are the variables' values (empty
// when unset).
std::string downloadsFolder(std::string_view home, std::string_view xdgConfigHome);

// The same for this process's environment, and Downloads in the home folder
// where the setting gives an empty value.
std::string userDownloadsFolder();

}  // namespace qm
