// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/session_settings.h"

#include <QDir>
#include <QSettings>

namespace qm {

SessionSettings::SessionSettings() : folder_(QDir::tempPath() + QStringLiteral("/quillmorph-session-XXXXXX")) {
  // Without a temporary folder, Qt keeps its usual place.
  if (!folder_.isValid()) return;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
}

}  // namespace qm
