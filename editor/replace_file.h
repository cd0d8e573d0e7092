#pragma once
// Writes a file beside the target and moves it over the target only once it is complete, so a
// failed or interrupted write leaves the previous file as it was.
//
// The new file is made without a name where the file system allows it (O_TMPFILE) and linked
// in just before the rename, so that a writer killed part-way leaves nothing behind. Elsewhere
// it has a temporary name ".NAME.<16 hex digits>.tmp"; such leftovers of ours older than a day
// are removed when the next save of that file runs.
//
// A symbolic link at the target is followed: the file it points to is replaced and the link
// stays. The replaced file's permission bits, and its owner and group where permitted, pass on
// to the new file.
//
// When the folder does not let a new file be made (EACCES, EPERM) but the file may be written, it
// is written in place: not atomic, a failure part-way leaves new bytes over the start of the old
// ones, and the file takes its new length only at Commit.
//
// Only a regular file or a new name is replaced. A character device or a FIFO (/dev/stdout, a
// terminal, a pipe) is written into as it stands, since renaming a file over it would take the
// device's name away from it; every other kind of target is refused (EISDIR for a folder,
// ENOTSUP for the rest), with errno saying why.

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// What a path names, through every symbolic link, as far as writing it is concerned.
enum class WriteTarget {
  kFile,     // a regular file, or nothing yet: replaced
  kStream,   // a character device or FIFO: written into
  kRefused,  // anything else; errno says why
};

// The kind of target `path` is; kRefused with errno EISDIR for a folder, ENOTSUP for another kind
// (block device, socket), or the error of looking at the path.
WriteTarget KindOfWriteTarget(std::string_view path);

class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();  // drops the new file unless committed

  // Creates the new file (fresh, never through an existing name; the replaced file's mode, or
  // 0666 less the umask for a new one; `fixedMode`, when given, whatever the replaced file had).
  // The stream is null on failure.
  std::FILE* Open(std::string_view targetPath, std::optional<mode_t> fixedMode = std::nullopt);

  // Flushes, syncs and closes the stream, then moves the new file over the target (a device or
  // FIFO: flushes and closes). False, with errno set, when any step failed.
  bool Commit();

 private:
  enum class Way {
    kReplacement,  // a new file renamed over the target
    kInPlace,      // the target file itself, when no new file can be made beside it
    kStream,       // the device or FIFO itself
  };

  bool OpenStream(std::string_view path);
  bool OpenUnnamed();
  bool OpenNamed();
  bool OpenInPlace();
  bool AdoptTarget(int fd, Way way);
  void KeepAttributesOf(int fd) const;
  bool FinishInTarget();
  void Discard();

  std::string target_;     // the target with its symbolic links followed
  std::string temporary_;  // the new file's name; empty while it has none
  std::FILE* stream_ = nullptr;
  bool unnamed_ = false;
  Way way_ = Way::kReplacement;
  bool replacesFile_ = false;  // the target exists: its attributes pass on
  mode_t mode_ = 0;
  std::optional<mode_t> fixedMode_;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

// The whole of `bytes` as the file at `path`, through a FileReplacement; false, with errno set,
// when it could not be written.
bool WriteWholeFile(std::string_view path, std::string_view bytes);

}  // namespace editor
