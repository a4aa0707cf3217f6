// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace qm {

// Starts `program` (looked up on PATH, no shell) with `arguments`, each
// passed unchanged, and returns what it wrote to standard output, decoded
// as UTF-8. Returns as soon as the program itself has exited, even if a
// child it left behind still holds the output open. Empty text when the
// program cannot be started.
QString runCommand(const QString& program, const QStringList& arguments);

// Shows a folder in the system's file browser.
void showFolder(const QString& path);

}  // namespace qm
