// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

namespace qm {

// Qt's file dialog keeps its history, its last folder and its view in the
// user's QtProject.conf. The window keeps nothing once it is closed: for as
// long as this lives, Qt's settings go into a folder of the process's own,
// removed with it. Made before anything reads a setting.
class SessionSettings {
 public:
  SessionSettings();
  SessionSettings(const SessionSettings&) = delete;
  SessionSettings& operator=(const SessionSettings&) = delete;

 private:
  QTemporaryDir folder_;
};

}  // namespace qm
