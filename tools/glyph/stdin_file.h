#pragma once
// Standard input as a file that the path-based image readers can open: its bytes are read
// once and held in an anonymous in-memory file, reached through /proc/self/fd.

#include <string>

namespace glyph_cli {

class StdinFile {
 public:
  StdinFile() = default;
  StdinFile(const StdinFile&) = delete;
  StdinFile& operator=(const StdinFile&) = delete;
  ~StdinFile();

  // Reads standard input (once; later calls give the same file). False after a message on
  // stderr when it cannot be read or held.
  bool Load();

  // The path of the in-memory copy; valid after Load succeeded.
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace glyph_cli
