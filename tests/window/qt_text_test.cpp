// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_text.h"

#include <gtest/gtest.h>

#include "run/json_text.h"

namespace qm {
namespace {

// Checks that exactUtf8 encodes a surrogate pair as one four-byte sequence and a lone half as its
// own three bytes, which isUtf8 then refuses.
TEST(ExactUtf8, KeepsEveryCharacterAndTurnsALoneSurrogateIntoBytesNoReaderAccepts) {
  const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(exactUtf8(QString("a") + QChar(0xA0) + QChar(0x2028) + "\r\n" + pair), QByteArray("a\xC2\xA0\xE2\x80\xA8\r\n\xF0\x9F\x98\x80"));
  // The literal is split because \xBD followed directly by b would read as one longer hex escape.
  EXPECT_EQ(exactUtf8(QString("a") + QChar(0xD83D) + "b"), QByteArray("a\xED\xA0\xBD" "b"));
  EXPECT_EQ(exactUtf8(QString(QChar(0xDE00)) + pair + QChar(0xD800)), QByteArray("\xED\xB8\x80\xF0\x9F\x98\x80\xED\xA0\x80"));
  // Two leading halves in a row: neither has its pair.
  const QByteArray twoLeading = exactUtf8(QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00));
  // The first D83D stays alone as ED A0 BD; the second joins DE00 into U+1F600.
  EXPECT_EQ(twoLeading, QByteArray("\xED\xA0\xBD\xF0\x9F\x98\x80"));
  EXPECT_FALSE(isUtf8({twoLeading.constData(), static_cast<std::size_t>(twoLeading.size())}));
}

}  // namespace
}  // namespace qm
