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

// Reads the key file (a regular file, never through a symbolic link; one trailing line break is
// allowed). When the file does not exist it is created with a fresh random key, mode 0600, in one
// step: no reader ever sees it half written. Nothing when the file is unreadable or holds no
// valid key.
std::optional<std::string> LoadOrCreateSettingsKey(const std::string& path);

}  // namespace editor
