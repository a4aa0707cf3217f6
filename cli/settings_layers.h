// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's settings files, read before the run: the user's and
// the project's, of which the project's choices win; the flags win over
// both (see run/saved_choices.h for the layers).
#pragma once

#include <string>
#include <variant>

#include "run/saved_choices.h"

namespace qm {

// The choices of the first user settings file found by this process's
// XDG variables, under those of the nearest project file for a run into
// `outputFolder` (absolute); or the line that names the file that cannot
// be used and why, in English.
std::variant<SavedChoices, std::string> readSettingsLayers(const std::string& outputFolder);

}  // namespace qm
