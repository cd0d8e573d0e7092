#pragma once
// A built reader program (tagsprite or tagsprite-lite) running with its window in the background,
// on the replay camera library and a long blank source, with `runtimeFolder` as its
// $XDG_RUNTIME_DIR (which a second start run meanwhile shares). Ended with SIGTERM when it goes.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

class RunningReader {
 public:
  RunningReader(const std::string& program, const std::string& runtimeFolder) {
    std::ofstream(runtimeFolder + "/run.txt") << "blank 600\n";
    ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    ::setenv("TAGSPRITE_CAMERA_LIBRARY", (std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCameraReplay.so").c_str(), 1);
    ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + runtimeFolder + "/run.txt").c_str(), 1);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
  }
  RunningReader(const RunningReader&) = delete;
  RunningReader& operator=(const RunningReader&) = delete;
  ~RunningReader() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    for (const char* name : {"XDG_RUNTIME_DIR", "TAGSPRITE_CAMERA_LIBRARY", "TAGSPRITE_CAMERA_SOURCE"})
      ::unsetenv(name);
  }

  bool started() const { return pid_ > 0; }
  // True once the reader listens on its instance socket at `socket`.
  bool WaitForInstance(const std::string& socket) const {
    return QTest::qWaitFor([&] { return std::filesystem::exists(socket); }, 10000);
  }
  // Sends `signal` and waits for the reader to end: its exit status, or -1 when the signal ended it.
  int Stop(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool StillRuns() const {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace test_support
