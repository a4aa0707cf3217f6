// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace qm {
namespace {

// Appends what the pipe holds now; false at its end or on an error.
bool readAvailable(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && errno == EAGAIN;
  }
}

}  // namespace

CommandResult runCommand(const std::string& program, const std::vector<std::string>& arguments) {
  CommandResult result;
  int pipeFds[2];
  // pipe and fcntl, not Linux's pipe2: POSIX has no way to make a pipe
  // close-on-exec at once. No thread of the programs starts a process
  // between the two calls, so no child inherits the ends meanwhile.
  if (pipe(pipeFds) != 0) return result;
  const int readEnd = pipeFds[0];
  const int writeEnd = pipeFds[1];
  fcntl(readEnd, F_SETFD, FD_CLOEXEC);
  fcntl(writeEnd, F_SETFD, FD_CLOEXEC);
  fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) | O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 onto standard output clears the close-on-exec mark the pipe's
  // ends carry; every other descriptor of this process stays closed for it.
  posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(writeEnd);
  if (spawned != 0) {
    ::close(readEnd);
    return result;
  }
  result.started = true;

  // The pipe is read while the program runs, so that it never blocks on a
  // full pipe; once it has exited, what is left in the pipe is taken and the
  // rest, from any child it left behind, is not waited for.
  int status = 0;
  bool reaped = false;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      reaped = true;
      break;
    }
    if (done < 0 && errno != EINTR) break;
    pollfd ready{readEnd, POLLIN, 0};
    if (poll(&ready, 1, 50) > 0 && !readAvailable(readEnd, result.output)) {
      // End of output: only the exit is left to wait for.
      while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
      }
      reaped = done == pid;
      break;
    }
  }
  readAvailable(readEnd, result.output);
  ::close(readEnd);
  if (reaped && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

bool showFolder(const std::string& path) {
#ifdef __APPLE__
  const CommandResult result = runCommand("open", {path});
#else
  const CommandResult result = runCommand("xdg-open", {path});
#endif
  return result.started && result.exitStatus == 0;
}

}  // namespace qm
