/*
 * Wraps the text cipher for stored secrets, keeping empty values out of it in both directions and
 * turning a failed decryption into an empty result, either nothing or an empty string.
 */
#include "editor/settings_password.h"

#include <algorithm>

#include "content/text_cipher.h"
#include "editor/settings_store.h"

namespace editor {
namespace {

constexpr std::size_t kCipherBlockCharacters = 16;

}  // namespace

std::string ProtectSecret(const std::string& settingsKey, const std::string& value) {
  if (value.empty()) return {};
  return content::EncryptText(settingsKey, value);
}

std::optional<std::string> UnprotectSecret(const std::string& settingsKey, const std::string& stored,
                                           std::size_t maxBytes) {
  if (stored.empty()) return std::string();
  std::optional<std::string> value = content::DecryptText(settingsKey, stored);
  // The limit counts decrypted bytes, and a value of exactly maxBytes still passes.
  if (!value || value->size() > maxBytes) return std::nullopt;
  return value;
}

// Judges by form alone and needs no key: 32 capitals and digits pass, while 31, or a single small
// letter, do not.
bool LooksProtected(const std::string& stored) {
  return !stored.empty() && stored.size() % kCipherBlockCharacters == 0 &&
         std::ranges::all_of(stored, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

std::string ProtectPassword(const std::string& settingsKey, const std::string& password) {
  return ProtectSecret(settingsKey, password);
}

std::string UnprotectPassword(const std::string& settingsKey, const std::string& stored) {
  // Callers cannot tell a failed decryption from an empty password here; UnprotectSecret keeps the
  // two apart.
  return UnprotectSecret(settingsKey, stored, kMaxPasswordBytes).value_or(std::string());
}

}  // namespace editor
