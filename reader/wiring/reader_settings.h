#pragma once
// The readers' settings, read from the environment where the programs are put together and
// handed to the libraries as values. Each variable follows platform/environment.h's rule (set to
// the empty string counts as unset); the XDG folders count only as absolute paths.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "camera/host/camera_capture.h"
#include "reader/actions/reader_content_actions.h"
#include "reader/platform/spawn_launcher.h"
#include "reader/shell/reader_shell.h"

namespace reader {

// $TAGSPRITE_CAMERA_LIBRARY, else kCameraLibraryName in the folder of the running program.
std::string CameraLibraryPath();

// $TAGSPRITE_FRAME_SIZE ("320x240"), else 160 x 120 (see ParseFrameSize). A value that is no
// such size is refused with a message on standard error, and the reader keeps 160 x 120.
FrameSize FrameSizeFromEnvironment();

// Both of the above.
ShellSettings ShellSettingsFromEnvironment();

// The opener from $TAGSPRITE_OPENER and the browser from $BROWSER (see ParseLaunchCommands).
LaunchCommands LaunchCommandsFromEnvironment();

// The first usable private folder under $XDG_RUNTIME_DIR, $XDG_CACHE_HOME or the system's
// temporary folder (see ChooseTempFolderUnder).
std::optional<std::filesystem::path> ChooseTempFolder();

// Chooses the temporary folder and clears what an earlier run left there (ClearTempFolder).
std::optional<std::filesystem::path> PrepareTempFolder();

// Where favourites are saved: $TAGSPRITE_FAVORITES, else $XDG_DATA_HOME/tagsprite/Favorites,
// else ~/.local/share/tagsprite/Favorites.
std::filesystem::path FavouritesFolderSetting();

// The address book: $XDG_DATA_HOME/contacts/tagsprite, else ~/.local/share/contacts/tagsprite;
// nothing when neither variable gives an absolute path.
std::optional<std::filesystem::path> DefaultContactsFolder();

// The address book the readers write: $TAGSPRITE_CONTACTS_DIR when it is an absolute path, else
// DefaultContactsFolder.
std::optional<std::filesystem::path> ContactsFolderSetting();

// The Skype program from $TAGSPRITE_SKYPE, the search path from $PATH and the address book from
// $TAGSPRITE_CONTACTS_DIR (an absolute path), when they are set; the defaults otherwise.
ContentActionSettings ContentActionSettingsFromEnvironment();

// The Skype program: `configured` when set, else the first of "skypeforlinux" and "skype" found
// on $PATH; empty when there is none.
std::string FindSkypeProgram(const std::string& configured);

// The user's language from LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty).
std::uint16_t LanguageIdFromEnvironment();

// The update server's host from $TAGSPRITE_UPDATE_HOST, else the build's default.
std::string UpdateHostSetting();

}  // namespace reader
