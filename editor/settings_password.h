#pragma once
// The stored form of the two settings passwords: the text cipher's output under the settings
// protection key. An empty password is stored as an empty string.

#include <string>

namespace editor {

std::string ProtectPassword(const std::string& settingsKey, const std::string& password);

// The password back, or empty when the stored text does not decrypt under this key or decrypts
// to more than the 32 bytes a password edit holds (a value written with another key).
std::string UnprotectPassword(const std::string& settingsKey, const std::string& stored);

}  // namespace editor
