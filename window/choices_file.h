// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "run/saved_choices.h"

namespace qm {

// The window's settings files, in the format every front end reads (see
// run/saved_choices.h): read and written whole, the messages in Chinese.

// The file's choices, or the message that names it and says why it cannot
// be used (where, for a broken file).
std::variant<SavedChoices, QString> readChoicesFile(const QString& path);

// Writes the choices' text in place of the file, whole or not at all, with
// the folders on its way; the message that names it when it cannot.
std::optional<QString> writeChoicesFile(const QString& path, const SavedChoices& choices);

// Where the window keeps its choices while asked to remember them, by the
// XDG rules of this process's environment; empty without a home.
QString rememberedChoicesFile();

}  // namespace qm
