// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/file_util.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>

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
bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// RFC 3986 path characters stay as they are: the unreserved ones, the
// sub-delims, ":" and "@", and the "/" separators; every other byte of the
// UTF-8 text becomes %XX.
constexpr std::array<bool, 256> kKeptInPath = [] {
  std::array<bool, 256> kept{};
  for (unsigned char c = '0'; c <= '9'; ++c) kept[c] = true;
  for (unsigned char c = 'A'; c <= 'Z'; ++c) kept[c] = true;
  for (unsigned char c = 'a'; c <= 'z'; ++c) kept[c] = true;
  for (const char c : std::string_view("-._~!$&'()*+,;=:@/")) kept[static_cast<unsigned char>(c)] = true;
  return kept;
}();

void appendPercentEncoded(std::string& out, std::string_view utf8) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (kKeptInPath[byte]) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

std::string utf8Of(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

constexpr std::string_view kExported = "导出";
constexpr std::string_view kFailed = "失败";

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
  return saveFileUtf8(utf8Of(name), text, console);
}

FileUtil::SaveResult FileUtil::saveFileUtf8(std::string_view name, std::string_view text,
                                            Console& console) {
  PreparedSave prepared = prepareSave(name);
  const FileSystem::CreateResult created = prepared.path.empty()
                                               ? FileSystem::CreateResult::Failed
                                               : manager_.createNativeFile(prepared.path, text);
  return finishSave(prepared, created, console);
}

FileUtil::PreparedSave FileUtil::prepareSave(std::string_view name) {
  const FolderBytes& folder = folderBytes();
  PreparedSave prepared;
  std::string& line = prepared.line;
  line.reserve(kExported.size() + folder.url.size() + 3 * name.size() + kFailed.size());
  line += kExported;
  line += folder.url;
  appendPercentEncoded(line, name);
  if (!isPlainName(name)) return prepared;
  prepared.path.reserve(folder.path.size() + name.size());
  prepared.path += folder.path;
  prepared.path += name;
  return prepared;
}

FileUtil::SaveResult FileUtil::finishSave(PreparedSave& prepared, FileSystem::CreateResult created,
                                          Console& console) {
  switch (created) {
    case FileSystem::CreateResult::Created:
      console.appendMessageUtf8(prepared.line);
      return SaveResult::Written;
    case FileSystem::CreateResult::Exists:
      return SaveResult::Skipped;
    case FileSystem::CreateResult::Failed:
      break;
  }
  prepared.line += kFailed;
  console.appendMessageUtf8(prepared.line);
  return SaveResult::Failed;
}

QString FileUtil::fileUrl(const QString& name) {
  std::string url = folderBytes().url;
  appendPercentEncoded(url, utf8Of(name));
  return QString::fromLatin1(url.data(), static_cast<qsizetype>(url.size()));
}

const FileUtil::FolderBytes& FileUtil::folderBytes() {
  if (!folderBytes_) {
    const QString folder = joined(fileDir(), QString());
    FolderBytes bytes;
    bytes.url = "file://";
    appendPercentEncoded(bytes.url, utf8Of(folder));
    const QByteArray native = QFile::encodeName(folder);
    bytes.path.assign(native.constData(), static_cast<std::size_t>(native.size()));
    folderBytes_ = std::move(bytes);
  }
  return *folderBytes_;
}

}  // namespace qm
