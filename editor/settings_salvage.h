#pragma once
// A settings file that does not parse as a whole (cut short, garbage appended, edited by hand):
// the damaged file is kept aside under a name of its own, and the lines that still read are
// carried over, so that one bad line costs that line and not every setting.

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The lines of `bytes` that parse on their own, in their order: group headers, "key=value" lines
// under them, comments and blank lines. The result always parses.
std::string SalvageKeyFileLines(std::string_view bytes);

// Renames the file at `path` to "PATH.damaged" (or "PATH.damaged-2" and on, never over an
// earlier one); the new name, or nothing when it could not be moved.
std::optional<std::string> KeepDamagedFileAside(const std::string& path);

// What the user is told: both files when the damaged one was kept aside, else that the settings
// will not be written over it.
std::string DescribeDamagedSettings(const std::string& path, const std::optional<std::string>& keptAs);

}  // namespace editor
