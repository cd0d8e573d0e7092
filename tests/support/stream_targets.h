#pragma once
// Write targets that are no regular files, for the tests of what a writer does with them: a
// FIFO with its reader already open, and a null and a full character device.
//
// The devices are nodes of the test's own folder when the test may make them (as root), so that
// a writer that wrongly renames a file over its target spoils a copy, never the system's
// /dev/null; otherwise the system's own, which an unprivileged writer cannot replace.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace test_support {

// True when `path` still is a character device.
inline bool IsCharacterDevice(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

inline bool IsFifo(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// "null" and "full" nodes in `folder`, or the system's.
struct DeviceNodes {
  std::string null = "/dev/null";
  std::string full = "/dev/full";

  explicit DeviceNodes(const std::string& folder) {
    const std::string ownNull = folder + "/null";
    const std::string ownFull = folder + "/full";
    if (::mknod(ownNull.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return;
    if (::mknod(ownFull.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return;
    // A file system mounted without devices refuses to open them.
    const int fd = ::open(ownFull.c_str(), O_WRONLY);
    if (fd < 0) return;
    ::close(fd);
    null = ownNull;
    full = ownFull;
  }
};

// A FIFO at `path` whose reading end is open without waiting, so that a writer opens it at once
// and what it writes (up to the pipe's capacity, 64 KiB) waits in the pipe for Drain.
class OpenFifo {
 public:
  explicit OpenFifo(std::string path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) == 0) reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~OpenFifo() {
    if (reader_ >= 0) ::close(reader_);
  }
  OpenFifo(const OpenFifo&) = delete;
  OpenFifo& operator=(const OpenFifo&) = delete;

  bool ready() const { return reader_ >= 0; }
  const std::string& path() const { return path_; }

  // Everything written into the FIFO so far.
  std::string Drain() {
    std::string bytes;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(reader_, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        return bytes;  // 0: no writer left; EAGAIN: nothing more waiting
      }
    }
  }

 private:
  std::string path_;
  int reader_ = -1;
};

}  // namespace test_support
