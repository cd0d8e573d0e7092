#pragma once
// Reading input files without trusting what sits behind a name: only regular files are read
// (a FIFO, a device or a directory is refused, and opening never waits on one), every read
// is bounded by a cap the caller derives from its format, and standard input, which may be
// anything, is read with a cap too. Failures carry the system's reason as a text for messages.

#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

enum class FileInputStatus {
  kOk,
  kCannotOpen,  // missing, no permission, ...
  kNotRegular,  // a directory, FIFO, socket or device
  kCannotRead,  // a read failed part way
  kTooLarge,    // more bytes than the cap
  kNoMemory,    // the bytes cannot be held
};

struct FileInput {
  FileInputStatus status = FileInputStatus::kOk;
  std::string bytes;    // what was read; empty unless kOk
  std::string reason;   // why not, for "cannot read 'PATH': REASON"; empty on kOk
  int systemError = 0;  // errno of a failed open or read (ENOENT: no such file)
};

// An open regular file descriptor (blocking again after the non-blocking open) or -1 with
// `failure` telling why. The caller closes it.
int OpenRegularFile(const std::string& path, FileInput& failure);

// The same as a stdio stream, for libraries that read through one.
std::FILE* OpenRegularFileStream(const std::string& path, FileInput& failure);

// The whole file when it is a regular file of at most `cap` bytes.
FileInput ReadRegularFile(const std::string& path, std::size_t cap);

// Up to `count` bytes from the start of a regular file; a shorter file gives what it holds.
FileInput ReadRegularFilePrefix(const std::string& path, std::size_t count);

// At most `count` bytes from an open descriptor (fewer at its end); kTooLarge is never set.
FileInput ReadUpTo(int fd, std::size_t count);

// Everything on `fd` (standard input: a pipe, a terminal, a file) up to `cap` bytes; kTooLarge
// when more follows.
FileInput ReadStream(int fd, std::size_t cap);

// "larger than N bytes" and friends, for callers that refuse on grounds of their own.
std::string TooLargeReason(std::size_t cap);

}  // namespace platform
