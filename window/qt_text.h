// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace qm {

// The core speaks UTF-8; the window's elements speak QString.
inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string toUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Every character of `text` in UTF-8. A lone surrogate has no UTF-8 form;
// it becomes the three bytes its code unit would take (ED A0..BF xx), which
// no strict UTF-8 reader accepts, so the run refuses the text at that very
// place instead of reading a text the user never gave.
QByteArray exactUtf8(QStringView text);

}  // namespace qm
