#include "editor/settings_key.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/write_all.h"

namespace editor {
namespace {

constexpr std::string_view kKeyAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kMaxKeyFileBytes = 64;

bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Uniform over the 62 characters: random bytes at or above the largest multiple of 62 are drawn again.
std::optional<std::string> RandomKey() {
  constexpr unsigned kLimit = 256 - 256 % kKeyAlphabet.size();
  std::string key;
  while (key.size() < kSettingsKeyLength) {
    std::array<unsigned char, 32> bytes{};
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
    for (unsigned char b : bytes) {
      if (b < kLimit && key.size() < kSettingsKeyLength) key += kKeyAlphabet[b % kKeyAlphabet.size()];
    }
  }
  return key;
}

enum class ReadOutcome { kKey, kMissing, kInvalid };

ReadOutcome ReadKeyFile(const std::string& path, std::string& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kInvalid;
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    char buffer[kMaxKeyFileBytes + 1];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (!IsValidSettingsKey(text)) return ReadOutcome::kInvalid;
  key = std::move(text);
  return ReadOutcome::kKey;
}

// The key is written to a private temporary file and linked to its name: link() never follows
// or replaces an existing name, so a concurrent creator or a planted link wins nothing.
bool CreateKeyFile(const std::string& path, const std::string& key) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && g_mkdir_with_parents(path.substr(0, slash).c_str(), 0700) != 0) {
    return false;
  }
  const std::string temporary = path + ".XXXXXX";
  std::string name = temporary;
  const int fd = ::mkstemp(name.data());  // mode 0600
  if (fd < 0) return false;
  const bool written = platform::WriteAll(fd, key + "\n") && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  const bool linked = written && closed && ::link(name.c_str(), path.c_str()) == 0;
  ::unlink(name.c_str());
  return linked;
}

}  // namespace

bool IsValidSettingsKey(std::string_view key) {
  if (key.size() != kSettingsKeyLength) return false;
  for (char c : key) {
    if (!IsKeyCharacter(c)) return false;
  }
  return true;
}

std::optional<std::string> LoadOrCreateSettingsKey(const std::string& path) {
  std::string key;
  switch (ReadKeyFile(path, key)) {
    case ReadOutcome::kKey: return key;
    case ReadOutcome::kInvalid: return std::nullopt;
    case ReadOutcome::kMissing: break;
  }
  const std::optional<std::string> fresh = RandomKey();
  if (!fresh) return std::nullopt;
  if (CreateKeyFile(path, *fresh)) return fresh;
  // Another process may have created it first; its key is the one in force.
  if (ReadKeyFile(path, key) == ReadOutcome::kKey) return key;
  return std::nullopt;
}

}  // namespace editor
