#include "reader/platform/temp_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

#include "platform/file_descriptor.h"
#include "platform/write_all.h"

namespace reader {
namespace {

using platform::Descriptor;

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;
constexpr std::string_view kFolderName = "tagsprite";
constexpr std::string_view kLeftoverVcard = "tmp.vcf";
constexpr std::string_view kLeftoverPageSuffix = ".wml";

Descriptor OpenFolder(const std::filesystem::path& folder) {
  return Descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string TemporaryName(std::string_view name) {
  static thread_local std::mt19937 generator{std::random_device{}()};
  return "." + std::string(name) + ".tmp" + std::to_string(generator() % 1000000);
}

std::optional<std::filesystem::path> CandidateUnder(const char* variable) {
  const char* base = std::getenv(variable);
  if (base == nullptr || *base != '/') return std::nullopt;  // the variables must be absolute paths
  return std::filesystem::path(base) / kFolderName;
}

std::filesystem::path SystemTempCandidate() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  return base / (std::string(kFolderName) + "-" + std::to_string(::geteuid()));
}

}  // namespace

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error || (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)) return false;
  }
  const Descriptor fd = OpenFolder(folder);  // O_NOFOLLOW: a link in the folder's place is refused
  struct stat status {};
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0) return false;
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) return false;
  return (status.st_mode & 0777) == kPrivateFolderMode || ::fchmod(fd.get(), kPrivateFolderMode) == 0;
}

std::optional<std::filesystem::path> ChooseTempFolder() {
  std::optional<std::filesystem::path> candidates[] = {CandidateUnder("XDG_RUNTIME_DIR"),
                                                       CandidateUnder("XDG_CACHE_HOME"), SystemTempCandidate()};
  for (const auto& candidate : candidates) {
    if (candidate && EnsurePrivateFolder(*candidate)) return candidate;
  }
  return std::nullopt;
}

void ClearTempFolder(const std::filesystem::path& folder) {
  Descriptor fd = OpenFolder(folder);
  if (!fd.valid()) return;
  ::unlinkat(fd.get(), std::string(kLeftoverVcard).c_str(), 0);
  const int listing = ::dup(fd.get());
  DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    if (listing >= 0) ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !name.ends_with(kLeftoverPageSuffix)) continue;
    struct stat status {};
    if (::fstatat(fd.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(status.st_mode)) {
      ::unlinkat(fd.get(), entry->d_name, 0);
    }
  }
  ::closedir(entries);
}

std::optional<std::filesystem::path> PrepareTempFolder() {
  std::optional<std::filesystem::path> folder = ChooseTempFolder();
  if (folder) ClearTempFolder(*folder);
  return folder;
}

WriteOutcome WriteNewFile(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
  if (!IsPlainName(name)) return WriteOutcome::kFailed;
  const Descriptor dir = OpenFolder(folder);
  if (!dir.valid()) return WriteOutcome::kFailed;
  const std::string file(name);
  const Descriptor fd(
      ::openat(dir.get(), file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode));
  if (!fd.valid()) return errno == EEXIST ? WriteOutcome::kExists : WriteOutcome::kFailed;
  if (platform::WriteAll(fd.get(), bytes)) return WriteOutcome::kWritten;
  ::unlinkat(dir.get(), file.c_str(), 0);
  return WriteOutcome::kFailed;
}

WriteOutcome WriteReplacingFile(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
  if (!IsPlainName(name)) return WriteOutcome::kFailed;
  const Descriptor dir = OpenFolder(folder);
  if (!dir.valid()) return WriteOutcome::kFailed;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string temporary = TemporaryName(name);
    Descriptor fd(
        ::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return WriteOutcome::kFailed;
    }
    const bool written = platform::WriteAll(fd.get(), bytes) && ::close(fd.Release()) == 0;
    if (written && ::renameat(dir.get(), temporary.c_str(), dir.get(), std::string(name).c_str()) == 0) {
      return WriteOutcome::kWritten;
    }
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return WriteOutcome::kFailed;
  }
  return WriteOutcome::kFailed;
}

}  // namespace reader
