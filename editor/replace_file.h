#pragma once
// Writes a file under a temporary name in the target's folder and renames it over the target only
// once it is complete, so a failed or interrupted write leaves the previous file as it was.

#include <cstdio>
#include <string>
#include <string_view>

namespace editor {

class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();  // removes the temporary file unless committed

  // Creates the temporary file (fresh, never through an existing name, mode 0666 less the umask).
  // The stream is null on failure.
  std::FILE* Open(std::string_view targetPath);

  // Flushes, syncs and closes the stream, then renames the temporary file over the target.
  bool Commit();

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
};

}  // namespace editor
