#include "platform/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace platform {
namespace {

// Reads are made in pieces of this size so that a file that claims much and holds little
// costs no more memory than what it holds.
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

FileInput Failure(FileInputStatus status, std::string reason, int error = 0) {
  return {status, {}, std::move(reason), error};
}

std::string SystemReason(int error) { return std::strerror(error); }

// Reads until `limit` bytes are in `out` or the end; false with errno on a failed read.
bool ReadInto(int fd, std::string& out, std::size_t limit) {
  // One allocation for a regular file, however the bytes arrive; a sparse or lying size costs
  // at most the limit.
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    out.reserve(std::min(limit, static_cast<std::size_t>(info.st_size)));
  }
  while (out.size() < limit) {
    const std::size_t want = std::min(kReadChunk, limit - out.size());
    const std::size_t had = out.size();
    out.resize(had + want);
    const ssize_t n = ::read(fd, out.data() + had, want);
    if (n < 0 && errno == EINTR) {
      out.resize(had);
      continue;
    }
    if (n <= 0) {
      out.resize(had);
      return n == 0;
    }
    out.resize(had + static_cast<std::size_t>(n));
  }
  return true;
}

// The bounded read of `fd`: kTooLarge when byte cap + 1 arrives, when `refuseBeyondCap`.
FileInput ReadBounded(int fd, std::size_t cap, bool refuseBeyondCap) {
  FileInput input;
  try {
    const std::size_t limit = refuseBeyondCap && cap < SIZE_MAX ? cap + 1 : cap;
    if (!ReadInto(fd, input.bytes, limit)) return Failure(FileInputStatus::kCannotRead, SystemReason(errno), errno);
  } catch (const std::bad_alloc&) {
    return Failure(FileInputStatus::kNoMemory, SystemReason(ENOMEM), ENOMEM);
  }
  if (refuseBeyondCap && input.bytes.size() > cap) return Failure(FileInputStatus::kTooLarge, TooLargeReason(cap));
  return input;
}

FileInput ReadNamedFile(const std::string& path, std::size_t cap, bool refuseBeyondCap) {
  FileInput input;
  const int fd = OpenRegularFile(path, input);
  if (fd < 0) return input;
  input = ReadBounded(fd, cap, refuseBeyondCap);
  ::close(fd);
  return input;
}

}  // namespace

int OpenRegularFile(const std::string& path, FileInput& failure) {
  failure = FileInput{};
  // Non-blocking so that a FIFO without a writer does not hold us at open().
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    failure = Failure(FileInputStatus::kCannotOpen, SystemReason(errno), errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    failure = Failure(FileInputStatus::kCannotRead, SystemReason(errno), errno);
  } else if (S_ISDIR(info.st_mode)) {
    failure = Failure(FileInputStatus::kNotRegular, SystemReason(EISDIR));
  } else if (!S_ISREG(info.st_mode)) {
    failure = Failure(FileInputStatus::kNotRegular, "not a regular file");
  } else {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
  ::close(fd);
  return -1;
}

std::FILE* OpenRegularFileStream(const std::string& path, FileInput& failure) {
  const int fd = OpenRegularFile(path, failure);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) {
    failure = Failure(FileInputStatus::kCannotOpen, SystemReason(errno), errno);
    ::close(fd);
  }
  return stream;
}

FileInput ReadRegularFile(const std::string& path, std::size_t cap) { return ReadNamedFile(path, cap, true); }

FileInput ReadRegularFilePrefix(const std::string& path, std::size_t count) {
  return ReadNamedFile(path, count, false);
}

FileInput ReadUpTo(int fd, std::size_t count) { return ReadBounded(fd, count, false); }

FileInput ReadStream(int fd, std::size_t cap) { return ReadBounded(fd, cap, true); }

std::string TooLargeReason(std::size_t cap) { return "larger than " + std::to_string(cap) + " bytes"; }

}  // namespace platform
