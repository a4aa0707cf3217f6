// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/choices_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "output/settings_files.h"
#include "window/qt_text.h"

namespace qm {

// Reads and writes a settings file as a whole and turns a failure into a Chinese message naming
// the path with native separators. Reading rules out a folder, an oversized file and a read error
// before the bytes are parsed; writing fills a temporary file that takes the target's place on
// commit. The window's own path is derived from two environment variables.
std::variant<SavedChoices, QString> readChoicesFile(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
    return QStringLiteral("无法读取选项文件“%1”").arg(shown);
  if (file.size() > static_cast<qint64>(kSettingsFileLimit))
    return fromUtf8(settingsTooLargeText(toUtf8(shown)));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return QStringLiteral("无法读取选项文件“%1”").arg(shown);
  ChoicesRead read = readSavedChoices({bytes.constData(), static_cast<std::size_t>(bytes.size())});
  if (const auto* problem = std::get_if<ChoicesProblem>(&read))
    return fromUtf8(fileProblemText(toUtf8(shown), *problem, TextLanguage::Chinese));
  return std::get<SavedChoices>(std::move(read));
}

std::optional<QString> writeChoicesFile(const QString& path, const SavedChoices& choices) {
  const QString shown = QDir::toNativeSeparators(path);
  // The result is not looked at: a folder that could not be made shows up as a failed open.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  const std::string text = savedChoicesText(choices);
  // commit() is last in the chain, so a short write never reaches it and the old file stays.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.commit())
    return QStringLiteral("无法写入选项文件“%1”：%2").arg(shown, file.errorString());
  return std::nullopt;
}

QString rememberedChoicesFile() {
  return fromUtf8(windowSettingsFile(qgetenv("HOME").toStdString(), qgetenv("XDG_CONFIG_HOME").toStdString()));
}

}  // namespace qm
