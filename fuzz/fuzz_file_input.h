#pragma once
// The decode sources take paths: a fuzz input is handed over as an anonymous in-memory file,
// reached through /proc/self/fd.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzFileInput {
 public:
  FuzzFileInput(const std::uint8_t* data, std::size_t size) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
    std::size_t written = 0;
    while (fd_ >= 0 && written < size) {
      const ssize_t n = write(fd_, data + written, size - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
  }
  ~FuzzFileInput() {
    if (fd_ >= 0) close(fd_);
  }
  FuzzFileInput(const FuzzFileInput&) = delete;
  FuzzFileInput& operator=(const FuzzFileInput&) = delete;

  bool ok() const { return fd_ >= 0; }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};
