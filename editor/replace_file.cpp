#include "editor/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace editor {
namespace {

constexpr int kCreateAttempts = 16;
constexpr std::size_t kNameStemBytes = 64;
constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on following links
constexpr std::size_t kSuffixDigits = 16;
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::time_t kStaleAge = 24 * 60 * 60;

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

// The path with every symbolic link at its end followed (a dangling link gives the name it
// points to); empty when the links loop.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return path;
    const std::string_view link(target, static_cast<std::size_t>(length));
    path = link.front() == '/' ? std::string(link) : FolderOf(path) + "/" + std::string(link);
  }
  return {};
}

// ".NAME." of the temporary names of `target`; a shortened name keeps them within the
// file-name limit whatever the target's length.
std::string TemporaryPrefix(std::string_view target) { return "." + BaseName(target).substr(0, kNameStemBytes) + "."; }

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kSuffixDigits + kTemporaryEnd.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(kTemporaryEnd)) return false;
  for (char c : name.substr(prefix.size(), kSuffixDigits)) {
    if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) return false;
  }
  return true;
}

// Temporaries of this target left by a save that was killed: ours, regular, a day old.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(directory)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    struct stat status {};
    if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || now - status.st_mtime < kStaleAge) continue;
    ::unlinkat(::dirfd(directory), entry->d_name, 0);
  }
  ::closedir(directory);
}

// Unpredictable where the kernel can say so; O_EXCL keeps a guessed name harmless either way.
std::string RandomSuffix(int attempt) {
  std::uint64_t value = 0;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    value = (static_cast<std::uint64_t>(getpid()) << 8) | static_cast<std::uint64_t>(attempt);
  }
  char text[kSuffixDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool IsStreamMode(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

}  // namespace

WriteTarget KindOfWriteTarget(std::string_view path) {
  // The kernel follows the links here: /dev/stdout leads to /proc/self/fd/1, whose link text
  // ("pipe:[…]") is no path to follow by hand.
  struct stat status {};
  if (::stat(std::string(path).c_str(), &status) != 0) {
    return errno == ENOENT ? WriteTarget::kFile : WriteTarget::kRefused;  // a new name, or a dangling link
  }
  if (S_ISREG(status.st_mode)) return WriteTarget::kFile;
  if (IsStreamMode(status.st_mode)) return WriteTarget::kStream;
  errno = S_ISDIR(status.st_mode) ? EISDIR : ENOTSUP;
  return WriteTarget::kRefused;
}

FileReplacement::~FileReplacement() { Discard(); }

std::FILE* FileReplacement::Open(std::string_view targetPath, std::optional<mode_t> fixedMode) {
  Discard();
  fixedMode_ = fixedMode;
  if (targetPath.empty()) return nullptr;
  switch (KindOfWriteTarget(targetPath)) {
    case WriteTarget::kFile: break;
    case WriteTarget::kStream: return OpenStream(targetPath) ? stream_ : nullptr;
    case WriteTarget::kRefused: return nullptr;
  }
  target_ = FollowLinks(std::string(targetPath));
  if (target_.empty()) return nullptr;
  struct stat status {};
  replacesFile_ = ::stat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  mode_ = status.st_mode & 07777;
  owner_ = status.st_uid;
  group_ = status.st_gid;
  RemoveStaleTemporaries(target_);
  if (OpenUnnamed() || OpenNamed()) return stream_;
  // A file the user may write in a folder the user may not: written in place, as other tools
  // write it, at the cost of atomicity.
  if (replacesFile_ && (errno == EACCES || errno == EPERM) && OpenInPlace()) return stream_;
  return nullptr;
}

bool FileReplacement::OpenStream(std::string_view path) {
  // No O_TRUNC: it means nothing to a device or FIFO. O_NOCTTY: a terminal named here must not
  // become the program's controlling terminal.
  const int fd = ::open(std::string(path).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return fd >= 0 && AdoptTarget(fd, Way::kStream);
}

bool FileReplacement::OpenInPlace() {
  // No O_TRUNC either: the file is cut to the new length only once all of it is written.
  const int fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  if (fixedMode_) (void)::fchmod(fd, *fixedMode_);
  return AdoptTarget(fd, Way::kInPlace);
}

bool FileReplacement::AdoptTarget(int fd, Way way) {
  struct stat status {};
  const bool expectedKind =
      ::fstat(fd, &status) == 0 && (way == Way::kStream ? IsStreamMode(status.st_mode) : S_ISREG(status.st_mode));
  if (!expectedKind) {
    // Replaced by another kind between the look and the open.
    ::close(fd);
    errno = ENOTSUP;
    return false;
  }
  stream_ = ::fdopen(fd, "wb");
  if (stream_ == nullptr) {
    ::close(fd);
    return false;
  }
  way_ = way;
  return true;
}

bool FileReplacement::OpenUnnamed() {
  // The unnamed file is linked in through its /proc/self/fd entry; without /proc it could not be.
  if (::access("/proc/self/fd", X_OK) != 0) return false;
  const int fd = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return false;  // the file system has no unnamed files; a named one follows
  KeepAttributesOf(fd);
  stream_ = ::fdopen(fd, "wb");
  if (stream_ == nullptr) {
    ::close(fd);
    return false;
  }
  unnamed_ = true;
  return true;
}

bool FileReplacement::OpenNamed() {
  const std::string prefix = FolderOf(target_) + "/" + TemporaryPrefix(target_);
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string candidate = prefix + RandomSuffix(attempt) + std::string(kTemporaryEnd);
    // O_EXCL: a name that already exists, a symbolic link included, is never written through.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    KeepAttributesOf(fd);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
      ::close(fd);
      ::unlink(candidate.c_str());
      return false;
    }
    temporary_ = std::move(candidate);
    return true;
  }
  return false;
}

void FileReplacement::KeepAttributesOf(int fd) const {
  if (replacesFile_) {
    // Owner first: a change of owner clears the set-user and set-group bits the mode then
    // restores. Only a privileged writer may give a file away; others keep their own.
    if (owner_ != ::geteuid() || group_ != ::getegid()) {
      [[maybe_unused]] const int given = ::fchown(fd, owner_, group_);
    }
  }
  if (fixedMode_) {
    (void)::fchmod(fd, *fixedMode_);
  } else if (replacesFile_) {
    (void)::fchmod(fd, mode_);
  }
}

bool FileReplacement::Commit() {
  if (stream_ == nullptr) return false;
  if (way_ != Way::kReplacement) return FinishInTarget();
  bool ok = std::fflush(stream_) == 0 && ::fsync(::fileno(stream_)) == 0;
  if (ok && unnamed_) {
    // The unnamed file gets a name only now, for the rename that puts it in place.
    const std::string descriptor = "/proc/self/fd/" + std::to_string(::fileno(stream_));
    const std::string prefix = FolderOf(target_) + "/" + TemporaryPrefix(target_);
    ok = false;
    for (int attempt = 0; attempt < kCreateAttempts && !ok; ++attempt) {
      std::string candidate = prefix + RandomSuffix(attempt) + std::string(kTemporaryEnd);
      if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporary_ = std::move(candidate);
        ok = true;
      } else if (errno != EEXIST) {
        break;
      }
    }
  }
  ok = std::fclose(stream_) == 0 && ok;
  stream_ = nullptr;
  ok = ok && ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (ok) temporary_.clear();
  Discard();
  return ok;
}

bool FileReplacement::FinishInTarget() {
  // The first failure is the cause to report: a close after a failed flush fails the same way.
  // A device or a pipe has nothing to sync; a file written in place ends where the new bytes do.
  bool ok = std::fflush(stream_) == 0;
  if (ok && way_ == Way::kInPlace) {
    const off_t length = ::ftello(stream_);
    ok = length >= 0 && ::ftruncate(::fileno(stream_), length) == 0 && ::fsync(::fileno(stream_)) == 0;
  }
  int error = errno;
  if (std::fclose(stream_) != 0 && ok) {
    ok = false;
    error = errno;
  }
  errno = error;
  stream_ = nullptr;
  way_ = Way::kReplacement;
  return ok;
}

void FileReplacement::Discard() {
  const int error = errno;  // the cause of a failure stays for the caller to report
  if (stream_ != nullptr) {
    std::fclose(stream_);  // an unnamed file vanishes with its last descriptor
    stream_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  unnamed_ = false;
  way_ = Way::kReplacement;
  errno = error;
}

bool WriteWholeFile(std::string_view path, std::string_view bytes) {
  FileReplacement file;
  std::FILE* stream = file.Open(path);
  return stream != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && file.Commit();
}

}  // namespace editor
