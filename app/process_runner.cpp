// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/process_runner.h"

#include <QProcess>

namespace qm {

QString runCommand(const QString& program, const QStringList& arguments) {
  QProcess process;
  // Only standard output is captured; standard input and error stay the
  // application's own.
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  // QProcess looks the program up on PATH and passes every argument as it
  // is, without a shell.
  process.start(program, arguments);
  if (!process.waitForStarted(-1)) return {};
  // waitForFinished returns once the program itself has exited, collecting
  // what is already in the pipe, and does not wait for end of file: a file
  // browser started by the program may keep the pipe open for its whole
  // life.
  process.waitForFinished(-1);
  return QString::fromUtf8(process.readAllStandardOutput());
}

void showFolder(const QString& path) {
#ifdef Q_OS_MACOS
  const QString opener = QStringLiteral("open");
#else
  const QString opener = QStringLiteral("xdg-open");
#endif
  runCommand(opener, {path});
}

}  // namespace qm
