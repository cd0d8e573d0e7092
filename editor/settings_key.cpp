/*
 * Reads the key file, or makes one when the caller allows it, and reports why when neither works.
 * LoadSettingsKey drives the rest: ReadKeyFile checks and reads the file, and only its kMissing
 * answer leads on to RandomKey and CreateKeyFile. If creation fails, the file is read once more,
 * so processes that start together end up with the same key. No state is kept between calls; the
 * file is the only shared thing.
 */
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

constexpr std::string_view kKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// One byte more than this is read, so a longer file yields 65 bytes. At most two are stripped as a
// line break, and the rest fails the length check.
constexpr std::size_t kMaxKeyFileBytes = 64;

bool IsKeyCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Uniform over the 62 characters: random bytes at or above the largest multiple of 62 are drawn again.
std::optional<std::string> RandomKey() {
  // 256 % 62 is 8, so the limit is 248, four full rounds of the alphabet. Byte 247 gives index 61,
  // the '9'; 248 is dropped. Without the limit the first eight letters would come up five times
  // for every four of the others.
  constexpr unsigned kLimit = 256 - 256 % kKeyAlphabet.size();
  std::string key;
  while (key.size() < kSettingsKeyLength) {
    std::array<unsigned char, 32> bytes{};
    // A short count is a failure too: the unfilled bytes are zero and would turn into a run of
    // 'A'.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
    for (unsigned char b : bytes) {
      if (b < kLimit && key.size() < kSettingsKeyLength) key += kKeyAlphabet[b % kKeyAlphabet.size()];
    }
  }
  return key;
}

// The file as it is; kMissing only when the name does not exist at all.
SettingsKeyProblem ReadKeyFile(const std::string& path, std::string& key) {
  // O_NOFOLLOW makes a link as the last path component fail with ELOOP. O_NONBLOCK keeps the open
  // from waiting for a writer when the name is a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return SettingsKeyProblem::kMissing;
    return errno == ELOOP ? SettingsKeyProblem::kSymbolicLink : SettingsKeyProblem::kUnreadable;
  }
  struct stat info {};
  SettingsKeyProblem problem = SettingsKeyProblem::kNone;
  std::string text;
  // The checks ask the open descriptor, not the path, so they hold for the very file that is read
  // below even if the name is changed meanwhile.
  if (::fstat(fd, &info) != 0) {
    problem = SettingsKeyProblem::kUnreadable;
  } else if (!S_ISREG(info.st_mode)) {
    problem = SettingsKeyProblem::kNotRegular;
  } else if (info.st_uid != ::geteuid()) {
    problem = SettingsKeyProblem::kOwnedByOther;
  } else if ((info.st_mode & 077) != 0) {
    // Any group or other bit is refused: 0640 & 077 leaves 040, while 0600 and 0400 leave 0.
    problem = SettingsKeyProblem::kReadableByOthers;
  } else {
    char buffer[kMaxKeyFileBytes + 1];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) problem = SettingsKeyProblem::kUnreadable;
    if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (problem != SettingsKeyProblem::kNone) return problem;
  // The line feed goes first, so that a CR LF ending is removed whole; a second line break stays
  // and makes the key malformed.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (!IsValidSettingsKey(text)) return SettingsKeyProblem::kMalformed;
  key = std::move(text);
  return SettingsKeyProblem::kNone;
}

// The key is written to a private temporary file and linked to its name: link() never follows
// or replaces an existing name, so a concurrent creator or a planted link wins nothing.
bool CreateKeyFile(const std::string& path, const std::string& key) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && g_mkdir_with_parents(path.substr(0, slash).c_str(), 0700) != 0) {
    return false;
  }
  // The temporary lies in the key's own folder because a hard link cannot cross file systems.
  const std::string temporary = path + ".XXXXXX";
  std::string name = temporary;
  const int fd = ::mkstemp(name.data());  // mode 0600
  if (fd < 0) return false;
  // Synced before it is linked, so the final name is not given to a file whose content has yet to
  // reach the disk.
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

SettingsKey LoadSettingsKey(const std::string& path, bool mayCreate) {
  std::string key;
  const SettingsKeyProblem problem = ReadKeyFile(path, key);
  if (problem == SettingsKeyProblem::kNone) return {std::move(key), problem};
  // Any problem other than a missing file ends here, so a damaged or refused key file is left as
  // it is for the user to deal with.
  if (problem != SettingsKeyProblem::kMissing || !mayCreate) return {std::nullopt, problem};
  const std::optional<std::string> fresh = RandomKey();
  if (fresh && CreateKeyFile(path, *fresh)) return {fresh, SettingsKeyProblem::kNone};
  // Another process may have created it first; its key is the one in force.
  const SettingsKeyProblem again = ReadKeyFile(path, key);
  if (again == SettingsKeyProblem::kNone) return {std::move(key), again};
  // Still missing after the attempt means that no key could be drawn or written, hence
  // kCannotCreate.
  return {std::nullopt, again == SettingsKeyProblem::kMissing ? SettingsKeyProblem::kCannotCreate : again};
}

std::optional<std::string> LoadOrCreateSettingsKey(const std::string& path) { return LoadSettingsKey(path, true).key; }

std::string DescribeSettingsKeyProblem(const std::string& path, SettingsKeyProblem problem) {
  static constexpr struct {
    SettingsKeyProblem problem;
    std::string_view cause;
  } kCauses[] = {
      {SettingsKeyProblem::kMissing, "ファイルがありません。保存されている値はこの鍵でしか復号できません。"},
      {SettingsKeyProblem::kSymbolicLink, "シンボリック リンクです。"},
      {SettingsKeyProblem::kNotRegular, "通常のファイルではありません。"},
      {SettingsKeyProblem::kUnreadable, "読み取れません。"},
      {SettingsKeyProblem::kMalformed, "内容が正しくありません (英数字 16 文字)。"},
      {SettingsKeyProblem::kReadableByOthers, "他のユーザーが読み書きできます (モード 0600 にしてください)。"},
      {SettingsKeyProblem::kOwnedByOther, "他のユーザーが所有しています。"},
      {SettingsKeyProblem::kCannotCreate, "作成できません。"},
  };
  std::string_view cause;
  // A problem without an entry, such as kNone, leaves the cause empty, and the message ends after
  // the path.
  for (const auto& entry : kCauses) {
    if (entry.problem == problem) cause = entry.cause;
  }
  return "保存されたパスワードとテキストを読み書きできません。\r\n鍵ファイル: " + path + "\r\n" + std::string(cause);
}

}  // namespace editor
