// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/json_editor.h"

#include <Qsci/qscilexerjson.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <utility>

#include "run/json_text.h"
#include "window/focus_keys.h"
#include "window/qt_text.h"

namespace qm {
namespace {

// Keeps the text in Scintilla's UTF-8 buffer and works on it with messages that take byte offsets.
// Pastes, dropped files and text from outside are not inserted by the event handlers: they emit a
// signal, with the offset where the mouse gives one, and leave the change to the receiver. A
// change of text comes back through textChanged, which fits the colouring to the new size and
// removes the failure mark, so markFailure() has to follow the change it belongs to.
constexpr int kFailureMarker = 0;
constexpr int kFailureIndicator = 8;  // the first indicator free for containers

}  // namespace

// Links that are not local files are passed over, so a drag of a web link followed by a local file
// yields the file. A null drag gives an empty text.
QString droppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

JsonEditor::JsonEditor(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  setFont(mono);
  auto* json = new QsciLexerJSON(this);
  json->setDefaultFont(mono);
  json->setFont(mono, -1);
  // Only remembered here; colourBySize() attaches it at the end of the constructor, when the text
  // is still empty.
  lexer_ = json;
  setWrapMode(WrapNone);
  setEolMode(EolUnix);
  // Pasted and dropped text keeps its own line ends.
  SendScintilla(SCI_SETPASTECONVERTENDINGS, 0L);
  // The horizontal scroll bar spans the longest line shown so far, not a
  // fixed width.
  SendScintilla(SCI_SETSCROLLWIDTH, 1L);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
  setMarginType(0, NumberMargin);
  setMarginLineNumbers(0, true);
  setMarginsFont(mono);
  setMarginWidth(1, 0);
  // A background marker colours the whole line, while the squiggle set up next marks the
  // character.
  markerDefine(Background, kFailureMarker);
  setMarkerBackgroundColor(QColor(255, 205, 205), kFailureMarker);
  indicatorDefine(SquiggleIndicator, kFailureIndicator);
  setIndicatorForegroundColor(QColor(200, 0, 0), kFailureIndicator);
  setCaretLineVisible(false);
  connect(this, &QsciScintilla::linesChanged, this, &JsonEditor::fitLineNumbers);
  connect(this, &QsciScintilla::textChanged, this, [this] {
    colourBySize();
    clearFailureMark();
  });
  // No signal has come for the empty text yet, so the first lexer and margin width are set by
  // hand.
  colourBySize();
  fitLineNumbers();
}

// Compares the wanted state with the attached lexer, so the costly switch happens only when the
// length crosses the limit, in either direction.
void JsonEditor::colourBySize() {
  const bool colour = static_cast<std::uint64_t>(length()) <= kEditorLimits.colourBytes;
  if (colour == (lexer() != nullptr)) return;
  setLexer(colour ? lexer_ : nullptr);
  // The fonts were set on the lexer and go with it, so the plain editor needs its monospace font
  // again.
  if (!colour) setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

// Counts the digits of the last line number: 12345 lines give 5 and a margin six zeros wide. Below
// 1000 lines it stays at 3, so the margin does not jump while a short text grows.
void JsonEditor::fitLineNumbers() {
  int digits = 1;
  for (int n = lines(); n >= 10; n /= 10) ++digits;
  digits = std::max(digits, 3);
  if (digits == lineNumberDigits_) return;
  lineNumberDigits_ = digits;
  setMarginWidth(0, QString(digits + 1, u'0'));
}

void JsonEditor::setBytes(std::string_view utf8) {
  // A new text is not a step to undo: without collecting, the editor
  // keeps no second copy of it for that.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
  SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
  // Older steps hold offsets into the text just replaced; undoing one would damage the new text.
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_GOTOPOS, 0L);
}

// SCI_REPLACESEL reads up to a zero byte, so it only deletes the selection; SCI_ADDTEXT takes a
// length and inserts the bytes whole, leaving the caret after them.
void JsonEditor::replaceSelectionWith(std::string_view utf8) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_REPLACESEL, 0UL, "");
  SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
  SendScintilla(SCI_ENDUNDOACTION);
  SendScintilla(SCI_SCROLLCARET);
}

// Replaces through the target range, which takes a length and leaves the selection out of it. A
// caret past the end is put at the end: 50 in a text of 20 bytes becomes 20.
void JsonEditor::replaceAllWith(std::string_view utf8, std::uint64_t caret) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_SETTARGETRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
  SendScintilla(SCI_ENDUNDOACTION);
  SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(std::min<std::uint64_t>(caret, utf8.size())));
  SendScintilla(SCI_SCROLLCARET);
}

std::string_view JsonEditor::bytes() const {
  const auto size = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  if (size == 0) return {};
  // Closes the gap in Scintilla's buffer and hands out the bytes in place.
  const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return {text, size};
}

// Copies the parts before and after the gap separately: 10 bytes with the gap at 4 are copied as 0
// to 4 and 4 to 10.
QByteArray JsonEditor::copyOfBytes() const {
  const auto size = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  const auto gap = std::min(static_cast<std::size_t>(SendScintilla(SCI_GETGAPPOSITION)), size);
  QByteArray copy(static_cast<qsizetype>(size), Qt::Uninitialized);
  // Each side of the gap lies in one piece of the buffer.
  for (const auto& [from, length] : {std::pair{std::size_t{0}, gap}, std::pair{gap, size - gap}}) {
    // One part is empty when the gap lies at the start or end of the text.
    if (length == 0) continue;
    // The pointer comes back as the message's long result.
    const auto* piece = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(length)));
    // Scintilla's offsets do not count the gap, so the same offset serves for source and copy.
    std::memcpy(copy.data() + from, piece, length);
  }
  return copy;
}

// Accepts an offset past the end, as when the text stops too early, and marks the end instead.
void JsonEditor::markFailure(std::uint64_t offset) {
  clearFailureMark();
  const long position = static_cast<long>(std::min<std::uint64_t>(offset, length()));
  const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
  markerAdd(static_cast<int>(line), kFailureMarker);
  // One character under the squiggle, or the line end when the text stops.
  const long next = SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(position));
  SendScintilla(SCI_SETINDICATORCURRENT, kFailureIndicator);
  // A two-byte character at 5 has its next position at 7, so both bytes are marked. At the end of
  // the text next equals position, and the length becomes 1.
  SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(position), std::max(1L, next - position));
  SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
  SendScintilla(SCI_SCROLLCARET);
}

void JsonEditor::clearFailureMark() {
  markerDeleteAll(kFailureMarker);
  SendScintilla(SCI_SETINDICATORCURRENT, kFailureIndicator);
  SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, static_cast<long>(length()));
}

// Covers callers of paste(); the paste keys are caught in keyPressEvent() and send the same
// signal.
void JsonEditor::paste() { emit pasteRequested(); }

void JsonEditor::keyPressEvent(QKeyEvent* event) {
  // Tab indents here; the editor's own override keeps every Tab, so the
  // window's focus chain is stepped past it.
  if (const auto forward = focusStep(*event)) {
    QAbstractScrollArea::focusNextPrevChild(*forward);
    event->accept();
    return;
  }
  // Taken before the base class sees the key, as its own key commands would act on the text
  // directly.
  if (event->matches(QKeySequence::Paste)) {
    emit pasteRequested();
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

// Where the clipboard has no primary selection, a middle click goes to the base class like any
// other.
void JsonEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    const QPoint at = event->position().toPoint();
    const long position = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()), at.y());
    event->accept();
    // A negative position from Scintilla becomes 0 before the cast, which would turn it into a
    // huge offset.
    emit selectionPasteRequested(static_cast<std::uint64_t>(std::max(0L, position)));
    return;
  }
  QsciScintilla::mousePressEvent(event);
}

void JsonEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QsciScintilla::dragEnterEvent(event);
}

// Repeats the test made on entering, so that a file stays accepted while it moves over the text.
void JsonEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QsciScintilla::dragMoveEvent(event);
}

void JsonEditor::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  const QString file = droppedFile(data);
  // Files come first because a file drag often carries its address as text too, which would
  // otherwise be dropped into the JSON.
  if (!file.isEmpty()) {
    event->acceptProposedAction();
    emit fileDropped(file);
    return;
  }
  // A drag that began in this editor is left to the base class, which can move the text rather
  // than insert it twice.
  if (data && data->hasText() && event->source() != this) {
    event->acceptProposedAction();
    const QPoint at = event->position().toPoint();
    const long position = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()), at.y());
    // The data belongs to the drag and is passed by reference, so a receiver has to read it during
    // the call.
    emit textDropped(*data, static_cast<std::uint64_t>(std::max(0L, position)));
    return;
  }
  QsciScintilla::dropEvent(event);
}

QByteArray JsonEditor::fromMimeData(const QMimeData* source, bool& rectangular) const {
  // The text goes in as a plain run of characters, never as a column block.
  rectangular = false;
  return exactUtf8(source->text());
}

}  // namespace qm
