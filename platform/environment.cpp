/*
 * Reads environment variables in layers: the raw lookup feeds the one that drops empty values, and
 * the fallback and path forms build on that.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> EnvironmentSetting(const char* name) {
  std::optional<std::string> value = EnvironmentValue(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::string EnvironmentSettingOr(const char* name, std::string_view fallback) {
  return EnvironmentSetting(name).value_or(std::string(fallback));
}

std::optional<std::filesystem::path> EnvironmentPath(const char* name) {
  const std::optional<std::string> value = EnvironmentSetting(name);
  // EnvironmentSetting has already dropped an empty value, so front() has a character to read.
  if (!value || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value);
}

}  // namespace platform
