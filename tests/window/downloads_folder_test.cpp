// SPDX-License-Identifier: GPL-3.0-or-later
// The command line finds the Downloads folder without Qt; the window used to
// ask Qt. Both must agree on every user-dirs setting.
#include "output/downloads_folder.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Checks downloadsFolder against QStandardPaths over a table of user-dirs.dirs texts and
// environment settings. Each row gets its own temporary folder, has its file written where its
// settings point, and sets HOME and XDG_CONFIG_HOME for the process. Qt reads those variables
// itself while downloadsFolder receives the paths as arguments, so both sides must be fed from the
// same row. The table holds no expected paths: Qt's answer is the reference.
struct Row {
  const char* what;
  std::optional<std::string> file;  // the user-dirs.dirs text; none: no file
  bool configVariable = true;       // XDG_CONFIG_HOME set, else $HOME/.config
  const char* home = nullptr;       // HOME relative to the folder; null: the folder itself
};

TEST(DownloadsFolder, AgreesWithQtOnEveryUserDirsSetting) {
  const Row rows[] = {
      {"no file", std::nullopt},
      {"no file, no variable", std::nullopt, false},
      {"the usual line", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"},
      {"another folder", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/下载\"\n"},
      {"read from $HOME/.config", "XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n", false},
      {"an absolute path", "XDG_DOWNLOAD_DIR=\"/srv/shared downloads\"\n"},
      {"unquoted", "XDG_DOWNLOAD_DIR=$HOME/plain\n"},
      {"a trailing slash", "XDG_DOWNLOAD_DIR=\"$HOME/slash/\"\n"},
      {"the root", "XDG_DOWNLOAD_DIR=\"/\"\n"},
      {"the last line wins", "XDG_DOWNLOAD_DIR=\"$HOME/first\"\nXDG_DOWNLOAD_DIR=\"$HOME/second\"\n"},
      {"comments and other keys", "# XDG_DOWNLOAD_DIR=\"$HOME/no\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"},
      {"no line for downloads", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"},
      {"an empty value", "XDG_DOWNLOAD_DIR=\"\"\n"},
      {"no value at all", "XDG_DOWNLOAD_DIR=\n"},
      {"a lone quote", "XDG_DOWNLOAD_DIR=\"\n"},
      {"CR LF line ends", "XDG_DOWNLOAD_DIR=\"$HOME/crlf\"\r\n"},
      {"no line end", "XDG_DOWNLOAD_DIR=\"$HOME/last\""},
      {"blanks around", " XDG_DOWNLOAD_DIR=\"$HOME/indented\"\n"},
      {"a relative path", "XDG_DOWNLOAD_DIR=\"relative/dl\"\n"},
      {"$HOME inside", "XDG_DOWNLOAD_DIR=\"/x/$HOME\"\n"},
      {"a key that runs on", "XDG_DOWNLOAD_DIR_DIR=\"$HOME/odd\"\n"},
      {"_DIR= in the value", "XDG_DOWNLOAD_DIR=\"$HOME/a_DIR=b\"\n"},
      {"home with a trailing slash", "XDG_DOWNLOAD_DIR=\"$HOME/h\"\n", true, "home//./"},
      {"home unset", "XDG_DOWNLOAD_DIR=\"$HOME/h\"\n", true, ""},
  };
  for (const Row& row : rows) {
    // Adds the row's name to a failure's output, since all rows share one test body.
    SCOPED_TRACE(row.what);
    TempFolder folder;
    ASSERT_TRUE(folder.isValid());
    // A null home means the folder itself, an empty one means HOME is unset, and other text is a
    // path below the folder.
    const std::string home = row.home ? (row.home[0] ? folder.filePath(row.home) : "") : folder.path();
    const std::string config = folder.filePath("config");
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(folder.filePath(".config"));
    std::filesystem::create_directories(folder.filePath("home"));
    // Rows without the variable leave home null, so .config below the folder is also
    // $HOME/.config.
    if (row.file) writeFile((row.configVariable ? config : folder.filePath(".config")) + "/user-dirs.dirs", *row.file);
    // The environment outlives a row, so each variable is either set or removed every time;
    // otherwise a row would inherit the setting of the one before.
    if (home.empty()) unsetenv("HOME");
    else setenv("HOME", home.c_str(), 1);
    if (row.configVariable) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");

    const QByteArray qt = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toUtf8();
    // The second argument is empty exactly when XDG_CONFIG_HOME is unset, which leaves the
    // function to work from home.
    EXPECT_EQ(downloadsFolder(home, row.configVariable ? config : ""), qt.toStdString());
  }
}

}  // namespace
}  // namespace qm
