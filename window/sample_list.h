// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "model/json_error.h"
#include "model/json_reader.h"
#include "window/preview_run.h"

class QListWidget;
class QPushButton;

namespace qm {

class JsonInput;

// The window's samples: the texts a run reads as one model, in order
// (run/conversion_run.h), each a file's or pasted. The chosen one is shown
// in the JSON view, which holds its text while it is chosen; the others
// are held here. Above the view, a list names them and a button removes
// the chosen one (as Delete on the list does); with one sample the list is
// hidden and the window looks as it does with one text.
class SampleList final : public QWidget {
  Q_OBJECT

 public:
  explicit SampleList(QWidget* parent = nullptr);

  // The view that shows the chosen sample; set once, before anything else.
  void setInput(JsonInput* input);

  int count() const { return static_cast<int>(samples_.size()); }
  int chosen() const { return chosen_; }
  // The file's name, or 样本 N for a pasted text (N its place in the list).
  QString nameOf(int index) const;
  JsonTextForm formOf(int index) const { return samples_.at(static_cast<std::size_t>(index)).form; }
  // The failure the last run shown found in this sample, if it did.
  const std::optional<JsonParseError>& failureOf(int index) const {
    return samples_.at(static_cast<std::size_t>(index)).failure;
  }

  // Shows the sample in the view; the text shown before is kept.
  void choose(int index);
  // A file's text as a sample, of the form its name tells, chosen: in
  // place of the chosen sample when that is empty (as in a window just
  // opened), else after the others.
  void addFile(const QString& name, QByteArray text);
  // An empty sample after the others, chosen, to paste into.
  void addPasted();
  // The chosen one, or another, goes; the one after it (or before) is
  // chosen. The last one left is emptied instead.
  void remove(int index);

  // The bytes of every sample together.
  std::size_t byteCount() const;
  // The run's samples, in the list's order.
  std::vector<RunSample> runSamples() const;

  // What a run found: the sample at `failed` marked with `error` in the
  // list, every other one unmarked.
  void showFailure(std::optional<std::size_t> failed, const std::optional<JsonParseError>& error);

 signals:
  // What a run reads changed: a text, a sample added or removed.
  void samplesChanged();
  // Another sample is shown in the view.
  void chosenChanged(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Sample {
    QString fileName;  // empty for a pasted text
    QByteArray text;   // while another sample is chosen
    JsonTextForm form = JsonTextForm::Document;
    std::optional<JsonParseError> failure;
  };
  // Keeps the view's text as the chosen sample's.
  void keepShownText();
  // Puts sample `index`'s text in the view without telling of a change.
  void showSample(int index);
  void showEntries();

  JsonInput* input_ = nullptr;
  std::vector<Sample> samples_{Sample{}};
  int chosen_ = 0;
  bool showing_ = false;  // the view is being given another sample's text
  QListWidget* list_;
  QPushButton* removeButton_;
};

}  // namespace qm
