#pragma once
// The stored form of the two settings passwords: the text cipher's output under the settings
// protection key. An empty password is stored as an empty string.

#include <cstddef>
#include <optional>
#include <string>

namespace editor {

std::string ProtectPassword(const std::string& settingsKey, const std::string& password);

// Any stored secret (the text of the text tab when encryption is on) in the same form; empty
// stays empty.
std::string ProtectSecret(const std::string& settingsKey, const std::string& value);

// The value back, or nothing when it does not decrypt under this key or is longer than
// `maxBytes`.
std::optional<std::string> UnprotectSecret(const std::string& settingsKey, const std::string& stored,
                                           std::size_t maxBytes);

// True when `stored` has the cipher form (whole blocks of digits and capital letters): a value
// written in the clear by an earlier version has not.
bool LooksProtected(const std::string& stored);

// The password back, or empty when the stored text does not decrypt under this key or decrypts
// to more than the 32 bytes a password edit holds (a value written with another key).
std::string UnprotectPassword(const std::string& settingsKey, const std::string& stored);

}  // namespace editor
