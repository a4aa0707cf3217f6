// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/json_input.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

#include "run/json_format.h"
#include "window/json_editor.h"
#include "window/large_text_view.h"

namespace qm {
namespace {

// Keeps one JSON text in one of two stacked pages, an editor or a read-only large-text view, and
// lets the current page tell which of them holds it. Pastes and text drops go to setText when they
// replace everything and to insert when they go into the editor's text; both measure the text with
// shapeOf and let suitsEditor choose the page. Reading the bytes, formatting and marking a failure
// then work on whichever page is current. The helper here words the size for the label above the
// large view: 1536 bytes become 1.5 KiB.
QString sizeText(std::uint64_t bytes) {
  if (bytes >= 1024 * 1024) return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MiB");
  if (bytes >= 1024) return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral(" KiB");
  return QString::number(bytes) + QStringLiteral(" 字节");
}

}  // namespace

JsonInput::JsonInput(QWidget* parent) : QStackedWidget(parent) {
  editor_ = new JsonEditor(this);
  editor_->setObjectName(QStringLiteral("jsonEditor"));
  addWidget(editor_);

  largePage_ = new QWidget(this);
  largePage_->setObjectName(QStringLiteral("largeTextPage"));
  auto* pageLayout = new QVBoxLayout(largePage_);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  largeInfo_ = new QLabel(largePage_);
  largeInfo_->setObjectName(QStringLiteral("largeTextInfo"));
  largeInfo_->setWordWrap(true);
  clearButton_ = new QPushButton(QStringLiteral("清除"), largePage_);
  clearButton_->setObjectName(QStringLiteral("clearLargeTextButton"));
  clearButton_->setToolTip(QStringLiteral("清除整个文本"));
  bar->addWidget(largeInfo_, 1);
  bar->addWidget(clearButton_);
  pageLayout->addLayout(bar);
  largeView_ = new LargeTextView(largePage_);
  largeView_->setObjectName(QStringLiteral("largeTextView"));
  pageLayout->addWidget(largeView_, 1);
  addWidget(largePage_);
  // The first page added is the current one, so the proxy starts at the editor; showLarge moves it
  // together with the page.
  setFocusProxy(editor_);

  connect(editor_, &JsonEditor::pasteRequested, this, &JsonInput::paste);
  connect(largeView_, &LargeTextView::pasteRequested, this, &JsonInput::paste);
  connect(editor_, &JsonEditor::fileDropped, this, &JsonInput::fileDropped);
  connect(editor_, &JsonEditor::textDropped, this, &JsonInput::dropText);
  // The platform's selection clipboard goes in at the given byte as a drop would, without
  // replacing what is selected in the editor.
  connect(editor_, &JsonEditor::selectionPasteRequested, this, [this](std::uint64_t at) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
    if (data && data->hasText()) dropText(*data, at);
  });
  // The position 0 has no effect while the large page is current: dropText then replaces the whole
  // text.
  connect(largeView_, &LargeTextView::textDropped, this, [this](const QMimeData& data) { dropText(data, 0); });
  connect(largeView_, &LargeTextView::fileDropped, this, &JsonInput::fileDropped);
  // Changes of the editor while the large page is current are not changes of the text held, so
  // they are not passed on.
  connect(editor_, &QsciScintilla::textChanged, this, [this] {
    if (!holdsLargeText()) emit textChanged();
  });
  connect(clearButton_, &QPushButton::clicked, this, &JsonInput::clear);
  connect(largeView_, &LargeTextView::clearRequested, this, &JsonInput::clear);
  // The typed character becomes the whole text. The caret goes behind it, so that the next key
  // continues after it instead of in front.
  connect(largeView_, &LargeTextView::replaceRequested, this, [this](const QString& typed) {
    setText(typed);
    editor_->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  });
}

// The focus is looked up before the page changes, because hiding a page takes the focus from the
// widgets in it. It is handed on only if it was inside this widget, so a text opened from
// elsewhere does not steal it.
void JsonInput::showLarge(bool large) {
  QWidget* const focus = QApplication::focusWidget();
  const bool focused = focus && isAncestorOf(focus);
  setCurrentWidget(large ? largePage_ : static_cast<QWidget*>(editor_));
  setFocusProxy(large ? static_cast<QWidget*>(largeView_) : editor_);
  if (focused) (large ? static_cast<QWidget*>(largeView_) : editor_)->setFocus();
}

void JsonInput::setText(QByteArray utf8) {
  const TextShape shape = shapeOf({utf8.constData(), static_cast<std::size_t>(utf8.size())});
  if (suitsEditor(shape)) {
    const bool wasLarge = holdsLargeText();
    // Before the editor changes, so that its change reads as the editor's.
    largeView_->clear();
    showLarge(false);
    editor_->setBytes({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    // The editor, empty while the large text was shown, tells of no change
    // when it stays empty; the large text has gone all the same.
    if (wasLarge && utf8.isEmpty()) emit textChanged();
    return;
  }
  editor_->setBytes({});
  // Known once for the text, not at every look: telling it reads up to a
  // few megabytes.
  largeFormattable_ = formattedSuitsEditor({utf8.constData(), static_cast<std::size_t>(utf8.size())});
  // From here on utf8 is moved away; the label below relies on the shape measured at the start.
  largeView_->setText(std::move(utf8));
  largeInfo_->setText(QStringLiteral("文本较大，只读显示，已完整保留：%1（%2 字节），%3 行。粘贴、打开或拖入文件即可替换。")
                          .arg(sizeText(shape.bytes))
                          .arg(shape.bytes)
                          .arg(shape.lines));
  // The page is switched after the view and its label are filled, and the signal follows the
  // switch, so that a listener calling bytes() gets the large text.
  showLarge(true);
  emit textChanged();
}

void JsonInput::clear() { setText(QByteArray()); }

std::string_view JsonInput::bytes() const { return holdsLargeText() ? largeView_->bytes() : editor_->bytes(); }

QByteArray JsonInput::textValue() const {
  return holdsLargeText() ? largeView_->text() : editor_->copyOfBytes();
}

// The current page is the only record of where the text is; there is no flag to keep in step with
// it.
bool JsonInput::holdsLargeText() const { return currentWidget() == largePage_; }

QByteArray JsonInput::textOf(const QMimeData& data) {
  // Another program's text arrives through the platform's own kind of
  // QMimeData as UTF-8 bytes: taken as they are, they need no round trip
  // through UTF-16 and no second copy of their size. Text this program put
  // there itself is a QString, which may hold lone surrogates that Qt's
  // bytes would have replaced; it goes through exactUtf8, and so do bytes
  // that are not UTF-8 (an old program's Latin-1, say).
  if (data.metaObject() != &QMimeData::staticMetaObject) {
    QByteArray raw = data.data(QStringLiteral("text/plain"));
    // An empty or invalid result falls through to the QString path below.
    if (!raw.isEmpty() && isUtf8({raw.constData(), static_cast<std::size_t>(raw.size())})) return raw;
  }
  return exactUtf8(data.text());
}

void JsonInput::paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  if (holdsLargeText()) {
    setText(textOf(*data));
    return;
  }
  // An empty selection gives two equal positions, which makes the paste a plain insertion at the
  // caret.
  const auto from = static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const auto to = static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
  insert(textOf(*data), from, to);
}

void JsonInput::dropText(const QMimeData& data, std::uint64_t at) {
  if (holdsLargeText()) {
    setText(textOf(data));
    return;
  }
  insert(textOf(data), at, at);
}

// Positions are bytes, not characters. They are forced into 0..size with from <= to, so the
// subtractions below cannot wrap.
void JsonInput::insert(QByteArray piece, std::size_t from, std::size_t to) {
  const std::string_view held = editor_->bytes();
  from = std::min(from, held.size());
  to = std::clamp(to, from, held.size());
  // Covers an empty editor too, where from, to and the size are all 0.
  if (from == 0 && to == held.size()) {
    setText(std::move(piece));
    return;
  }
  // The editor keeps the text when the piece, and the lines it joins
  // around it, still suit it.
  TextShape joined = shapeOf({piece.constData(), static_cast<std::size_t>(piece.size())});
  joined.bytes = held.size() - (to - from) + piece.size();
  // Without a line end after the piece, find_first_of gives npos, which min turns into the end of
  // the text.
  const std::size_t restOfLine = std::min(held.find_first_of("\r\n", to), held.size()) - to;
  // An upper bound: both remains of the split line are added to the piece's longest line, even if
  // the piece has several lines. Inserting "xy" at byte 5 of "ab\ncdef" gives 2 + 2 + 2 = 6, the
  // length of "cdxyef".
  joined.longestLineBytes += (from - lineStartOf(held, from)) + restOfLine;
  if (suitsEditor(joined)) {
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSEL, from, static_cast<long>(to));
    editor_->replaceSelectionWith({piece.constData(), static_cast<std::size_t>(piece.size())});
    return;
  }
  // The result is put together while held still points into the editor's bytes; setText changes
  // the editor and would end that view.
  QByteArray whole;
  whole.reserve(static_cast<qsizetype>(joined.bytes));
  whole.append(held.data(), static_cast<qsizetype>(from));
  whole.append(piece);
  whole.append(held.data() + to, static_cast<qsizetype>(held.size() - to));
  // Frees the piece before the joined text is measured and stored, so that the two large buffers
  // do not stay alive together.
  piece = QByteArray();
  setText(std::move(whole));
}

bool JsonInput::canFormat() const { return !holdsLargeText() || largeFormattable_; }

std::optional<JsonParseError> JsonInput::format() {
  const bool large = holdsLargeText();
  // The large view has no caret to carry over, so formatting starts from 0 there.
  const auto caret = large ? 0 : static_cast<std::uint64_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  JsonFormatResult result = formatJson(bytes(), caret);
  if (const auto* failure = std::get_if<JsonParseError>(&result)) return *failure;
  FormattedJson& formatted = std::get<FormattedJson>(result);
  // A text already in its formatted shape is left alone, which adds no step to undo and sends no
  // change.
  if (!large && formatted.text == bytes()) return std::nullopt;
  // setText chooses the page again: a large text whose result suits the editor moves there, any
  // other result is shown large.
  if (large || !suitsEditor(shapeOf(formatted.text))) {
    setText(QByteArray(formatted.text.data(), static_cast<qsizetype>(formatted.text.size())));
    return std::nullopt;
  }
  editor_->replaceAllWith(formatted.text, formatted.caret);
  return std::nullopt;
}

TextPosition JsonInput::markFailure(std::uint64_t offset) {
  const TextPosition position = positionOf(bytes(), offset);
  if (holdsLargeText()) {
    largeView_->markFailure(offset);
    largeView_->setFocus();
  } else {
    editor_->markFailure(offset);
    editor_->setFocus();
  }
  return position;
}

// Both views are cleared, whichever is current, so no mark is left behind on the hidden page.
void JsonInput::clearFailureMark() {
  editor_->clearFailureMark();
  largeView_->clearFailureMark();
}

}  // namespace qm
