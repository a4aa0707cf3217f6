// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/large_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "window/json_editor.h"
#include "run/json_text.h"
#include "window/focus_keys.h"

namespace qm {
namespace {

// Paints a large UTF-8 text straight from its bytes, without building a layout for it. setText
// walks the line ends once, gathering the line count, the longest line and sparse marks that
// shorten later lookups; the scroll bars then hold the position as a line number and a character
// column. Painting starts from the first line shown, steps from line end to line end, and uses
// advance to turn columns into byte offsets. There is no caret or partial selection: the whole
// text is selected or nothing is, and edits leave as signals for the owner to carry out.
constexpr int kMargin = 4;


// Scroll bars take int, so larger counts stop at INT_MAX instead of wrapping to a negative value.
int clampToInt(std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, INT_MAX)); }

// What a line shows: control characters (a tab, say) as blanks, so that
// one column stays one character.
QString shown(const char* bytes, std::size_t size) {
  QString text = QString::fromUtf8(bytes, static_cast<qsizetype>(size));
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  return text;
}

}  // namespace

LargeTextView::LargeTextView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // With both bars always on, the viewport keeps its size when the ranges change, and the ranges
  // are computed from that size.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The first line starts at byte 0 even in an empty text, so painting before the first setText
  // finds a mark to start from.
  marks_.push_back(0);
  updateScrollBars();
}

// Everything derived from the old text is reset here, including the failure mark and the
// selection, whose offsets and meaning belong to the old bytes.
void LargeTextView::setText(QByteArray utf8) {
  text_ = std::move(utf8);
  marks_.clear();
  marks_.push_back(0);
  lineCount_ = 1;
  longestLineChars_ = 0;
  failureOffset_.reset();
  allSelected_ = false;

  // One pass over the line ends: where lines start, how many there are.
  // A line has at most as many characters as bytes, so only a line longer
  // in bytes than the longest so far in characters needs counting.
  const std::uint64_t size = static_cast<std::uint64_t>(text_.size());
  std::uint64_t start = 0;
  while (true) {
    const std::uint64_t end = endOfLine(start);
    // With 100 characters as the longest so far, a line of 90 bytes is skipped, while one of 120
    // bytes is counted and may still turn out shorter.
    if (end - start > longestLineChars_) longestLineChars_ = std::max(longestLineChars_, lineChars({start, end}));
    // A text that ends in a line end has one more, empty line: for "a\n" the second round starts
    // at 2, finds its end at 2 as well and stops with a count of 2.
    if (end == size) break;
    start = nextLineStart(end);
    if (lineCount_++ % kLinesPerMark == kLinesPerMark - 1) marks_.push_back(start);
  }

  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  updateScrollBars();
  viewport()->update();
}

void LargeTextView::clear() { setText({}); }

// Gives the offset of the first CR or LF at or after from, or the size of the text if there is
// none.
std::uint64_t LargeTextView::endOfLine(std::uint64_t from) const {
  const char* const data = text_.constData();
  const std::uint64_t size = static_cast<std::uint64_t>(text_.size());
  const void* lf = std::memchr(data + from, '\n', size - from);
  const std::uint64_t limit = lf ? static_cast<std::uint64_t>(static_cast<const char*>(lf) - data) : size;
  // The search for CR stops at the LF already found, so the nearer of the two wins. For "ab\r\n"
  // that is the CR at 2, and nextLineStart then steps over both bytes.
  const void* cr = std::memchr(data + from, '\r', limit - from);
  return cr ? static_cast<std::uint64_t>(static_cast<const char*>(cr) - data) : limit;
}

// end must be the offset of a line end, not the size of the text: the byte there is read and
// stepped over. Callers check for the last line first.
std::uint64_t LargeTextView::nextLineStart(std::uint64_t end) const {
  const char* const data = text_.constData();
  const bool crlf = data[end] == '\r' && end + 1 < static_cast<std::uint64_t>(text_.size()) && data[end + 1] == '\n';
  return end + (crlf ? 2 : 1);
}

LargeTextView::Line LargeTextView::line(std::uint64_t index) const {
  // lineCount_ is at least 1, so the subtraction cannot wrap, and an index too large falls back to
  // the last one.
  index = std::min(index, lineCount_ - 1);
  std::uint64_t start = marks_[index / kLinesPerMark];
  std::uint64_t end = endOfLine(start);
  for (std::uint64_t k = index % kLinesPerMark; k > 0; --k) {
    start = nextLineStart(end);
    end = endOfLine(start);
  }
  return {start, end};
}

std::uint64_t LargeTextView::lineChars(const Line& line) const {
  const char* const data = text_.constData();
  // Every byte but a continuation byte (10xxxxxx) starts a character; they
  // are counted eight to a step.
  std::uint64_t continuations = 0;
  std::uint64_t i = line.start;
  for (; i + 8 <= line.end; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    // A continuation byte has bit 7 set and bit 6 clear. The shift brings each bit 6 under bit 7
    // of its own byte, and the mask drops what crosses into a neighbour. For "é", C3 has both bits
    // set and is not counted, A9 has only bit 7 and is; two bytes less one continuation make one
    // character.
    continuations += static_cast<std::uint64_t>(std::popcount(word & ~(word << 1) & 0x8080808080808080ULL));
  }
  // The last bytes, up to seven, that do not fill a word.
  for (; i < line.end; ++i) continuations += isContinuation(static_cast<unsigned char>(data[i]));
  return line.end - line.start - continuations;
}

std::uint64_t LargeTextView::advance(std::uint64_t from, std::uint64_t end, std::uint64_t columns) const {
  const char* const data = text_.constData();
  while (from < end) {
    // Runs of ASCII eight bytes to a step: a jump along a line of many
    // megabytes stays well within one frame.
    if (columns >= 8 && end - from >= 8) {
      std::uint64_t word;
      std::memcpy(&word, data + from, 8);
      // No high bit in the word means eight ASCII characters, so bytes and columns can move on by
      // eight together.
      if ((word & 0x8080808080808080ULL) == 0) {
        from += 8;
        columns -= 8;
        continue;
      }
    }
    // Continuation bytes are passed without using up a column, and the loop stops only at the
    // start of a character or at end. One column from the start of "éa" therefore goes over both
    // bytes of é and stops at a, never in the middle of a character.
    if (!isContinuation(static_cast<unsigned char>(data[from]))) {
      if (columns == 0) break;
      --columns;
    }
    ++from;
  }
  return from;
}

int LargeTextView::lineHeight() const { return fontMetrics().height(); }
int LargeTextView::charWidth() const { return std::max(1, fontMetrics().horizontalAdvance(u'0')); }

// Room for at least three digits and one blank, so the text does not shift between short texts: 50
// lines and 999 lines get the same gutter, 12345 lines get one two digits wider.
int LargeTextView::gutterWidth() const {
  int digits = 1;
  for (std::uint64_t n = lineCount_; n >= 10; n /= 10) ++digits;
  return (std::max(digits, 3) + 1) * charWidth() + kMargin;
}

int LargeTextView::shownLines() const { return std::max(1, viewport()->height() / lineHeight()); }

// At least 1 even when the gutter takes the whole width, since page steps and centring work with
// this number.
int LargeTextView::shownColumns() const {
  return std::max(1, (viewport()->width() - gutterWidth() - kMargin) / charWidth());
}

std::uint64_t LargeTextView::firstShownLine() const {
  return static_cast<std::uint64_t>(verticalScrollBar()->value());
}

std::uint64_t LargeTextView::firstShownColumn() const {
  return static_cast<std::uint64_t>(horizontalScrollBar()->value());
}

void LargeTextView::updateScrollBars() {
  QScrollBar& down = *verticalScrollBar();
  const int lines = shownLines();
  // The last position shows the last full page: 1000 lines with 40 shown give 0..960. The
  // comparison comes first because the counts are unsigned.
  down.setRange(0, clampToInt(lineCount_ > static_cast<std::uint64_t>(lines) ? lineCount_ - lines : 0));
  down.setPageStep(lines);
  down.setSingleStep(1);
  QScrollBar& across = *horizontalScrollBar();
  const int columns = shownColumns();
  // One column more than the longest line, which leaves room for the caret behind its last
  // character: 200 characters with 80 shown give 0..121.
  across.setRange(0, clampToInt(longestLineChars_ + 1 > static_cast<std::uint64_t>(columns)
                                    ? longestLineChars_ + 1 - columns
                                    : 0));
  across.setPageStep(columns);
  across.setSingleStep(1);
}

void LargeTextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void LargeTextView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  const int height = lineHeight();
  const int ascent = fontMetrics().ascent();
  const int gutter = gutterWidth();
  const int textLeft = gutter + kMargin;
  const QRect area = viewport()->rect();
  painter.fillRect(area, colours.base());
  painter.fillRect(QRect(0, 0, gutter, area.height()), colours.window());

  const std::uint64_t first = firstShownLine();
  const std::uint64_t column = firstShownColumn();
  // One more than fits whole, so that the character cut by the right edge is painted too.
  const int columns = shownColumns() + 1;
  const char* const data = text_.constData();
  Line current = line(first);
  // The test is on the top of a row, so a last row that is only partly visible is still painted.
  for (int row = 0; first + row < lineCount_ && row * height < area.height(); ++row) {
    const std::uint64_t index = first + row;
    if (row > 0) {
      const std::uint64_t start = nextLineStart(current.end);
      // Only the first row is looked up; the others follow from the end of the row before. The
      // loop condition ensures another line exists, which nextLineStart needs.
      current = {start, endOfLine(start)};
    }
    const int y = row * height;
    const QRect band(textLeft - kMargin, y, area.width(), height);
    // The selection hides the failure's band, though the caret below is still drawn.
    if (allSelected_) painter.fillRect(band, colours.highlight());
    else if (failureOffset_ && index == failureLine_) painter.fillRect(band, QColor(255, 205, 205));

    painter.setPen(colours.color(QPalette::PlaceholderText));
    painter.drawText(QRect(0, y, gutter - kMargin, height), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(index + 1));

    // Only the bytes between these two offsets are decoded and drawn, whatever the length of the
    // line. A line that ends left of the first column gives an empty range.
    const std::uint64_t from = advance(current.start, current.end, column);
    const std::uint64_t to = advance(from, current.end, static_cast<std::uint64_t>(columns));
    painter.setPen(allSelected_ ? colours.color(QPalette::HighlightedText) : colours.color(QPalette::Text));
    painter.drawText(textLeft, y + ascent, shown(data + from, to - from));

    // The caret is drawn only when its byte lies in the part shown. Its place comes from the width
    // of the text in front of it, passed through the same conversion as the drawn text, so the two
    // line up.
    if (failureOffset_ && index == failureLine_ && *failureOffset_ >= from && *failureOffset_ <= to) {
      const QString before = shown(data + from, *failureOffset_ - from);
      const int x = textLeft + painter.fontMetrics().horizontalAdvance(before);
      painter.fillRect(QRect(x, y, 2, height), QColor(200, 0, 0));
    }
  }
}

void LargeTextView::markFailure(std::uint64_t offset) {
  const std::string_view text = bytes();
  offset = std::min<std::uint64_t>(offset, text.size());
  const TextPosition at = positionOf(text, offset);
  failureOffset_ = offset;
  // TextPosition counts from 1, the view from 0.
  failureLine_ = at.line - 1;
  allSelected_ = false;
  const int lines = shownLines();
  verticalScrollBar()->setValue(clampToInt(failureLine_ > static_cast<std::uint64_t>(lines / 2)
                                               ? failureLine_ - lines / 2
                                               : 0));
  const std::uint64_t column = at.column - 1;
  const int columns = shownColumns();
  // Scrolls across only if the column is out of sight, so a failure already in view does not move
  // the text sideways. Otherwise it is centred: column 300 with 80 shown scrolls to 260.
  if (column < firstShownColumn() || column >= firstShownColumn() + columns)
    horizontalScrollBar()->setValue(clampToInt(column > static_cast<std::uint64_t>(columns / 2)
                                                   ? column - columns / 2
                                                   : 0));
  viewport()->update();
}

void LargeTextView::clearFailureMark() {
  if (!failureOffset_) return;
  failureOffset_.reset();
  viewport()->update();
}

void LargeTextView::keyPressEvent(QKeyEvent* event) {
  QScrollBar& down = *verticalScrollBar();
  QScrollBar& across = *horizontalScrollBar();
  // Keys that move the focus come first; the view would otherwise take them for itself and keep
  // the keyboard user inside.
  if (const auto forward = focusStep(*event)) {
    focusNextPrevChild(*forward);
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    allSelected_ = true;
  } else if (event->matches(QKeySequence::Paste)) {
    emit pasteRequested();
  } else if (event->matches(QKeySequence::Copy)) {
    // Without a selection the key is still accepted but leaves the clipboard as it is.
    if (allSelected_) copyAll();
  } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
    down.setValue(0);
    across.setValue(0);
  } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
    // The end of the last line, as an editor's caret would go there.
    down.setValue(down.maximum());
    // Measured on the last line, not on the longest: 100 characters with 80 columns shown scroll
    // to 21, which leaves one column free behind the text.
    const Line last = line(lineCount_ - 1);
    const std::uint64_t chars = lineChars(last);
    const auto columns = static_cast<std::uint64_t>(shownColumns());
    across.setValue(clampToInt(chars + 1 > columns ? chars + 1 - columns : 0));
  } else if (event->matches(QKeySequence::MoveToNextPage)) {
    down.setValue(down.value() + down.pageStep());
  } else if (event->matches(QKeySequence::MoveToPreviousPage)) {
    down.setValue(down.value() - down.pageStep());
  } else if (event->matches(QKeySequence::MoveToStartOfLine)) {
    across.setValue(0);
  } else if (event->matches(QKeySequence::MoveToEndOfLine)) {
    // There is no current line to measure, so this goes to the end of the longest one.
    across.setValue(across.maximum());
  } else if (event->key() == Qt::Key_Down) {
    down.setValue(down.value() + 1);
  } else if (event->key() == Qt::Key_Up) {
    down.setValue(down.value() - 1);
  } else if (event->key() == Qt::Key_Right) {
    across.setValue(across.value() + 1);
  } else if (event->key() == Qt::Key_Left) {
    across.setValue(across.value() - 1);
  } else if (allSelected_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
    // The selection is dropped before the signal, because its receiver may replace the text or
    // move the focus during the emit.
    allSelected_ = false;
    emit clearRequested();
  } else if (allSelected_ && !event->text().isEmpty() && event->text().front().isPrint()) {
    // Control characters are not printable, so a shortcut that yields one does not replace the
    // text.
    allSelected_ = false;
    emit replaceRequested(event->text());
  } else if (event->key() == Qt::Key_Escape) {
    allSelected_ = false;
  } else {
    // Left to the base class without being accepted here, so that keys unknown to this view can
    // still reach a parent.
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
  viewport()->update();
}

// The clipboard gets a UTF-16 copy of the whole text, for ASCII twice the size of the bytes held.
void LargeTextView::copyAll() { QApplication::clipboard()->setText(QString::fromUtf8(text_)); }

void LargeTextView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("全选并复制"), this, [this] {
    allSelected_ = true;
    viewport()->update();
    copyAll();
  });
  // These two act on the whole text without asking for a selection, unlike the Delete key and
  // typing.
  menu.addAction(QStringLiteral("粘贴替换"), this, &LargeTextView::pasteRequested);
  menu.addAction(QStringLiteral("清除"), this, &LargeTextView::clearRequested);
  // Blocks until the menu closes, which is why a menu on the stack lives long enough for its
  // actions.
  menu.exec(event->globalPos());
}

// A click anywhere drops the selection, as there is no caret to place.
void LargeTextView::mousePressEvent(QMouseEvent* event) {
  if (allSelected_) {
    allSelected_ = false;
    viewport()->update();
  }
  QAbstractScrollArea::mousePressEvent(event);
}

namespace {

// The three drag handlers share this test, so what is accepted on entering is also accepted on
// moving and on the drop.
bool canDrop(const QMimeData* data) { return data && (!droppedFiles(data).isEmpty() || data->hasText()); }

}  // namespace

void LargeTextView::dragEnterEvent(QDragEnterEvent* event) {
  if (canDrop(event->mimeData())) event->acceptProposedAction();
}

void LargeTextView::dragMoveEvent(QDragMoveEvent* event) {
  if (canDrop(event->mimeData())) event->acceptProposedAction();
}

void LargeTextView::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!canDrop(data)) return;
  event->acceptProposedAction();
  const QStringList files = droppedFiles(data);
  // Files are looked at first because QMimeData also reports URLs as text; the other way round, a
  // dropped file would arrive as its path. The data belongs to the drag and is passed by
  // reference, so a receiver has to read it during the emit.
  if (!files.isEmpty()) emit filesDropped(files);
  else emit textDropped(*data);
}

}  // namespace qm
