// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_text.h"

namespace qm {

QByteArray exactUtf8(QStringView text) {
  const auto isLone = [&](qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
  };
  // Texts without a lone surrogate, nearly all of them, take Qt's fast
  // conversion; the search only looks at surrogates.
  qsizetype firstLone = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isSurrogate() && isLone(i)) {
      firstLone = i;
      break;
    }
  }
  if (firstLone < 0) return text.toUtf8();

  QByteArray out = text.first(firstLone).toUtf8();
  out.reserve(out.size() + (text.size() - firstLone) * 3);
  for (qsizetype i = firstLone; i < text.size(); ++i) {
    if (text[i].isSurrogate() && isLone(i)) {
      const char16_t unit = text[i].unicode();
      out.append(char(0xE0 | (unit >> 12)));
      out.append(char(0x80 | ((unit >> 6) & 0x3F)));
      out.append(char(0x80 | (unit & 0x3F)));
      continue;
    }
    // Up to the next lone surrogate in one conversion.
    qsizetype end = i + 1;
    while (end < text.size() && !(text[end].isSurrogate() && isLone(end))) ++end;
    out.append(text.sliced(i, end - i).toUtf8());
    i = end - 1;
  }
  return out;
}

}  // namespace qm
