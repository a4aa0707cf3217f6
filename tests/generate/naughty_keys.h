// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace qm::testing {

// Keys that real documents carry and that break names in ways plain
// punctuation does not: characters one compiler takes and the other
// refuses, invisible ones, ones that reorder or join what is shown, marks
// with nothing to sit on, and text a careless generator would paste into
// code. Written with JSON's escapes, so that nothing invisible hides in
// this file. Each value is an object, so that each key names a class as
// well as a property. Types of the SDK are left to the SDK tables' tests.
inline constexpr std::string_view kNaughtyKeysJson = R"json({
  "\u200b": {"n": 1},
  "a\u200bb": {"n": 1},
  "a\u200cb": {"n": 1},
  "a\u200db": {"n": 1},
  "\u2060word": {"n": 1},
  "a\u2061b\u2062c\u2063d\u2064e": {"n": 1},
  "a\u206ab\u206fc": {"n": 1},
  "\ufeffbom": {"n": 1},
  "mid\ufeffdle": {"n": 1},
  "soft\u00adhyphen": {"n": 1},
  "a\u180eb": {"n": 1},
  "a\u034fb": {"n": 1},
  "a\u115fb\u3164c\uffa0d": {"n": 1},

  "\u202aleft": {"n": 1},
  "a\u202bb\u202cc": {"n": 1},
  "a\u202db": {"n": 1},
  "user\u202egnp.exe": {"n": 1},
  "\u2066isolate\u2069": {"n": 1},
  "a\u200eb\u200fc": {"n": 1},
  "a\u061cb": {"n": 1},

  "a\ufe0fb": {"n": 1},
  "\u2764\ufe0f": {"n": 1},
  "a\ufe00b": {"n": 1},
  "a\udb40\udd00b": {"n": 1},
  "flag\udb40\udc67\udb40\udc62\udb40\udc7f": {"n": 1},
  "\ud83d\ude00": {"n": 1},
  "\ud83d\udc4d\ud83c\udffd": {"n": 1},
  "\ud83d\udc68\u200d\ud83d\udc69\u200d\ud83d\udc67": {"n": 1},
  "\ud83c\uddfa\ud83c\uddf8": {"n": 1},
  "1\ufe0f\u20e3": {"n": 1},
  "#\u20e3": {"n": 1},
  "\u00a9\u00ae\u2122": {"n": 1},

  "\ue000": {"n": 1},
  "a\uf8ffb": {"n": 1},
  "\udb80\udc00": {"n": 1},
  "a\ufdd0b": {"n": 1},
  "a\ufffeb\uffffc": {"n": 1},
  "a\ud83f\udffeb": {"n": 1},

  "\ufffd": {"n": 1},
  "a\ufffdb": {"n": 1},
  "a\ufffcb": {"n": 1},
  "a\ufff9b\ufffac\ufffbd": {"n": 1},
  "a\ufff8b": {"n": 1},

  "\u0301": {"n": 1},
  "\u0301a": {"n": 1},
  "\u20dda": {"n": 1},
  "a\u20ddb": {"n": 1},
  "e\u0301\u0302\u0303\u0304": {"n": 1},
  "Z\u0351\u036b\u0343\u036a\u0302\u036b\u033d\u034f\u0334\u0319\u0324\u031e\u0349\u035a\u032f\u031e\u0320\u034dalgo": {"n": 1},
  "\u0e33": {"n": 1},
  "\u093f\u0915": {"n": 1},

  "\u0645\u0631\u062d\u0628\u0627": {"n": 1},
  "\u05e9\u05dc\u05d5\u05dd_\u05e2\u05d5\u05dc\u05dd": {"n": 1},
  "abc\u0627\u0644\u0639\u0631\u0628\u064a\u0629": {"n": 1},
  "\u0661\u0662\u0663": {"n": 1},
  "x\u0663": {"n": 1},
  "\u0966\u0967": {"n": 1},

  "\u65e5\u672c\u8a9e": {"n": 1},
  "\ud55c\uad6d\uc5b4": {"n": 1},
  "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac": {"n": 1},
  "\uff46\uff55\uff4c\uff4c\uff57\uff49\uff44\uff54\uff48": {"n": 1},
  "\ufb01le": {"n": 1},
  "\u212b\u2126\u00b5": {"n": 1},
  "\u00aa\u00ba": {"n": 1},
  "\u2160\u2161\u3007": {"n": 1},
  "x\u00b2\u00bd\u2070": {"n": 1},
  "\u2460\u2461": {"n": 1},
  "\u02c6\u02bc": {"n": 1},
  "\u00af\\_(\u30c4)_/\u00af": {"n": 1},
  "\u03a9\u2248\u00e7\u221a\u222b": {"n": 1},
  "\u0430pple": {"n": 1},
  "\u13a0\u13a1": {"n": 1},
  "e\u0301": {"n": 1},
  "\u00e9": {"n": 1},

  "\u00a0": {"n": 1},
  "a\u2003b": {"n": 1},
  "a\u3000b": {"n": 1},
  "a\u2028b\u2029c": {"n": 1},
  "a\u0085b": {"n": 1},
  "tab\there": {"n": 1},
  "new\nline": {"n": 1},
  "carriage\rreturn": {"n": 1},
  "null\u0000byte": {"n": 1},
  "   leading": {"n": 1},
  "trailing   ": {"n": 1},
  " ": {"n": 1},

  "\u201cquoted\u201d": {"n": 1},
  "it\u2019s": {"n": 1},
  "a\u037eb": {"n": 1},
  "a\u01c3b": {"n": 1},
  "a\u2215b\u2044c": {"n": 1},
  "one\u2024two": {"n": 1},

  "<script>alert(1)</script>": {"n": 1},
  "'; DROP TABLE users; --": {"n": 1},
  "${jndi:ldap://x}": {"n": 1},
  "%s%s%n": {"n": 1},
  "\\\\": {"n": 1},
  "..": {"n": 1},
  "__proto__": {"n": 1},
  "-1": {"n": 1},
  "0x41": {"n": 1},
  "1e10": {"n": 1},
  "\u200bdefault": {"n": 1},
  "s\u200belf": {"n": 1}
})json";

}  // namespace qm::testing
