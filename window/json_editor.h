// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <cstdint>
#include <string_view>

namespace qm {

// The editor for ordinary JSON texts: QScintilla with JSON colours, line
// numbers, a monospace font and no wrapping. It holds the text as UTF-8
// bytes and hands them over without a copy.
class JsonEditor final : public QsciScintilla {
  Q_OBJECT

 public:
  explicit JsonEditor(QWidget* parent = nullptr);

  // Replaces the whole text with these bytes, exactly; no line end is
  // converted.
  void setBytes(std::string_view utf8);
  // Replaces the selection (or inserts at the caret) with these bytes, as
  // one step to undo.
  void replaceSelectionWith(std::string_view utf8);
  // Replaces the whole text with these bytes as one step to undo, and puts
  // the caret at the byte offset `caret` of the new text.
  void replaceAllWith(std::string_view utf8, std::uint64_t caret);
  // The text as the editor holds it; valid until the next change.
  std::string_view bytes() const;
  // A copy of the text, made without closing the gap in Scintilla's buffer
  // (which moves the text after the caret, megabytes for a caret near the
  // top), so that a copy after each key costs no more than the copy.
  QByteArray copyOfBytes() const;

  // Moves the caret to the byte offset and marks its line and character.
  void markFailure(std::uint64_t offset);
  void clearFailureMark();

  // Pastes go to whoever holds the window's text (see JsonInput), which
  // decides whether the text suits the editor at all.
  void paste() override;

 signals:
  void pasteRequested();
  // A middle click where X11 pastes its primary selection, at this offset.
  void selectionPasteRequested(std::uint64_t at);
  void fileDropped(const QString& path);
  // Text dragged in from another program or element, dropped at a byte
  // offset; a drag within the editor moves text as editors do.
  void textDropped(const QMimeData& data, std::uint64_t at);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Text moved within the editor keeps every character: see exactUtf8.
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

 private:
  void colourBySize();
  void fitLineNumbers();

  QsciLexer* lexer_;
  int lineNumberDigits_ = 0;
};

// The first local file among a drag's URLs, or an empty text.
QString droppedFile(const QMimeData* data);

}  // namespace qm
