#pragma once
// Where favourites are saved: the setting $TAGSPRITE_FAVORITES, else
// $XDG_DATA_HOME/tagsprite/Favorites, else ~/.local/share/tagsprite/Favorites.

#include <filesystem>

namespace reader {

std::filesystem::path FavouritesFolderSetting();

}  // namespace reader
