// A symbol's text may hold half of a UTF-16 surrogate pair. Wherever the reader turns such a text
// into bytes for others (a vCard file, a URL handed to the browser or the opener, a file name),
// the lone half becomes U+FFFD, so that what goes out is well-formed UTF-8 and nothing is lost
// around it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "reader/actions/web_actions.h"
#include "reader/core/shell_open.h"
#include "reader/core/vcard.h"
#include "reader/platform/contacts_book.h"
#include "reader_doubles.h"
#include "tests/support/scratch_folder.h"

namespace reader {
namespace {

constexpr char16_t kHighHalf = 0xD83D;  // the first half of U+1F600
constexpr char16_t kLowHalf = 0xDE00;   // its second half
const std::string kReplacement = "\xEF\xBF\xBD";

// "A", the lone half, "B".
std::u16string Around(char16_t half) { return std::u16string(u"A") + half + u"B"; }

TEST(LoneSurrogate, VcardFileAndAddressBookCardCarryTheReplacement) {
  for (const char16_t half : {kHighHalf, kLowHalf}) {
    const std::optional<std::string> file = VcardFileBytes(u"BEGIN:VCARD\r\nFN:" + Around(half) + u"\r\nEND:VCARD");
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("FN;CHARSET=UTF-8:A" + kReplacement + "B\r\n"), std::string::npos) << *file;

    ContactFields fields;
    fields.name = Around(half);
    const std::string card = ContactVcard(fields, "uid");
    EXPECT_NE(card.find("\r\nFN:A" + kReplacement + "B\r\n"), std::string::npos) << card;
  }
  // A whole pair stays one character; a high half followed by anything else is lone.
  const std::optional<std::string> paired =
      VcardFileBytes(u"BEGIN:VCARD\r\nFN:" + std::u16string{kHighHalf, kLowHalf, kHighHalf, u'x'} + u"\r\nEND:VCARD");
  ASSERT_TRUE(paired.has_value());
  EXPECT_NE(paired->find(":\xF0\x9F\x98\x80" + kReplacement + "x\r\n"), std::string::npos) << *paired;
}

TEST(LoneSurrogate, UrlsToTheBrowserAndTheOpenerCarryTheReplacement) {
  test::RecordingLauncher launcher;
  OpenInBrowser(launcher, u"http://example.org/" + Around(kLowHalf));
  ShellOpen(launcher, u"mailto:a@b?subject=" + Around(kHighHalf));
  EXPECT_EQ(launcher.browsed, std::vector<std::string>{"http://example.org/A" + kReplacement + "B"});
  EXPECT_EQ(launcher.opened, std::vector<std::string>{"mailto:a@b?subject=A" + kReplacement + "B"});
  EXPECT_EQ(InternetShortcut(Around(kHighHalf)), "[InternetShortcut]\r\nURL=A" + kReplacement + "B\r\n");
}

TEST(LoneSurrogate, FileNamesCarryTheReplacement) {
  EXPECT_EQ(WtaiPageFileName(u"wtai://wp/mc;12" + std::u16string(1, kHighHalf)), "wtai_12" + kReplacement + ".wml");
  test_support::ScratchFolder folder("lone-surrogate");
  ASSERT_EQ(WriteFavourite(folder.path(), Around(kLowHalf), u"http://example.org/"), StoreOutcome::kWritten);
  const std::filesystem::path favourite = folder.path() / ("A" + kReplacement + "B.url");
  ASSERT_TRUE(std::filesystem::is_regular_file(favourite));
  std::ifstream in(favourite, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[InternetShortcut]\r\nURL=http://example.org/\r\n");
}

}  // namespace
}  // namespace reader
