#pragma once
// The programs' settings from the environment, read where the programs are put together and
// handed to the libraries as values. One rule for all of them: a variable set to the empty
// string counts as unset.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The variable's value, empty or not; nothing when it is unset.
std::optional<std::string> EnvironmentValue(const char* name);

// The variable's value when it is set and not empty.
std::optional<std::string> EnvironmentSetting(const char* name);

// The variable's value when it is set and not empty, else `fallback`.
std::string EnvironmentSettingOr(const char* name, std::string_view fallback);

// The variable as an absolute path, as the XDG variables are defined: nothing when it is unset or
// does not begin with "/".
std::optional<std::filesystem::path> EnvironmentPath(const char* name);

}  // namespace platform
