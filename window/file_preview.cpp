// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/file_preview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include "window/code_view.h"
#include "window/preview_file_list.h"
#include "window/qt_text.h"

namespace qm {

// Shows the files a run would make without blocking the window. inputsChanged() starts the delay
// or empties the panel; updateNow() reads the inputs on the calling thread and hands them to a
// pool thread with a generation number and a stop flag. The result returns as a queued call to
// show(), which drops it unless its number is still the newest. show() fills the list's model, and
// showChosen() brings the text view in line with the current row.
FilePreview::FilePreview(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(QStringLiteral("预览"), this)),
      message_(new QLabel(this)),
      updateButton_(new QPushButton(QStringLiteral("更新预览"), this)),
      copyButton_(new QPushButton(QStringLiteral("复制"), this)),
      copyAllButton_(new QPushButton(QStringLiteral("全部复制"), this)),
      list_(new QListView(this)),
      model_(new PreviewFileList(this)),
      code_(new CodeView(this)) {
  title_->setObjectName(QStringLiteral("previewLabel"));
  title_->setBuddy(list_);
  message_->setObjectName(QStringLiteral("previewMessage"));
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  updateButton_->setObjectName(QStringLiteral("updatePreviewButton"));
  updateButton_->setToolTip(QStringLiteral("文本较大时预览不随修改更新，按此生成预览"));
  updateButton_->setAutoDefault(false);
  updateButton_->hide();
  copyButton_->setObjectName(QStringLiteral("copyFileButton"));
  copyButton_->setToolTip(QStringLiteral("复制所显示的文件"));
  copyButton_->setAutoDefault(false);
  copyAllButton_->setObjectName(QStringLiteral("copyAllFilesButton"));
  copyAllButton_->setToolTip(QStringLiteral("复制全部文件，每个文件前有一行注明文件名"));
  copyAllButton_->setAutoDefault(false);
  list_->setObjectName(QStringLiteral("previewList"));
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  code_->setObjectName(QStringLiteral("previewText"));
  // Wide enough to show a name such as this one whole beside the scroll
  // bar of a long list; the text view takes the room left.
  QStyleOptionViewItem item;
  item.initFrom(list_);
  item.features = QStyleOptionViewItem::HasDisplay;
  item.text = QStringLiteral("Discount_Codes.swift");
  // Asks the style for the item's width, so its own padding is counted as well as the text.
  const int itemWidth = list_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), list_).width();
  list_->setMinimumSize(itemWidth + 2 * list_->frameWidth() +
                            list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_),
                        120);
  code_->setMinimumSize(200, 120);

  auto* header = new QHBoxLayout;
  header->addWidget(title_);
  header->addStretch(1);
  header->addWidget(updateButton_);
  header->addWidget(copyButton_);
  header->addWidget(copyAllButton_);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("previewSplitter"));
  split->setChildrenCollapsible(false);
  split->addWidget(list_);
  split->addWidget(code_);
  // File names are short; the text takes the room.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 3);
  split->setSizes({list_->minimumWidth(), 3 * list_->minimumWidth()});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(header);
  layout->addWidget(message_);
  layout->addWidget(split, 1);

  delay_.setSingleShot(true);
  delay_.setInterval(kDelayMs);
  // A coarse timer may fire some milliseconds early.
  delay_.setTimerType(Qt::PreciseTimer);
  connect(&delay_, &QTimer::timeout, this, &FilePreview::updateNow);
  connect(updateButton_, &QPushButton::clicked, this, &FilePreview::updateNow);
  // setModel() gives the list a new selection model, so this connection has to come after it.
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FilePreview::showChosen);
  connect(copyButton_, &QPushButton::clicked, this, [this] {
    // The file is looked up at the click, so the copy is of what is shown then; without one the
    // clipboard is left alone.
    if (const CollectedFile* file = shownFile()) QGuiApplication::clipboard()->setText(fromUtf8(file->text));
  });
  connect(copyAllButton_, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(fromUtf8(allFilesText(files()))); });
  // One preview under way and one that a change has just stopped, which
  // may still be between two of its checks.
  pool_.setMaxThreadCount(2);
  enableCopies();
}

// The task captures this and posts to it, so it must have ended before any member goes. The flag
// is raised first to keep the wait short.
FilePreview::~FilePreview() {
  stopRunning();
  pool_.waitForDone();
}

// Relaxed order is enough, as the flag guards no other data. The reset gives up only this side's
// share; the worker holds its own and can still read it.
void FilePreview::stopRunning() {
  if (stopRequested_) stopRequested_->store(true, std::memory_order_relaxed);
  stopRequested_.reset();
}

void FilePreview::inputsChanged(bool onRequest) {
  stopRunning();
  // Stopping alone is not enough: a finished result may already be queued, and the new count makes
  // show() refuse it.
  ++generation_;
  updateButton_->setVisible(onRequest);
  if (!onRequest) {
    // Starting a running timer begins the delay again: changes at 0, 100 and 200 ms give one
    // preview, at 350 ms.
    delay_.start();
    return;
  }
  // A delay left from an earlier, smaller text would otherwise start the preview that is now to
  // wait for the button.
  delay_.stop();
  model_->setFiles({});
  code_->clearText();
  warnings_ = {};
  parseError_.reset();
  failedSample_.reset();
  title_->setText(QStringLiteral("预览"));
  enableCopies();
  showMessage(QStringLiteral("文本较大，预览不随修改更新：按“更新预览”生成。"));
  emit emptied();
}

// Reached from the timer, the button or a direct call; a pending delay is stopped so that it does
// not start the same preview again.
void FilePreview::updateNow() {
  delay_.stop();
  stopRunning();
  if (!inputs_) return;
  // Shared with the worker and the queued call, so the request lives until the last of them is
  // done with it.
  std::shared_ptr<const RunRequest> request = inputs_();
  const std::uint64_t generation = ++generation_;
  auto stop = std::make_shared<std::atomic<bool>>(false);
  stopRequested_ = stop;
  // compute_ is copied into the task, so setCompute() affects only later previews and the worker
  // never reads the member.
  pool_.start([this, request, stop, generation, compute = compute_] {
    auto result = std::make_shared<PreviewResult>(
        compute(*request, [stop] { return stop->load(std::memory_order_relaxed); }));
    if (result->cancelled) return;
    // The queued call runs on the widget's own thread, the only one that may touch the labels,
    // list and text view. Qt drops it if the widget is gone by then.
    QMetaObject::invokeMethod(
        this, [this, request, result, generation] { show(generation, *request, std::move(*result)); },
        Qt::QueuedConnection);
  });
}

void FilePreview::show(std::uint64_t generation, const RunRequest& request, PreviewResult result) {
  // A preview started as 5 ends here when a change has since raised the count to 6.
  if (generation != generation_) return;
  stopRequested_.reset();
  const CollectedFile* before = shownFile();
  // The name is copied because the pointer leads into the model's files, which setFiles() is about
  // to replace.
  const std::string chosen = before ? before->name : std::string();
  // Only the pointer is kept, and showChosen() uses it after the request is gone, so the style
  // must outlive the request.
  style_ = request.settings.style;
  warnings_ = std::move(result.warnings);
  parseError_ = result.parseError;
  failedSample_ = result.failedSample;
  // The file of the same name stays chosen; the text is shown once.
  replacing_ = true;
  model_->setFiles(std::move(result.files));
  // A negative row, for a name no longer among the files, becomes 0 and chooses the first file.
  if (!files().empty()) list_->setCurrentIndex(model_->index(std::max(0, model_->rowOf(chosen))));
  replacing_ = false;
  showMessage(result.message);
  title_->setText(files().empty() ? QStringLiteral("预览") : QStringLiteral("预览：%1 个文件").arg(files().size()));
  // Called directly, because it returned at once for any selection signal sent while replacing_
  // was set.
  showChosen();
  // Sent last, when the files, warnings, error and shown text all belong to the same preview.
  emit updated();
}

// The language is compared as well as the bytes, since equal text may still need the other lexer.
void FilePreview::showChosen() {
  if (replacing_) return;
  const CollectedFile* file = shownFile();
  enableCopies();
  // A change elsewhere in the text often leaves this file as it was; the
  // view then keeps its place and paints nothing.
  if (!file)
    code_->clearText();
  else if (const CodeLanguage language = style_->fileOf(file->name).language;
           code_->bytes() != file->text || code_->language() != language)
    code_->showText(file->text, language);
}

void FilePreview::enableCopies() {
  copyButton_->setEnabled(shownFile() != nullptr);
  copyAllButton_->setEnabled(!files().empty());
}

void FilePreview::showMessage(const QString& message) {
  message_->setText(message);
  message_->setVisible(!message.isEmpty());
}

const std::vector<CollectedFile>& FilePreview::files() const { return model_->files(); }

// The row is checked against the files because the two can differ while the list is being changed.
// The pointer holds until the model's next setFiles().
const CollectedFile* FilePreview::shownFile() const {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid() || current.row() >= static_cast<int>(files().size())) return nullptr;
  return &files()[static_cast<std::size_t>(current.row())];
}

std::string FilePreview::allFilesText(const std::vector<CollectedFile>& files) {
  std::size_t size = 0;
  // The 6 is "// ", the line end after the name and the two line ends between files. A 3-byte name
  // with 10 bytes of text counts 19; the first file needs 2 fewer.
  for (const CollectedFile& file : files) size += file.name.size() + file.text.size() + 6;
  std::string all;
  all.reserve(size);
  for (const CollectedFile& file : files) {
    if (!all.empty()) all += "\n\n";
    all.append("// ").append(file.name).append("\n").append(file.text);
  }
  return all;
}

}  // namespace qm
