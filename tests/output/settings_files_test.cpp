// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/settings_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using Files = std::vector<std::string>;
using ::testing::StartsWith;

// Checks which settings files are looked for, in what order, and how one of them is read. The
// lookups take the home folder and the XDG values as arguments, so the path tables need neither
// environment variables nor real files. The reading test is the one that touches the disk, in a
// temporary folder it fills first. Lists are compared element by element, so their order counts.
TEST(SettingsFiles, TheUsersAreFoundByTheXdgRules) {
  const struct {
    const char* what;
    const char* home;
    const char* configHome;
    const char* configDirs;
    Files files;
  } rows[] = {
      {"the defaults", "/home/ann", "", "", {"/home/ann/.config/quillmorph/settings.json", "/etc/xdg/quillmorph/settings.json"}},
      {"XDG_CONFIG_HOME", "/home/ann", "/cfg/", "",
       {"/cfg/quillmorph/settings.json", "/etc/xdg/quillmorph/settings.json"}},
      {"a relative XDG_CONFIG_HOME is ignored", "/home/ann", "cfg", "",
       {"/home/ann/.config/quillmorph/settings.json", "/etc/xdg/quillmorph/settings.json"}},
      {"XDG_CONFIG_DIRS in order, relative ones and empty ones left out", "/home/ann", "", "/a:rel::/b/c/:/",
       {"/home/ann/.config/quillmorph/settings.json", "/a/quillmorph/settings.json", "/b/c/quillmorph/settings.json",
        "/quillmorph/settings.json"}},
      {"no home", "", "", "", {"/etc/xdg/quillmorph/settings.json"}},
      {"no home, but XDG_CONFIG_HOME", "", "/cfg", "/d", {"/cfg/quillmorph/settings.json", "/d/quillmorph/settings.json"}},
      {"the root as home", "/", "", "/d", {"/.config/quillmorph/settings.json", "/d/quillmorph/settings.json"}},
  };
  // In the fourth row `/a:rel::/b/c/:/` gives `/a`, `/b/c` and `/`: `rel` and the empty piece are
  // dropped, a trailing slash is not doubled, and `/etc/xdg` is not added once a usable folder is
  // named.
  for (const auto& row : rows)
    EXPECT_EQ(userSettingsFiles(row.home, row.configHome, row.configDirs), row.files) << row.what;
  EXPECT_EQ(windowSettingsFile("/home/ann", ""), "/home/ann/.config/quillmorph/window.json");
  EXPECT_EQ(windowSettingsFile("/home/ann", "/cfg"), "/cfg/quillmorph/window.json");
  EXPECT_EQ(windowSettingsFile("", ""), "");
}

TEST(SettingsFiles, TheProjectsAreTheOutputFolderAndItsParents) {
  EXPECT_EQ(projectSettingsFiles("/home/ann/app/Models"),
            (Files{"/home/ann/app/Models/.quillmorph.json", "/home/ann/app/.quillmorph.json", "/home/ann/.quillmorph.json",
                   "/home/.quillmorph.json", "/.quillmorph.json"}));
  // The path is tidied before the walk up: `.` goes, `b/..` cancels out and the trailing slashes
  // are dropped, leaving `/a/c`, `/a` and `/`.
  EXPECT_EQ(projectSettingsFiles("/a/./b/../c//"), (Files{"/a/c/.quillmorph.json", "/a/.quillmorph.json", "/.quillmorph.json"}));
  EXPECT_EQ(projectSettingsFiles("/"), (Files{"/.quillmorph.json"}));
}

TEST(SettingsFiles, ReadsWhatIsThereAndSaysWhyNot) {
  testing::TempFolder folder;
  ASSERT_TRUE(folder.isValid());
  testing::writeFile(folder.filePath("settings.json"), "{\"let\": true}\n");
  // One byte over the limit is the smallest size refused; the next file has exactly the limit and
  // must still be read.
  testing::writeFile(folder.filePath("large.json"), std::string(kSettingsFileLimit + 1, ' '));
  testing::writeFile(folder.filePath("just.json"), std::string(kSettingsFileLimit, ' '));

  const SettingsFileRead read = readSettingsFile(folder.filePath("settings.json"));
  EXPECT_EQ(read.result, SettingsFileRead::Result::Read);
  EXPECT_EQ(read.text, "{\"let\": true}\n");
  // A failed read leaves the text empty, so the size alone shows that this one succeeded.
  EXPECT_EQ(readSettingsFile(folder.filePath("just.json")).text.size(), kSettingsFileLimit);

  EXPECT_EQ(readSettingsFile(folder.filePath("none.json")).result, SettingsFileRead::Result::Missing);
  // A file where a folder of the path should be: nothing there either.
  EXPECT_EQ(readSettingsFile(folder.filePath("settings.json/x.json")).result, SettingsFileRead::Result::Missing);

  const struct {
    std::string path;
    std::string error;
  } failing[] = {
      {folder.path(), "cannot read " + folder.path() + ": it is a folder"},
      {folder.filePath("large.json"),
       "cannot read " + folder.filePath("large.json") + ": it is larger than 1 MiB, too large for settings"},
      {"/proc/self/mem", "cannot read /proc/self/mem: "},
  };
  for (const auto& row : failing) {
    const SettingsFileRead failed = readSettingsFile(row.path);
    EXPECT_EQ(failed.result, SettingsFileRead::Result::Failed) << row.path;
    // `/proc/self/mem` can be opened but not read from its start. Its row stops where the system's
    // own reason would begin, so only the start of each message is compared.
    EXPECT_THAT(failed.error, StartsWith(row.error));
    EXPECT_EQ(failed.text, "") << row.path;
  }
}

}  // namespace
}  // namespace qm
