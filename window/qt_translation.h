// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace qm {

// Qt's own texts (the file dialog's, the standard buttons') in Chinese,
// the window's language, whatever the system's locale: Qt's translations
// as Debian installs them (qt6-translations-l10n). False when they are not
// installed; Qt's texts then stay English.
bool useQtChinese(QCoreApplication& app);

}  // namespace qm
