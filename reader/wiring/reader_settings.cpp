/*
 * Turns environment variables into settings values, with a default wherever a variable gives
 * nothing usable. Nothing is cached, so each call reads the environment again. The small functions
 * feed the combined ones: the camera library and frame size go into ShellSettings, the search path
 * and contacts folder into ContentActionSettings. PrepareTempFolder goes further than reading and
 * clears the folder it chose.
 */
#include "reader/wiring/reader_settings.h"

#include <cstdio>

#include "camera/host/camera_library.h"
#include "platform/environment.h"
#include "reader/core/resource_module.h"
#include "reader/core/update_command.h"
#include "reader/platform/program_search.h"
#include "reader/platform/temp_folder.h"
#include "reader/shell/program_folder.h"

namespace reader {
namespace {

constexpr std::uint16_t kEnglishUnitedStates = 0x0409;

// Uses EnvironmentValue because EnvironmentSetting counts an empty variable as unset, which would
// bring in kDefaultSearchPath.
std::string SearchPath() {
  // A PATH set to nothing searches nowhere, as a shell does.
  return platform::EnvironmentValue("PATH").value_or(std::string(kDefaultSearchPath));
}

// Without a usable HOME the favourites end up under "/.local/share/tagsprite/Favorites".
std::filesystem::path HomeFolder() { return platform::EnvironmentPath("HOME").value_or("/"); }

}  // namespace

std::string CameraLibraryPath() {
  if (std::optional<std::string> path = platform::EnvironmentSetting("TAGSPRITE_CAMERA_LIBRARY")) return *path;
  const std::filesystem::path program = ProgramFolder();
  return (program.empty() ? std::filesystem::path(kCameraLibraryName) : program / kCameraLibraryName).string();
}

FrameSize FrameSizeFromEnvironment() {
  const std::optional<std::string> text = platform::EnvironmentSetting("TAGSPRITE_FRAME_SIZE");
  // An unset variable is silent; only a rejected value gets the message. Both return a default
  // FrameSize, which has to stay 160x120 for that message to be true.
  if (!text) return {};
  if (const std::optional<FrameSize> size = ParseFrameSize(*text)) return *size;
  std::fprintf(stderr,
               "tagsprite: TAGSPRITE_FRAME_SIZE=%s refused: WIDTHxHEIGHT with an even width from 160x120 to "
               "640x480; the frames stay 160x120\n",
               text->c_str());
  return {};
}

ShellSettings ShellSettingsFromEnvironment() { return {CameraLibraryPath(), FrameSizeFromEnvironment()}; }

LaunchCommands LaunchCommandsFromEnvironment() {
  // An empty string stands for "not set", so the default commands are left to ParseLaunchCommands.
  return ParseLaunchCommands(platform::EnvironmentSettingOr("TAGSPRITE_OPENER", ""),
                             platform::EnvironmentSettingOr("BROWSER", ""));
}

std::optional<std::filesystem::path> ChooseTempFolder() {
  return ChooseTempFolderUnder(platform::EnvironmentPath("XDG_RUNTIME_DIR"),
                               platform::EnvironmentPath("XDG_CACHE_HOME"));
}

std::optional<std::filesystem::path> PrepareTempFolder() {
  std::optional<std::filesystem::path> folder = ChooseTempFolder();
  if (folder) ClearTempFolder(*folder);
  return folder;
}

std::filesystem::path FavouritesFolderSetting() {
  // This variable names the folder itself and nothing is appended, whereas XDG_DATA_HOME=/d gives
  // /d/tagsprite/Favorites.
  if (std::optional<std::filesystem::path> setting = platform::EnvironmentPath("TAGSPRITE_FAVORITES")) return *setting;
  if (std::optional<std::filesystem::path> data = platform::EnvironmentPath("XDG_DATA_HOME"))
    return *data / "tagsprite" / "Favorites";
  return HomeFolder() / ".local" / "share" / "tagsprite" / "Favorites";
}

std::optional<std::filesystem::path> DefaultContactsFolder() {
  if (std::optional<std::filesystem::path> data = platform::EnvironmentPath("XDG_DATA_HOME"))
    return *data / "contacts" / "tagsprite";
  // Reads HOME directly, because the "/" that HomeFolder falls back to would give a folder under
  // the root instead of none.
  if (std::optional<std::filesystem::path> home = platform::EnvironmentPath("HOME"))
    return *home / ".local/share/contacts/tagsprite";
  return std::nullopt;
}

std::optional<std::filesystem::path> ContactsFolderSetting() {
  if (std::optional<std::filesystem::path> setting = platform::EnvironmentPath("TAGSPRITE_CONTACTS_DIR")) {
    return setting;
  }
  return DefaultContactsFolder();
}

ContentActionSettings ContentActionSettingsFromEnvironment() {
  // Members not set here keep their defaults; ReaderServices::ForProgram fills in handlesType
  // afterwards when the opener is the default one.
  ContentActionSettings settings;
  settings.skypeProgram = platform::EnvironmentSettingOr("TAGSPRITE_SKYPE", "");
  settings.searchPath = SearchPath();
  settings.contactsFolder = ContactsFolderSetting();
  return settings;
}

std::string FindSkypeProgram(const std::string& configured) { return FindSkypeProgramOnPath(configured, SearchPath()); }

std::uint16_t LanguageIdFromEnvironment() {
  // The first variable that is set decides alone: with LC_MESSAGES=de_DE.UTF-8 and
  // LANG=en_US.UTF-8 and no LC_ALL, LANG is never looked at.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const std::optional<std::string> locale = platform::EnvironmentSetting(variable))
      return LanguageIdOfLocale(*locale);
  }
  return kEnglishUnitedStates;
}

std::string UpdateHostSetting() { return platform::EnvironmentSettingOr("TAGSPRITE_UPDATE_HOST", DefaultUpdateHost()); }

}  // namespace reader
