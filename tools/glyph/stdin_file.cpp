/*
 * Copies standard input into an anonymous memory file so that code expecting a path can open it.
 * The descriptor doubles as the sign that loading succeeded, and the path works only while the
 * object lives, since the destructor closes it.
 */
#include "tools/glyph/stdin_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "image_files/bmp_file.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {

StdinFile::~StdinFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool StdinFile::Load() {
  // Standard input can be consumed only once, so a later call reuses the held copy.
  if (fd_ >= 0) return true;
  const InputRead input = ReadInputFile(kStandardStream, image_files::kMaxBmpFileBytes);
  if (!input.bytes) {
    std::fprintf(stderr, "glyph: %s\n", input.error.c_str());
    return false;
  }
  const std::optional<std::string>& bytes = input.bytes;
  const int fd = ::memfd_create("glyph-stdin", MFD_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "glyph: cannot hold standard input: %s\n", std::strerror(errno));
    return false;
  }
  std::size_t done = 0;
  while (done < bytes->size()) {
    // A write may take fewer bytes than asked: if 6 of 10 are taken, the next round starts at
    // offset 6 with 4 left. An interrupted call is simply repeated.
    const ssize_t wrote = ::write(fd, bytes->data() + done, bytes->size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      std::fprintf(stderr, "glyph: cannot hold standard input: %s\n", std::strerror(errno));
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  // Stored only after the last byte is written, so a failed Load leaves fd_ at -1.
  fd_ = fd;
  path_ = "/proc/self/fd/" + std::to_string(fd);
  return true;
}

}  // namespace glyph_cli
