/*
 * Picks the favourites folder from the environment, taking the first variable that holds an
 * absolute path, and does not create it.
 */
#include "reader/platform/favourites_folder.h"

#include <cstdlib>

namespace reader {
namespace {

// Only absolute paths count, as the XDG variables are defined.
const char* AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // An unset, empty or relative value gives null, so the caller moves on to its next choice.
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::filesystem::path FavouritesFolderSetting() {
  if (const char* setting = AbsoluteVariable("TAGSPRITE_FAVORITES")) return setting;
  if (const char* data = AbsoluteVariable("XDG_DATA_HOME"))
    return std::filesystem::path(data) / "tagsprite" / "Favorites";
  const char* home = AbsoluteVariable("HOME");
  return std::filesystem::path(home != nullptr ? home : "/") / ".local" / "share" / "tagsprite" / "Favorites";
}

}  // namespace reader
