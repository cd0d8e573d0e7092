#include "editor/settings_password.h"

#include <optional>

#include "content/text_cipher.h"
#include "editor/settings_store.h"

namespace editor {

std::string ProtectPassword(const std::string& settingsKey, const std::string& password) {
  if (password.empty()) return {};
  return content::EncryptText(settingsKey, password);
}

std::string UnprotectPassword(const std::string& settingsKey, const std::string& stored) {
  if (stored.empty()) return {};
  std::optional<std::string> password = content::DecryptText(settingsKey, stored);
  if (!password || password->size() > kMaxPasswordBytes) return {};
  return *std::move(password);
}

}  // namespace editor
