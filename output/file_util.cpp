// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/file_util.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

namespace qm {
namespace {

constexpr char kRemoved[] = "已存在，删除成功\n";
constexpr char kRemoveFailed[] = "已存在，删除失败\n";
constexpr char kCreated[] = "创建文件夹成功\n";
constexpr char kCreateFailed[] = "创建文件夹失败\n";

QString permissionMessage() {
  return QStringLiteral("没有文件操作权限，请到系统设置开通，并重新启动程序");
}

QString absoluteClean(const QString& path) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString joined(const QString& folder, const QString& name) {
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// One path component, nothing more: no way up, out or across, and no NUL,
// which the system would take as the end of the name.
bool isPlainName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
         !name.contains(QChar(u'\0'));
}

// RFC 3986 path characters stay as they are: the unreserved ones (kept by
// toPercentEncoding itself), the sub-delims, ":" and "@", and the "/"
// separators; every other byte of the UTF-8 text becomes %XX.
QString percentEncoded(const QString& path) {
  return QString::fromLatin1(path.toUtf8().toPercentEncoding(QByteArrayLiteral("!$&'()*+,;=:@/")));
}

}  // namespace

FileUtil::FileUtil(FileSystem& manager, std::ostream& progress)
    : manager_(manager), progress_(progress) {}

FileUtil::FileUtil(FileSystem& manager, std::ostream& progress, QString fixedDir)
    : manager_(manager), progress_(progress), fileDir_(absoluteClean(fixedDir)) {}

const QString& FileUtil::fileDir() {
  if (!fileDir_) {
    // On Linux this follows the XDG user-dirs setting.
    QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (downloads.isEmpty()) downloads = QDir::homePath() + QStringLiteral("/Downloads");
    fileDir_ = absoluteClean(downloads + QStringLiteral("/__ModelResult"));
  }
  return *fileDir_;
}

std::optional<QString> FileUtil::prepareFileDir() {
  const QString& dir = fileDir();
  if (manager_.exists(dir)) {
    if (!manager_.remove(dir)) {
      progress_ << kRemoveFailed << std::flush;
      return permissionMessage();
    }
    progress_ << kRemoved << std::flush;
  }
  if (!manager_.makeFolder(dir)) {
    progress_ << kCreateFailed << std::flush;
    return permissionMessage();
  }
  progress_ << kCreated << std::flush;
  return std::nullopt;
}

std::optional<QString> FileUtil::ensureFileDir() {
  if (!manager_.makeFolder(fileDir())) return permissionMessage();
  return std::nullopt;
}

FileUtil::SaveResult FileUtil::saveFile(const QString& name, std::string_view text,
                                        Console& console) {
  const QString exported = QStringLiteral("导出") + fileUrl(name);
  if (!isPlainName(name)) {
    console.appendMessage(exported + QStringLiteral("失败"));
    return SaveResult::Failed;
  }
  switch (manager_.createFile(joined(fileDir(), name), text)) {
    case FileSystem::CreateResult::Created:
      console.appendMessage(exported);
      return SaveResult::Written;
    case FileSystem::CreateResult::Exists:
      return SaveResult::Skipped;
    case FileSystem::CreateResult::Failed:
      break;
  }
  console.appendMessage(exported + QStringLiteral("失败"));
  return SaveResult::Failed;
}

QString FileUtil::fileUrl(const QString& name) {
  // The folder's part is the same for every file of the run; only the name
  // is encoded per call.
  if (!folderUrl_) folderUrl_ = QStringLiteral("file://") + percentEncoded(joined(fileDir(), QString()));
  return *folderUrl_ + percentEncoded(name);
}

}  // namespace qm
