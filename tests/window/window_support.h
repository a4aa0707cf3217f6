// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window's tests share: a home of their own with a stand-in file
// manager, the window's elements by name, and the inputs and texts most of
// them use.
#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "run/conversion_options.h"
#include "window/session_settings.h"
#include "window/view_controller.h"

class QPlainTextEdit;

namespace qm {
class FilePreview;
class JsonInput;
}  // namespace qm

namespace qm::testing {

// The base of every window test class. Qt Test runs its initTestCase and
// init as the derived class's own: before anything looks up a path, HOME,
// XDG_CONFIG_HOME and PATH point into a temporary folder, so the Downloads
// folder and the file manager are the test's, never the user's; and before
// each test function the Downloads folder is gone and xdg-open is a stand-in
// that records what it is asked to show.
class WindowTestCase : public QObject {
  Q_OBJECT

 protected slots:
  void initTestCase();
  void init();

 protected:
  QString folder() const { return home.path() + QStringLiteral("/Downloads/__ModelResult"); }
  QString openerLog() const { return home.path() + QStringLiteral("/opened.log"); }
  // What the stand-in opener records for one call with the folder.
  QByteArray openedFolder() const { return "1\n" + folder().toUtf8() + '\n'; }
  // The console's line for a file of the run written into folder().
  QString exportLine(const QString& name) const;

  // Makes xdg-open a shell script of this body.
  void writeOpener(const QByteArray& body) const;

  // A blank in the path: the folder must reach the opener as one argument
  // and be percent-encoded in the export lines.
  QTemporaryDir home{QDir::tempPath() + QStringLiteral("/window test-XXXXXX")};

 private:
  std::optional<SessionSettings> session;
};

// The console's lines as the run writes them.
inline const QString kStart = QStringLiteral("开始解析json字符串");
inline const QString kParseFailed = QStringLiteral("解析失败，请输入正确的json字符串!");
inline const QString kDone = QStringLiteral("转换完成!");
inline const QString kNoClassName = QStringLiteral("请输入类名");

// The window's elements are found by the names the form gives them, so a
// renamed or missing element fails here as it would fail the run.
template <class T>
T& outlet(QObject& window, const char* name) {
  T* element = window.findChild<T*>(QString::fromLatin1(name));
  if (!element) qFatal("the window has no %s", name);
  return *element;
}

QPlainTextEdit& console(ViewController& window);
JsonInput& jsonInput(ViewController& window);
FilePreview& filePreview(ViewController& window);

// The console's whole text for these lines: each one followed by "\n".
QString asLines(const QStringList& lines);

void clickStart(ViewController& window);

// The JSON text as the window holds it, byte for byte.
QByteArray heldJson(ViewController& window);

void fillInputs(ViewController& window, const QString& className, const QString& prefix, const QString& json,
                bool swift);

// The names of the files the preview shows, in its order.
QStringList previewNames(ViewController& window);

// The check box of an option: the page's name of it and "Box".
QString boxName(const ConversionOption& option);

// The check box of each flag and of each word of a choice, and the command
// line's words that choose the same.
struct OptionBoxName {
  QString name;
  QStringList arguments;
};
std::vector<OptionBoxName> optionBoxNames();
// Checks the options of these names and leaves the others off.
void checkOptions(ViewController& window, const QStringList& checked);
// Every option's box name, in the table's order.
QStringList allOptions();

QStringList entriesOf(const QString& folder);
QByteArray contentsOf(const QString& path);
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes);

void putOnClipboard(const QString& text);

inline const QByteArray kOldJson = "{\"old\": 1}";

// A JSON object on one line of about `bytes` bytes: too long a line for
// the editor.
QByteArray oneLongLine(int bytes);

// Texts the preview and Start must agree on, every kind of file among them:
// nested classes, arrays, names that will not compile and names that no
// file system takes.
inline const QByteArray kNested = R"({"id": 1, "owner": {"login": "x", "repos": [{"name": "q"}]}, "tags": ["a"]})";
inline const QByteArray kHostile = R"({"id": 1, "ID": 2, "default": {"a-b": [{"x": 1.5}]}, "data": {"data": {}},
  "description": "d", "new": {}, "a/b": {}, ")" + QByteArray(300, 'k') + R"(": {}, "名字": {"值": null}})";

}  // namespace qm::testing
