// Language resources: the language chosen from the environment, the English file shipped with
// the reader, the fall-back to the built-in texts, the placeholders and the update URL.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "reader/core/resource_format.h"
#include "reader/core/resource_module.h"
#include "reader/core/safe_file_name.h"
#include "reader/core/update_command.h"
#include "reader/platform/favourites_folder.h"

namespace reader {
namespace {

namespace fs = std::filesystem;

// Checks how the environment picks a language, what a language file or its absence yields, how
// placeholders are filled, and how the update URL, the favourites folder and file names are
// formed. The settings are read from the environment on each call, so a test sets a variable,
// calls and compares. Those variables are shared by the whole process, which is why tests clear or
// restore them: a value left behind could change the result of a later test.
TEST(ReaderResourcesTest, LanguageComesFromTheLocaleVariables) {
  // Encoding and modifier are ignored. A region without its own entry falls back to its language,
  // so en_IE gives 0x0409 while en_GB has 0x0809. C, POSIX and an empty locale count as English.
  const struct {
    std::string_view locale;
    std::uint16_t id;
  } cases[] = {
      {"zh_TW.UTF-8", 0x0404}, {"zh_CN.GB2312", 0x0804},
      {"ja_JP.eucJP", 0x0411}, {"en_US.UTF-8", 0x0409},
      {"en_GB", 0x0809},       {"en_IE.UTF-8@euro", 0x0409},
      {"de_AT", 0x0407},       {"C", 0x0409},
      {"POSIX", 0x0409},       {"", 0x0409},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageIdOfLocale(c.locale), c.id) << c.locale;

  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The machine's own locale must not take part: an LC_ALL set outside would override both values
  // below.
  for (const char* name : names) ::unsetenv(name);
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  ::setenv("LC_MESSAGES", "zh_TW.UTF-8", 1);
  // LC_MESSAGES outranks LANG, so the result is Chinese and not Japanese.
  EXPECT_EQ(LanguageIdFromEnvironment(), 0x0404);
  ::setenv("LC_ALL", "", 1);  // set but empty: passed over
  EXPECT_EQ(LanguageIdFromEnvironment(), 0x0404);
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(LanguageIdFromEnvironment(), 0x0409);
  for (const char* name : names) ::unsetenv(name);
  EXPECT_EQ(ResourceFileName(0x0404), "Tagsprite.0404.res");
  // The id is written as four lower-case hexadecimal digits with leading zeros; file names are
  // case-sensitive on Linux, so "0C04" would be another file.
  EXPECT_EQ(ResourceFileName(0x0c04), "Tagsprite.0c04.res");
}

TEST(ReaderResourcesTest, EnglishFileIsChosenUnderAnEnglishLocale) {
  const ResourceModule english = ResourceModule::ForLanguage(TAGSPRITE_DATA_DIR, LanguageIdOfLocale("en_US.UTF-8"));
  EXPECT_TRUE(english.loadedFromFile());
  EXPECT_EQ(english.String(40010), u"Connect to the Internet?");
  EXPECT_EQ(english.String(40009), u"Cancel");
  EXPECT_EQ(english.String(40019), u"Select to call this number: ");
  EXPECT_EQ(english.MenuItem(302, 40035), u" Online Update");
  EXPECT_EQ(english.DialogTitle(306), u"Add URL");
  EXPECT_EQ(english.DialogText(307, 1016), u"Favorite name:");
  // The six values are filled in strictly by position: a blank parts the postal code "100" from
  // the city "C", and the street "A" follows the city directly.
  EXPECT_EQ(FormatResource(english.String(40020), {u"N", u"P", u"100", u"C", u"A", u"E"}),
            u"Name: N\nPhone: P\nAddress: 100 CA\nE-mail: E");
  // Every text the built-in set has, the English file has too.
  const ResourceModule builtIn = ResourceModule::BuiltIn();
  for (const int id : {40002, 40009, 40010, 40011, 40012, 40013, 40014, 40015, 40016, 40017, 40018, 40019, 40020,
                       40021, 40022, 40023, 40024, 40025, 40029, 40030, 40031, 40034, 40035, 40036, 40037, 40038}) {
    EXPECT_FALSE(builtIn.String(id).empty()) << id;
    EXPECT_FALSE(english.String(id).empty()) << id;
  }
}

TEST(ReaderResourcesTest, MissingOrUnreadableFileMeansTheBuiltInTexts) {
  const fs::path folder = fs::path(::testing::TempDir()) / "resources-fallback";
  fs::create_directories(folder);
  // The folder is not emptied between runs, so this relies on no test writing a 0x0409 file into
  // it; the files below use 0x0411 and 0x0407.
  const ResourceModule missing = ResourceModule::ForLanguage(folder, 0x0409);
  EXPECT_FALSE(missing.loadedFromFile());
  EXPECT_EQ(missing.String(40010), u"確定要連上網際網路?");
  // Three ways to be unusable: bytes that are not valid UTF-8, a line without an equals sign, and
  // an empty file.
  for (const std::string& bytes :
       {std::string("string.40010 = \xFF\xFE"), std::string("no equals sign"), std::string("")}) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before ForLanguage reads them.
    std::ofstream(folder / ResourceFileName(0x0411), std::ios::binary | std::ios::trunc) << bytes;
    const ResourceModule broken = ResourceModule::ForLanguage(folder, 0x0411);
    EXPECT_FALSE(broken.loadedFromFile()) << bytes;
    EXPECT_EQ(broken.String(40021), u"訊息");
  }
  // A file that loads serves every text: what it lacks is missing, as in a language library.
  std::ofstream(folder / ResourceFileName(0x0407), std::ios::trunc) << "# partial\nstring.40021 = Nachricht\n";
  const ResourceModule partial = ResourceModule::ForLanguage(folder, 0x0407);
  EXPECT_EQ(partial.String(40021), u"Nachricht");
  EXPECT_EQ(partial.String(40010), u"");
}

TEST(ReaderResourcesTest, OnlyTextPlaceholdersAreFilled) {
  EXPECT_EQ(FormatResource(u"%s\n%s", {u"a", u"b"}), u"a\nb");
  // %d takes the next value just as %s does; the values are already text.
  EXPECT_EQ(FormatResource(u"%d / %d, %s", {u"1", u"3", u"2"}), u"1 / 3, 2");
  // %n and %x stay as they are. In "%%s" the first percent sign is kept and the following "%s"
  // takes "v"; the last "%s" has no value left and becomes empty, leaving the blank at the end.
  EXPECT_EQ(FormatResource(u"%n%x%%s %s", {u"v"}), u"%n%x%v ");
  EXPECT_EQ(FormatResource(u"%s and %s", {u"one"}), u"one and ");
}

TEST(ReaderResourcesTest, UpdateUrlCarriesTheVersion) {
  EXPECT_EQ(UpdateUrl("update.example.test"), u"http://update.example.test/?version=1096");
  EXPECT_EQ(UpdateUrl(std::string(200, 'h')).size(), 99u) << "cut at its 100-unit buffer";
  ::unsetenv("TAGSPRITE_UPDATE_HOST");
  EXPECT_EQ(UpdateHostSetting(), DefaultUpdateHost());
  ::setenv("TAGSPRITE_UPDATE_HOST", "mirror.example.test", 1);
  EXPECT_EQ(UpdateHostSetting(), "mirror.example.test");
  ::unsetenv("TAGSPRITE_UPDATE_HOST");
}

TEST(ReaderResourcesTest, FavouritesFolderFollowsItsSettingAndTheDataHome) {
  ::setenv("TAGSPRITE_FAVORITES", "/srv/favs", 1);
  EXPECT_EQ(FavouritesFolderSetting(), fs::path("/srv/favs"));
  ::unsetenv("TAGSPRITE_FAVORITES");
  ::setenv("XDG_DATA_HOME", "/home/u/data", 1);
  EXPECT_EQ(FavouritesFolderSetting(), fs::path("/home/u/data/tagsprite/Favorites"));
  ::setenv("XDG_DATA_HOME", "relative", 1);
  // Copied into a string because the setenv call below may invalidate the pointer that getenv
  // returned.
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/u", 1);
  // The XDG rules accept only absolute paths, so the value "relative" is passed over in favour of
  // .local/share under HOME.
  EXPECT_EQ(FavouritesFolderSetting(), fs::path("/home/u/.local/share/tagsprite/Favorites"));
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
}

TEST(ReaderResourcesTest, FileNamePartsFromSymbolsAreMadeSafe) {
  // Each unwanted character is replaced by one underscore, so the length stays the same: "../../x"
  // has six dots and slashes and gives six underscores. The control-character text is split into
  // two literals because a "d" straight after \x7F would be read as another hexadecimal digit.
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"0912345678", u"0912345678"},
      {u"../../x", u"______x"},
      {u"a/b\\c", u"a_b_c"},
      {u".hidden", u"_hidden"},
      {u"c\x01\x7F"
       u"d",
       u"c__d"},
      {u"a..b", u"a__b"},
      {u"名片", u"名片"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileNamePart(c.in), c.out);
}

}  // namespace
}  // namespace reader
