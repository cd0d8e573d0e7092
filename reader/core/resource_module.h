#pragma once
// The reader's localised texts: soft keys, menus, dialog texts and the action strings. They come
// from the language's resource file "Tagsprite.LLLL.res" when it can be read, else from the
// built-in Traditional Chinese set. A file that loads serves every text; an identifier it lacks
// is missing (empty), as with any language library.
//
// File format (ours): UTF-8 text, one "KEY = TEXT" per line; blank lines and lines starting with
// "#" are skipped; in TEXT, \n, \t and \\ stand for a line break, a tab and a backslash, and
// leading and trailing blanks around KEY and TEXT are dropped (write \s for a kept leading
// space). Keys: "string.ID" for string resources, "menu.BAR.COMMAND" for menu items and
// "dialog.ID.title" / "dialog.ID.CONTROL" for dialog texts.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace reader {

class ResourceModule {
 public:
  // The program's own Traditional Chinese texts.
  static ResourceModule BuiltIn();
  // The resource file of `languageId` in `folder` when it reads, else the built-in texts; a
  // missing or unreadable file is not reported.
  static ResourceModule ForLanguage(const std::filesystem::path& folder, std::uint16_t languageId);
  // The texts of one resource file; nothing when it cannot be read or is not such a file.
  static std::optional<ResourceModule> FromFile(const std::filesystem::path& file);

  std::u16string_view String(int id) const;
  std::u16string_view MenuItem(int menuBar, int command) const;
  std::u16string_view DialogTitle(int dialog) const;
  std::u16string_view DialogText(int dialog, int control) const;

  bool loadedFromFile() const { return loadedFromFile_; }

 private:
  std::u16string_view Text(const std::string& key) const;

  std::map<std::string, std::u16string, std::less<>> texts_;
  bool loadedFromFile_ = false;
};

// "Tagsprite.%.4x.res": the language identifier in four lower-case hexadecimal digits.
std::string ResourceFileName(std::uint16_t languageId);

// The Windows language identifier of a POSIX locale name ("zh_TW.UTF-8" gives 0x0404, "en_GB"
// 0x0809, any other English 0x0409); 0x0409 for "C", "POSIX", an empty or an unknown name.
std::uint16_t LanguageIdOfLocale(std::string_view locale);

// The user's language from LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty).
std::uint16_t LanguageIdFromEnvironment();

}  // namespace reader
