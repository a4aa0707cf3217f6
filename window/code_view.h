// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintilla.h>

#include <string_view>

#include "generate/style_writer.h"

class QsciLexer;

namespace qm {

// A generated file, read-only, in the colours of its language: C-family
// for Objective-C, Swift's own keywords on the same lexer for Swift (the
// editor has no lexer of Swift's; the two share comments, strings and
// numbers). Tab and Shift+Tab move on, as in any read-only view.
class CodeView final : public QsciScintilla {
  Q_OBJECT

 public:
  explicit CodeView(QWidget* parent = nullptr);

  // Shows these bytes, exactly, from the top.
  void showText(std::string_view utf8, CodeLanguage language);
  void clearText();
  // The text as shown; valid until the next change.
  std::string_view bytes() const;
  CodeLanguage language() const { return language_; }

 private:
  QsciLexer* objc_;
  QsciLexer* swift_;
  CodeLanguage language_ = CodeLanguage::ObjectiveC;
};

}  // namespace qm
