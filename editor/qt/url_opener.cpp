#include "editor/qt/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace editor_qt {

bool PlatformOpener::Open(std::string_view url) {
  std::string command = command_;
  std::string argument(url);
  char* argv[] = {command.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, command.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The opener may stay until the browser closes; reap it without holding up the window.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace editor_qt
