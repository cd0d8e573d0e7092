#include "editor/replace_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace editor {
namespace {

constexpr int kCreateAttempts = 16;
constexpr std::size_t kNameStemBytes = 64;

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Unpredictable where the kernel can say so; O_EXCL keeps a guessed name harmless either way.
std::string RandomSuffix(int attempt) {
  std::uint64_t value = 0;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    value = (static_cast<std::uint64_t>(getpid()) << 8) | static_cast<std::uint64_t>(attempt);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

FileReplacement::~FileReplacement() { Discard(); }

std::FILE* FileReplacement::Open(std::string_view targetPath) {
  Discard();
  if (targetPath.empty()) return nullptr;
  target_ = std::string(targetPath);
  // A shortened name keeps the temporary within the file-name limit whatever the target's length.
  const std::string prefix = FolderOf(targetPath) + "/." + BaseName(targetPath).substr(0, kNameStemBytes) + ".";
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string candidate = prefix + RandomSuffix(attempt) + ".tmp";
    // O_EXCL: a name that already exists, a symbolic link included, is never written through.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
      ::close(fd);
      ::unlink(candidate.c_str());
      return nullptr;
    }
    temporary_ = std::move(candidate);
    return stream_;
  }
  return nullptr;
}

bool FileReplacement::Commit() {
  if (stream_ == nullptr) return false;
  bool ok = std::fflush(stream_) == 0 && ::fsync(::fileno(stream_)) == 0;
  ok = std::fclose(stream_) == 0 && ok;
  stream_ = nullptr;
  ok = ok && ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (ok) temporary_.clear();
  Discard();
  return ok;
}

void FileReplacement::Discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace editor
