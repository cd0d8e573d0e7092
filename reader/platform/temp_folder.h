#pragma once
// The reader's private temporary folder and the files it writes there (and in the Favorites
// folder): folders of the user alone (mode 0700), files created fresh inside their folder and
// never through a symbolic link, so that no name and no planted link can send a write elsewhere.

#include <filesystem>
#include <optional>
#include <string_view>

namespace reader {

// The first usable of $XDG_RUNTIME_DIR/tagsprite, $XDG_CACHE_HOME/tagsprite and
// <system temp>/tagsprite-UID, created with mode 0700 when missing. A candidate is usable when it
// is a real folder (not a link) owned by the user; its mode is narrowed to 0700. Nothing when
// none is usable.
std::optional<std::filesystem::path> ChooseTempFolder();

// Chooses the temporary folder and clears what an earlier run left there: "tmp.vcf" and every
// file (not folder) whose name ends in ".wml". Other files stay.
std::optional<std::filesystem::path> PrepareTempFolder();

// The clean-up half, for a folder already chosen.
void ClearTempFolder(const std::filesystem::path& folder);

// `folder` made usable as a private folder (see ChooseTempFolder); false when it cannot be.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

enum class WriteOutcome { kWritten, kExists, kFailed };

// Writes `bytes` as `name` inside `folder`, replacing a file of that name: written to a fresh
// temporary name first and renamed over it, so a failure leaves no half-written file and a link
// of that name is replaced, not followed. `name` must be a plain file name (see SafeFileName).
WriteOutcome WriteReplacingFile(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

// Writes `bytes` as a new file `name` inside `folder`: kExists when anything of that name (a
// link included) is already there. A failed write removes the file again.
WriteOutcome WriteNewFile(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

}  // namespace reader
