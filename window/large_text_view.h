// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QMimeData;

namespace qm {

// A read-only view of a UTF-8 text too large for an editor to lay out
// quickly: a single line of megabytes, or tens of megabytes in all. It
// holds the bytes whole and paints only the lines and the columns that are
// shown, so scrolling anywhere costs the same whatever the text's size.
// Scrolling is by line downwards and by character across (the scroll bars
// count up to 2^31 of each, far beyond what fits in memory as one text).
class LargeTextView final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit LargeTextView(QWidget* parent = nullptr);

  void setText(QByteArray utf8);
  void clear();
  std::string_view bytes() const { return {text_.constData(), static_cast<std::size_t>(text_.size())}; }
  // The text itself, shared rather than copied.
  const QByteArray& text() const { return text_; }
  std::uint64_t lineCount() const { return lineCount_; }
  // The longest line, in characters: how far the view scrolls across.
  std::uint64_t longestLineChars() const { return longestLineChars_; }

  // The first line and column shown (0-based).
  std::uint64_t firstShownLine() const;
  std::uint64_t firstShownColumn() const;

  // Scrolls to the character at this byte offset, marks its line and
  // places the caret in front of it.
  void markFailure(std::uint64_t offset);
  void clearFailureMark();
  bool allSelected() const { return allSelected_; }

 signals:
  // Delete or Backspace with everything selected.
  void clearRequested();
  // A character typed with everything selected: it replaces the text.
  void replaceRequested(const QString& typed);
  void pasteRequested();
  void filesDropped(const QStringList& paths);
  // Text dragged in: it replaces the whole text.
  void textDropped(const QMimeData& data);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct Line {
    std::uint64_t start = 0;  // first byte
    std::uint64_t end = 0;    // the byte of its line end, or the text's end
  };
  Line line(std::uint64_t index) const;
  std::uint64_t endOfLine(std::uint64_t from) const;
  std::uint64_t lineChars(const Line& line) const;
  std::uint64_t nextLineStart(std::uint64_t end) const;
  // The byte `columns` characters after `from`, but not past `end`.
  std::uint64_t advance(std::uint64_t from, std::uint64_t end, std::uint64_t columns) const;
  void updateScrollBars();
  void copyAll();
  int lineHeight() const;
  int charWidth() const;
  int gutterWidth() const;
  int shownLines() const;
  int shownColumns() const;

  QByteArray text_;
  // Where every kLinesPerMark-th line starts: an index a fraction of the
  // text's size even for a text of nothing but line ends.
  static constexpr std::uint64_t kLinesPerMark = 64;
  std::vector<std::uint64_t> marks_;
  std::uint64_t lineCount_ = 1;
  std::uint64_t longestLineChars_ = 0;
  std::optional<std::uint64_t> failureOffset_;
  std::uint64_t failureLine_ = 0;
  bool allSelected_ = false;
};

}  // namespace qm
