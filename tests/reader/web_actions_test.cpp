// Web actions: bookmark parsing, the URL and favourite dialogs' commands, favourite files and
// the WML call page, with names from symbols kept inside their folders.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "reader/actions/web_actions.h"
#include "reader/core/find_text.h"
#include "reader_doubles.h"
#include "tests/support/run_program.h"

namespace reader {
namespace {

namespace fs = std::filesystem;

// Whatever an earlier run left under this name is removed before the folder is made anew, so a
// test that lists or counts files sees just its own.
fs::path FreshFolder(const std::string& name) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("web-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// An end of 0 sets no limit, so the search from 2 still finds the semicolon at 3. Any other end
// bounds where a match may begin, not where it stops: with end 3 that same semicolon is missed,
// while "bc" begins at 1, below its end of 2, and may finish at 3. No match gives -1.
TEST(FindTextTest, SearchesWithinItsRange) {
  const struct {
    std::u16string needle, text;
    int start, end;
    bool ignoreCase;
    int found;
  } cases[] = {
      {u";", u"a;b;c", 0, 0, false, 1},
      {u";", u"a;b;c", 2, 0, false, 3},
      {u";", u"a;b;c", 2, 3, false, -1},
      {u"bc", u"abc", 0, 2, false, 1},  // may run past end
      {u"mebkm:", u"MEBKM:x", 0, 0, true, 0},
      {u"mebkm:", u"MEBKM:x", 0, 0, false, -1},
      {u"c", u"abc", 9, 0, false, 2},  // a start beyond the text is its last position
      {u"x", u"abc", 0, 0, false, -1},
      {u"abcd", u"abc", 0, 0, false, -1},
      {u"ä", u"Ä", 0, 0, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindText(c.needle, c.text, c.start, c.end, c.ignoreCase), c.found)
        << std::string(c.needle.begin(), c.needle.end());
  }
}

TEST(ParseBookmarkTest, ValidAndInvalidBookmarks) {
  const struct {
    std::u16string text;
    bool parses;
    std::u16string url;
    std::u16string title;
  } cases[] = {
      {u"MEBKM:TITLE:Shop;URL:shop.test/a;;", true, u"http://shop.test/a\r\n", u"Shop"},
      {u"MEBKM:URL:http\\://x;;", true, u"http://x\r\n", u""},
      {u"mebkm:url:HTTPS\\://x;title:T;;\r\n ", true, u"https://x\r\n", u"T"},
      {u"MEBKM:URL: https://x;;", true, u"https://x\r\n", u""},
      {u"MEBKM:TITLE:a;TITLE:b;URL:x;;", false, u"", u""},
      {u"MEBKM:NOTE:x;URL:y;;", false, u"", u""},
      {u"MEBKM:URL:y;", false, u"", u""},
      {u"MEBKM:TITLE:only;;", false, u"", u""},
      {u"MEBKM:URL:a;URL:b;;", false, u"", u""},
      {u"MECARD:URL:y;;", false, u"", u""},
      {u"MEBKM:LONGKEYX:y;URL:z;;", false, u"", u""},
  };
  for (const auto& c : cases) {
    // Fresh buffers for each case keep the text of the bookmark before from passing as this one's
    // result.
    WorkBuffers buffers;
    const bool parsed = ParseBookmark(c.text, buffers.w1, buffers.w2);
    EXPECT_EQ(parsed, c.parses) << std::string(c.text.begin(), c.text.end());
    // After a refusal the buffers have no agreed content, so they are compared just for bookmarks
    // that parse.
    if (!parsed) continue;
    EXPECT_EQ(FieldText(buffers.w1), c.url);
    EXPECT_EQ(FieldText(buffers.w2), c.title);
  }
}

TEST(ParseBookmarkTest, TextWithUrlSplitsIntoTwoWords) {
  WorkBuffers buffers;
  // The title's buffer comes first here, the other way round from ParseBookmark, so both functions
  // leave the URL in w1 and the title in w2. White space around the two words is dropped, and so
  // is the third word.
  EXPECT_TRUE(SplitTextUrl(u"  Shop \n http://shop.test more", buffers.w2, buffers.w1));
  EXPECT_EQ(FieldText(buffers.w2), u"Shop");
  EXPECT_EQ(FieldText(buffers.w1), u"http://shop.test");
  EXPECT_FALSE(SplitTextUrl(u"http://only.test ", buffers.w2, buffers.w1));
  // Only a web address is taken from a text.
  for (const std::u16string_view text :
       {u"x javascript:alert(1)//http://", u"name file:///etc/shadow#http://", u"Shop shop.test", u"Shop http://"}) {
    EXPECT_FALSE(SplitTextUrl(text, buffers.w2, buffers.w1)) << std::string(text.begin(), text.end());
  }
  EXPECT_TRUE(SplitTextUrl(u"Shop HTTPS://shop.test", buffers.w2, buffers.w1));
}

// The actions run against doubles that record what would be shown, browsed or opened, so a test
// sets the dialog's answer, calls Run and then reads the records. The folder is named after the
// running test, which keeps tests from seeing each other's files.
class WebActionTest : public ::testing::Test {
 protected:
  WebActionTest() : folder_(FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Just the temp folder is made here. The favourites folder is left out, so the code under test
    // has to create it when the first favourite is saved.
    fs::create_directories(folder_ / "temp");
    context_.resources = &resources_;
    context_.mainWindow = &window_;
    context_.prompt = &prompt_;
    context_.launcher = &launcher_;
    context_.webDialogs = &dialogs_;
    context_.paths = {folder_, folder_ / "temp", folder_ / "Favorites"};
  }

  ResultRecord Record(std::int32_t type, std::u16string_view text) {
    ResultRecord record;
    // Zeroing the whole record first gives every field a defined value, as just the type and the
    // text are set afterwards.
    std::memset(&record, 0, sizeof record);
    record.type = type;
    CopyField(record.text, text);
    return record;
  }

  void Run(std::int32_t type, std::u16string_view text) {
    // The buffers are shared by all runs of a test, so they are cleared to keep one run's URL or
    // title out of the next.
    buffers_.Clear();
    const ResultRecord record = Record(type, text);
    if (type == TypeWtai) {
      WtaiPageAction(context_, record, buffers_);
    } else {
      BookmarkAction(context_, record, buffers_);
    }
  }

  fs::path folder_;
  ResourceModule resources_ = ResourceModule::BuiltIn();
  test::RecordingWindow window_;
  test::ScriptedPrompt prompt_;
  test::RecordingLauncher launcher_;
  test::ScriptedWebDialogs dialogs_;
  // Holds the addresses of the doubles above, which are members of the same fixture and so live as
  // long as it does.
  ActionContext context_;
  WorkBuffers buffers_;
};

TEST_F(WebActionTest, UrlDialogCommands) {
  dialogs_.urlCommand = UrlDialogCommand::kOpenUrl;
  Run(TypeMebkm, u"MEBKM:TITLE:Shop;URL:shop.test/a;;");
  // The URL alone: the parser's CR LF belongs to the shortcut file's line.
  EXPECT_EQ(dialogs_.shownUrls, std::vector<std::u16string>{u"http://shop.test/a"});
  EXPECT_EQ(launcher_.browsed, std::vector<std::string>{"http://shop.test/a"});
  EXPECT_EQ(window_.closeRequests, 1);

  // Cancelling still shows the URL but leaves the browsed list at the one entry from the run
  // before.
  dialogs_.urlCommand = UrlDialogCommand::kCancel;
  Run(TypeTextUrl, u"Shop http://shop.test");
  EXPECT_EQ(dialogs_.shownUrls.back(), u"http://shop.test");
  EXPECT_EQ(launcher_.browsed.size(), 1u);
  EXPECT_TRUE(dialogs_.favouriteShown.empty());

  // Neither text yields a URL: the first repeats its title and the second is a single word. Each
  // is shown unchanged in a message box instead of the dialog, and these are the first boxes of
  // the test because the runs above raise none.
  Run(TypeMebkm, u"MEBKM:TITLE:a;TITLE:b;URL:x;;");
  Run(TypeTextUrl, u"one");
  ASSERT_EQ(prompt_.boxes.size(), 2u);
  EXPECT_EQ(prompt_.boxes[0].text, u"MEBKM:TITLE:a;TITLE:b;URL:x;;");
  EXPECT_EQ(prompt_.boxes[0].caption, u"訊息");
  EXPECT_EQ(prompt_.boxes[1].text, u"one");
}

TEST_F(WebActionTest, FavouritesAreNumberedWhenTheNameIsTaken) {
  dialogs_.urlCommand = UrlDialogCommand::kAddFavourite;
  Run(TypeMebkm, u"MEBKM:TITLE:Shop;URL:shop.test/a;;");
  Run(TypeMebkm, u"MEBKM:TITLE:Shop;URL:shop.test/a;;");
  EXPECT_EQ(test_support::ReadWholeFile(folder_ / "Favorites" / "Shop.url"),
            "[InternetShortcut]\r\nURL=http://shop.test/a\r\n");
  // The number goes straight after the name and before the extension, so the second "Shop" becomes
  // "Shop1".
  EXPECT_TRUE(fs::exists(folder_ / "Favorites" / "Shop1.url"));
  ASSERT_EQ(dialogs_.favouriteShown.size(), 2u);
  EXPECT_EQ(dialogs_.favouriteShown[0].first, u"Shop");
  ASSERT_EQ(prompt_.boxes.size(), 2u);
  EXPECT_EQ(prompt_.boxes[0].text, u"加入我的最愛成功");
  EXPECT_EQ(prompt_.boxes[0].caption, u"訊息");
  EXPECT_EQ(window_.closeRequests, 0);

  // An emptied name is accepted and leaves just the extension as the file name. The URL's U+4E2D
  // must reach the file as the three UTF-8 bytes E4 B8 AD.
  dialogs_.editedName = u"";
  Run(TypeTextUrl, u"x http://e.test/\u4E2D");
  EXPECT_EQ(test_support::ReadWholeFile(folder_ / "Favorites" / ".url"),
            "[InternetShortcut]\r\nURL=http://e.test/\xE4\xB8\xAD\r\n");

  // Declining the favourite dialog saves nothing, so the folder still holds the three files from
  // before: two named after the shop and one with an empty name.
  dialogs_.favouriteOk = false;
  Run(TypeTextUrl, u"y http://e.test/");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "Favorites"), fs::directory_iterator()), 3);
}

TEST_F(WebActionTest, HostileFavouriteNamesStayInTheFolder) {
  dialogs_.urlCommand = UrlDialogCommand::kAddFavourite;
  // Each slash, control character and dot in these names becomes an underscore, so "../../x" turns
  // into six underscores and an x. The third name is split into two literals because the hex
  // escape would otherwise take the d as another digit.
  for (const std::u16string_view name : {u"../../x", u"a/b",
                                         u"c\x01"
                                         u"d",
                                         u".hidden"}) {
    dialogs_.editedName = name;
    Run(TypeTextUrl, u"n http://e.test/");
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_ / "Favorites")) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"______x.url", "_hidden.url", "a_b.url", "c_d.url"}));
  EXPECT_FALSE(fs::exists(folder_ / "x.url"));
}

TEST_F(WebActionTest, FavouriteFolderThatCannotBeWrittenIsReported) {
  // A plain file in the folder's place makes saving fail. The stream is a temporary, so the file
  // is written and closed before the action runs.
  std::ofstream(folder_ / "Favorites") << "a file, not a folder";
  dialogs_.urlCommand = UrlDialogCommand::kAddFavourite;
  Run(TypeTextUrl, u"n http://e.test/");
  ASSERT_EQ(prompt_.boxes.size(), 1u);
  EXPECT_EQ(prompt_.boxes[0].text, u"Saved Failed!");
  EXPECT_EQ(prompt_.boxes[0].caption, u"Bookmark");
}

// Puts the low byte of each unit first, so U+FEFF becomes FF FE, the byte order mark that opens
// the call page.
std::string Utf16Le(std::u16string_view text) {
  std::string out;
  for (const char16_t unit : text) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  return out;
}

TEST_F(WebActionTest, CallPageIsWrittenAndOpened) {
  Run(TypeWtai, u"wtai://wp/mc;0912345678");
  const fs::path page = folder_ / "temp" / "wtai_0912345678.wml";
  // The page is compared byte for byte, line ends included: CR LF throughout, except for a bare LF
  // after the last tag. The number stands in both the link and the visible text.
  const std::u16string expected =
      u"\uFEFF<?xml version='1.0'?>\r\n"
      u"<!DOCTYPE wml PUBLIC '-//WAPFORUM//DTD WML 1.1//EN'\r\n"
      u"'http://www.wapforum.org/DTD/wml_1.1.xml'>\r\n"
      u"<wml>\r\n<card title='撥打電話'>\r\n<p>\r\n"
      u"<a href='wtai://wp/mc;0912345678'>請點選撥打下列電話:0912345678</a>\r\n"
      u"</p>\r\n</card>\r\n</wml>\n";
  EXPECT_EQ(test_support::ReadWholeFile(page), Utf16Le(expected));
  EXPECT_EQ(launcher_.opened, std::vector<std::string>{"file://" + page.string()});
  EXPECT_EQ(window_.closeRequests, 1);
  EXPECT_TRUE(prompt_.boxes.empty());
}

// Hostile bookmarks: a URL with a control character is refused with a message that shows it,
// and no content line break reaches the shortcut file.
TEST_F(WebActionTest, HostileBookmarksOpenNothingAndWriteNoExtraLines) {
  const struct {
    std::int32_t type;
    std::u16string text;
    std::u16string shown;  // the message box, empty: the dialog opened
  } cases[] = {
      {TypeMebkm, u"MEBKM:URL:http\\://shop.test/a\r\n[Desktop Entry]\r\nExec=rm -rf ~;;",
       u"This address holds control characters (shown as symbols) and is not opened:\nhttp://shop.test/a\r\n"
       u"[Desktop Entry]\r\nExec=rm -rf ~"},
      {TypeMebkm, u"MEBKM:URL:http://a.test/\x1B]0;x\x07;;",
       u"This address holds control characters (shown as symbols) and is not opened:\nhttp://a.test/\x1B]0"},
      {TypeTextUrl, u"x javascript:alert(1)//http://", u"x javascript:alert(1)//http://"},
      {TypeWtai, u"wtai://wp/mc;0912\x07",
       u"This address holds control characters (shown as symbols) and is not opened:\n"
       u"wtai://wp/mc;0912\x07"},
  };
  // The dialog is told to open the URL, so an address that got as far as the dialog would show up
  // in the lists checked after the loop.
  dialogs_.urlCommand = UrlDialogCommand::kOpenUrl;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // Cleared for each case, so the single box checked below belongs to the case just run.
    prompt_.boxes.clear();
    Run(c.type, c.text);
    ASSERT_EQ(prompt_.boxes.size(), 1u);
    EXPECT_EQ(prompt_.boxes[0].text, c.shown);
  }
  EXPECT_TRUE(dialogs_.shownUrls.empty());
  EXPECT_TRUE(launcher_.browsed.empty());
  EXPECT_TRUE(launcher_.opened.empty());
  // A line break the user types into the dialog's URL cannot add lines to the shortcut either.
  EXPECT_EQ(InternetShortcut(u"http://a.test/\r\nExec=x\x7F"),
            "[InternetShortcut]\r\nURL=http://a.test/%0D%0AExec=x%7F\r\n");
}

TEST_F(WebActionTest, HostileCallNumbersStayInTheTempFolderAndAreEscaped) {
  Run(TypeWtai, u"wtai://wp/mc;../../x");
  // One number needs three treatments. In the file name just the slash is replaced, in the page
  // the quote and angle brackets become entities, and in the launched address they are
  // percent-encoded.
  Run(TypeWtai, u"wtai://wp/mc;a/b'><script>");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_ / "temp")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"wtai_______x.wml", "wtai_a_b'><script>.wml"}));
  EXPECT_FALSE(fs::exists(folder_ / "x.wml"));
  const std::string page = test_support::ReadWholeFile(folder_ / "temp" / "wtai_a_b'><script>.wml");
  // The page is UTF-16, so the wanted text is converted the same way before it is searched for as
  // bytes.
  EXPECT_NE(page.find(Utf16Le(u"href='wtai://wp/mc;a/b&apos;&gt;&lt;script&gt;'>")), std::string::npos);
  EXPECT_EQ(page.find(Utf16Le(u"<script>")), std::string::npos);
  EXPECT_EQ(launcher_.opened.back(), "file://" + (folder_ / "temp").string() + "/wtai_a_b%27%3E%3Cscript%3E.wml");
}

TEST_F(WebActionTest, CallPageThatCannotBeWrittenIsReported) {
  // This folder is never created, so the page cannot be written. The message then begins with the
  // full path, and the window is not asked to close.
  context_.paths.tempFolder = folder_ / "missing";
  Run(TypeWtai, u"wtai://wp/mc;0912");
  ASSERT_EQ(prompt_.boxes.size(), 1u);
  EXPECT_EQ(prompt_.boxes[0].caption, u"Wtai");
  const std::string path = (folder_ / "missing" / "wtai_0912.wml").string();
  EXPECT_EQ(prompt_.boxes[0].text, std::u16string(path.begin(), path.end()) + u" Saved Failed!");
  EXPECT_EQ(window_.closeRequests, 0);
}

TEST_F(WebActionTest, BrowserNeverGetsAnOptionLikeUrl) {
  dialogs_.urlCommand = UrlDialogCommand::kOpenUrl;
  // The second word has no web scheme, so it is refused before the launcher is reached. A browser
  // could take a word with leading dashes as a command-line option.
  Run(TypeTextUrl, u"x --new-window=evil");
  EXPECT_TRUE(launcher_.browsed.empty());
}

}  // namespace
}  // namespace reader
