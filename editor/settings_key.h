#pragma once
// The settings protection key: 16 letters and digits, the configuration value under which the
// stored passwords are encrypted. Installations that share stored passwords share this file.

#include <optional>
#include <string>
#include <string_view>

namespace editor {

inline constexpr std::size_t kSettingsKeyLength = 16;

// True for exactly 16 ASCII letters and digits.
bool IsValidSettingsKey(std::string_view key);

enum class SettingsKeyProblem {
  kNone,
  kMissing,           // there is no key file, and none may be made: stored values need the old key
  kSymbolicLink,      // the name is a symbolic link, never followed
  kNotRegular,        // a folder, FIFO or device
  kUnreadable,        // it cannot be opened or read (permissions, ...)
  kMalformed,         // it holds no key of 16 letters and digits
  kReadableByOthers,  // its mode lets the group or others read or write it
  kOwnedByOther,      // another user owns it
  kCannotCreate,      // a new key could not be written
};

struct SettingsKey {
  std::optional<std::string> key;
  SettingsKeyProblem problem = SettingsKeyProblem::kNone;
};

// Reads the key file: a regular file of ours that no one else may read, never through a
// symbolic link; one trailing line break is allowed. When the file does not exist and
// `mayCreate`, it is created with a fresh random key, mode 0600, in one step: no reader ever sees
// it half written.
SettingsKey LoadSettingsKey(const std::string& path, bool mayCreate);

// LoadSettingsKey that may create the key; nothing on any problem.
std::optional<std::string> LoadOrCreateSettingsKey(const std::string& path);

// What the editor tells the user about a key problem: the file and the cause, in Japanese as
// the rest of its messages.
std::string DescribeSettingsKeyProblem(const std::string& path, SettingsKeyProblem problem);

}  // namespace editor
