// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/sample_list.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "run/failure_text.h"
#include "run/json_text.h"
#include "run/sample_texts.h"
#include "window/json_input.h"
#include "window/qt_text.h"

namespace qm {
namespace {

// The list shows this many samples at once, and scrolls for more: the
// text below keeps the room.
constexpr int kRowsShown = 4;

}  // namespace

// input_ is still null here. The showEntries call at the end does not touch it, because the one
// initial sample has no failure.
SampleList::SampleList(QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), removeButton_(new QPushButton(QStringLiteral("移除"), this)) {
  list_->setObjectName(QStringLiteral("sampleEntries"));
  list_->setUniformItemSizes(true);
  list_->setToolTip(QStringLiteral("各个样本一起读作一个模型；选中一个即在下方显示它的文本"));
  list_->installEventFilter(this);
  removeButton_->setObjectName(QStringLiteral("removeSampleButton"));
  removeButton_->setToolTip(QStringLiteral("移除选中的样本 (Delete)"));
  removeButton_->setAutoDefault(false);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(removeButton_);
  buttons->addStretch(1);
  // As high as its entries: the text below takes the room.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row != chosen_) choose(row);
  });
  connect(removeButton_, &QPushButton::clicked, this, [this] { remove(chosen_); });
  showEntries();
}

void SampleList::setInput(JsonInput* input) {
  input_ = input;
  // A text put in by showSample is no edit, so showing_ mutes it; callers that change what a run
  // reads emit samplesChanged themselves.
  connect(input_, &JsonInput::textChanged, this, [this] {
    if (!showing_) emit samplesChanged();
  });
}

QString SampleList::nameOf(int index) const {
  const Sample& sample = samples_.at(static_cast<std::size_t>(index));
  // The number follows the place: removing an earlier sample turns 样本 3 into 样本 2.
  return sample.fileName.isEmpty() ? QStringLiteral("样本 %1").arg(index + 1) : sample.fileName;
}

// Call it before chosen_ changes, since chosen_ names the slot that receives the text.
void SampleList::keepShownText() { samples_[static_cast<std::size_t>(chosen_)].text = input_->textValue(); }

// Does not save the text shown before: choose, addFile and addPasted call keepShownText first
// where it must survive, while remove lets it go with its sample.
void SampleList::showSample(int index) {
  chosen_ = index;
  Sample& sample = samples_[static_cast<std::size_t>(index)];
  showing_ = true;
  input_->setText(std::move(sample.text));
  showing_ = false;
  // The view holds it now.
  sample.text = QByteArray();
}

// The samples and their order stay the same, so only chosenChanged is emitted.
void SampleList::choose(int index) {
  if (index < 0 || index >= count() || index == chosen_) return;
  keepShownText();
  showSample(index);
  showEntries();
  emit chosenChanged(index);
}

void SampleList::addFile(const QString& name, QByteArray text) {
  // An empty view means the chosen slot is reused, its old name, form and failure overwritten.
  const bool intoShown = input_->bytes().empty();
  if (!intoShown) {
    keepShownText();
    samples_.emplace_back();
  }
  const int index = intoShown ? chosen_ : count() - 1;
  // Taken only after emplace_back, which may move the elements and leave an earlier reference
  // dangling.
  Sample& sample = samples_[static_cast<std::size_t>(index)];
  sample.fileName = name;
  sample.form = formOfFileName(toUtf8(name));
  sample.failure.reset();
  sample.text = std::move(text);
  showSample(index);
  showEntries();
  emit samplesChanged();
  emit chosenChanged(index);
}

// Unlike addFile, this appends even when the chosen sample is empty.
void SampleList::addPasted() {
  keepShownText();
  samples_.emplace_back();
  showSample(count() - 1);
  showEntries();
  emit samplesChanged();
  emit chosenChanged(chosen_);
}

void SampleList::remove(int index) {
  if (index < 0 || index >= count()) return;
  // samples_ must never become empty, as chosen_ always indexes it; a fresh Sample also clears
  // name, form and failure.
  if (count() == 1) {
    samples_.front() = Sample{};
    showSample(0);
    showEntries();
    emit samplesChanged();
    emit chosenChanged(0);
    return;
  }
  // The view keeps its text here. With chosen_ at 2, removing 0 moves the shown sample to 1, so
  // chosen_ follows; removing 3 leaves it at 2.
  if (index != chosen_) {
    samples_.erase(samples_.begin() + index);
    if (index < chosen_) --chosen_;
    showEntries();
    emit samplesChanged();
    return;
  }
  samples_.erase(samples_.begin() + index);
  // After the erase, the same index is the next sample. Removing the last of three gives min(2,
  // 1), the one before it.
  showSample(std::min(index, count() - 1));
  showEntries();
  emit samplesChanged();
  emit chosenChanged(chosen_);
}

// The chosen sample's own slot is empty while the view holds its text, so nothing is counted
// twice.
std::size_t SampleList::byteCount() const {
  std::size_t bytes = input_->bytes().size();
  for (const Sample& sample : samples_) bytes += static_cast<std::size_t>(sample.text.size());
  return bytes;
}

std::vector<RunSample> SampleList::runSamples() const {
  std::vector<RunSample> samples;
  samples.reserve(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const Sample& sample = samples_[i];
    samples.push_back({static_cast<int>(i) == chosen_ ? input_->textValue() : sample.text, sample.form,
                       toUtf8(sample.fileName)});
  }
  return samples;
}

// With no `failed` index, every mark is cleared.
void SampleList::showFailure(std::optional<std::size_t> failed, const std::optional<JsonParseError>& error) {
  for (std::size_t i = 0; i < samples_.size(); ++i)
    samples_[i].failure = failed && *failed == i ? error : std::nullopt;
  showEntries();
}

// One entry a sample, a failing one in red with where and why; the list
// as high as its entries, up to kRowsShown.
void SampleList::showEntries() {
  setVisible(count() > 1);
  // Changing the rows can move the current one, and currentRowChanged would then call choose in
  // the middle of this update.
  const QSignalBlocker blocker(list_);
  while (list_->count() > count()) delete list_->takeItem(list_->count() - 1);
  while (list_->count() < count()) list_->addItem(QString());
  for (int i = 0; i < count(); ++i) {
    const Sample& sample = samples_[static_cast<std::size_t>(i)];
    QListWidgetItem* item = list_->item(i);
    QString tip = nameOf(i);
    if (sample.failure) {
      // The offset counts within this sample's own text, which for the chosen one is in the view.
      const std::string_view text = i == chosen_ ? input_->bytes()
                                                 : std::string_view(sample.text.constData(),
                                                                    static_cast<std::size_t>(sample.text.size()));
      tip += QStringLiteral("：") + fromUtf8(failureText(positionOf(text, sample.failure->offset),
                                                        sample.failure->reason, TextLanguage::Chinese));
    }
    item->setText(sample.failure ? nameOf(i) + QStringLiteral("（解析失败）") : nameOf(i));
    item->setToolTip(tip);
    item->setData(Qt::ForegroundRole, sample.failure ? QVariant(QBrush(QColor(176, 0, 32))) : QVariant());
    item->setData(Qt::UserRole, sample.failure.has_value());
  }
  list_->setCurrentRow(chosen_);
  // Three samples give 3 rows and nine give 4; a single one counts as 2, but the list is hidden
  // then.
  const int rows = std::clamp(count(), 2, kRowsShown);
  // The size hint is -1 when the view has none to give, so the font's height stands in.
  const int row = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().height() + 4;
  list_->setFixedHeight(rows * row + 2 * list_->frameWidth());
}

bool SampleList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // Returning true keeps the list from handling the key as well.
    remove(chosen_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qm
