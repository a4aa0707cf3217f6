// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/settings_layers.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "output/settings_files.h"

namespace qm {
namespace {

// Reads the user's settings and then the project's, and lays the second over the first. Each layer
// comes from a list of candidate files, of which the first that exists decides alone; files within
// a layer are not merged. An unusable user file ends the work before the project's files are
// looked for.
std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The first of `files` that is there, read: its choices, nothing when none
// is there, or why the first there cannot be used.
std::variant<SavedChoices, std::string> firstOf(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const SettingsFileRead read = readSettingsFile(file);
    if (read.result == SettingsFileRead::Result::Missing) continue;
    // Only a missing file lets the search go on: one that is there but fails is reported, not
    // passed over for the next.
    if (read.result == SettingsFileRead::Result::Failed) return read.error;
    ChoicesRead choices = readSavedChoices(read.text);
    if (const auto* problem = std::get_if<ChoicesProblem>(&choices))
      return fileProblemText(file, *problem, TextLanguage::English);
    return std::get<SavedChoices>(std::move(choices));
  }
  return SavedChoices{};
}

}  // namespace

std::variant<SavedChoices, std::string> readSettingsLayers(const std::string& outputFolder) {
  auto user = firstOf(userSettingsFiles(variable("HOME"), variable("XDG_CONFIG_HOME"), variable("XDG_CONFIG_DIRS")));
  if (const auto* error = std::get_if<std::string>(&user)) return *error;
  auto project = firstOf(projectSettingsFiles(outputFolder));
  if (const auto* error = std::get_if<std::string>(&project)) return *error;
  // The second argument wins, as where main lays the flags over this result.
  return over(std::get<SavedChoices>(std::move(user)), std::get<SavedChoices>(project));
}

}  // namespace qm
