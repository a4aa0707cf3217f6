// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStackedWidget>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/json_error.h"
#include "run/json_text.h"
#include "window/qt_text.h"

class QLabel;
class QMimeData;
class QPushButton;

namespace qm {

class JsonEditor;
class LargeTextView;

// The window's JSON text and the two ways of showing it: the editor for
// ordinary texts, and a read-only view for texts too large to lay out
// quickly. Every way in (typing, paste, a file, a drop) ends in one of
// them, and the run reads the bytes from whichever holds the text.
class JsonInput final : public QStackedWidget {
  Q_OBJECT

 public:
  explicit JsonInput(QWidget* parent = nullptr);

  // Replaces the whole text, in the view that suits it.
  void setText(QByteArray utf8);
  void setText(const QString& text) { setText(exactUtf8(text)); }
  void clear();
  // The text exactly as held; valid until the next change.
  std::string_view bytes() const;
  // The text as a value of its own, which stays as it is whatever the view
  // does next: shared with the large-text view, copied from the editor.
  QByteArray textValue() const;
  bool holdsLargeText() const;

  // The clipboard's text at the caret in the editor, or in place of the
  // whole text when it, or the result, is too large for the editor. Text
  // dragged in from elsewhere goes the same way.
  void paste();

  // Whether 格式化 is offered: for any text in the editor (an empty one
  // fails as Start fails it), and for a text in the large-text view whose
  // result suits the editor, so that a minified response can be read and
  // edited there.
  bool canFormat() const;
  // Re-indents the text (formatJson): in the editor as one step to undo,
  // the caret at its place in the result; from the large-text view into
  // the editor. A result too large for the editor goes to the large-text
  // view, as a paste that large does. A text that is no JSON document stays
  // as it is, and its failure comes back.
  std::optional<JsonParseError> format();

  // Shows where the text fails: cursor and mark at this byte offset.
  TextPosition markFailure(std::uint64_t offset);
  void clearFailureMark();

  JsonEditor& editor() { return *editor_; }
  LargeTextView& largeView() { return *largeView_; }

 signals:
  void fileDropped(const QString& path);
  // The text changed: typed, pasted, opened, replaced or cleared.
  void textChanged();

 private:
  void showLarge(bool large);
  // The piece in place of the bytes from..to of the editor's text, in the
  // view that suits the result.
  void insert(QByteArray piece, std::size_t from, std::size_t to);
  void dropText(const QMimeData& data, std::uint64_t at);
  // A clipboard's or a drag's text, every character kept.
  static QByteArray textOf(const QMimeData& data);

  JsonEditor* editor_;
  QWidget* largePage_;
  QLabel* largeInfo_;
  QPushButton* clearButton_;
  LargeTextView* largeView_;
  bool largeFormattable_ = false;  // the large text's result suits the editor
};

}  // namespace qm
