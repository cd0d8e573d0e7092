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

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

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

  // Flushes, syncs and closes the stream, then moves the new file over the target.
  bool Commit();

 private:
  bool OpenUnnamed();
  bool OpenNamed();
  void KeepAttributesOf(int fd) const;
  void Discard();

  std::string target_;     // the target with its symbolic links followed
  std::string temporary_;  // the new file's name; empty while it has none
  std::FILE* stream_ = nullptr;
  bool unnamed_ = false;
  bool replacesFile_ = false;  // the target exists: its attributes pass on
  mode_t mode_ = 0;
  std::optional<mode_t> fixedMode_;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

}  // namespace editor
