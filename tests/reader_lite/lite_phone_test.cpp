// The earlier reader's phone on this platform: its cards land in the reader's address book as
// vCard files, and a missing book is told apart from a failed write.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "reader_lite/wiring/lite_dispatch_services.h"

namespace reader_lite {
namespace {

namespace fs = std::filesystem;

// SystemPhone writes contacts into throwaway folders, and the vCard files are read back and
// searched for their properties. The fixture points XDG_DATA_HOME at a folder named after the
// process id, which makes contacts/tagsprite below it the default book. Other tests choose the
// book through the constructor or through TAGSPRITE_CONTACTS_DIR. TearDown removes the folder, so
// each test starts with an empty book.
class SystemPhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("lite-phone-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(SystemPhoneTest, CompanyCardBecomesAVcardInTheAddressBook) {
  SystemPhone phone;
  const LiteContact card{
      LiteContact::Kind::kCompany, u"ACME", u"0223456789", u"台北市中正區", u"X路5號", u"100", u"a@b.tw"};
  ASSERT_EQ(phone.AddContact(card), ContactOutcome::kAdded);
  const fs::path book = folder_ / "contacts" / "tagsprite";
  ASSERT_TRUE(fs::is_directory(book));
  const fs::directory_iterator first(book);
  // The iterator must not be dereferenced at its end, so an empty book has to stop the test here.
  ASSERT_NE(first, fs::directory_iterator());
  std::ifstream in(first->path());
  const std::string vcard((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(vcard.find("FN:ACME"), std::string::npos) << vcard;
  EXPECT_NE(vcard.find("0223456789"), std::string::npos) << vcard;
  EXPECT_NE(vcard.find("台北市中正區"), std::string::npos) << vcard;
}

// Reads the one card of a book. None or several fail the count but still return: an empty text, or
// the text of the file visited last.
std::string OnlyCard(const fs::path& book) {
  std::string text;
  int cards = 0;
  for (const auto& entry : fs::directory_iterator(book)) {
    std::ifstream in(entry.path());
    text.assign(std::istreambuf_iterator<char>(in), {});
    ++cards;
  }
  EXPECT_EQ(cards, 1) << book;
  return text;
}

TEST_F(SystemPhoneTest, PersonAndCompanyCardsUseDifferentProperties) {
  const fs::path people = folder_ / "people";
  const fs::path companies = folder_ / "companies";
  // Each card gets a book of its own, so that OnlyCard finds exactly one file in each.
  ASSERT_EQ(SystemPhone(people).AddContact({LiteContact::Kind::kPerson, u"Wang", u"0912", {}, {}, {}, {}}),
            ContactOutcome::kAdded);
  ASSERT_EQ(SystemPhone(companies).AddContact(
                {LiteContact::Kind::kCompany, u"ACME", u"0223456789", u"台北市中正區", u"X路5號", u"100", u"a@b.tw"}),
            ContactOutcome::kAdded);
  const std::string person = OnlyCard(people);
  // The line breaks on both sides pin the whole line; a bare N:Wang would also be found inside
  // FN:Wang. The undivided name goes into the first of the five parts.
  EXPECT_NE(person.find("\r\nN:Wang;;;;\r\n"), std::string::npos) << person;
  EXPECT_NE(person.find("\r\nFN:Wang\r\n"), std::string::npos) << person;
  EXPECT_NE(person.find("\r\nTEL;TYPE=HOME:0912\r\n"), std::string::npos) << person;
  EXPECT_EQ(person.find("ORG:"), std::string::npos) << person;
  const std::string company = OnlyCard(companies);
  EXPECT_NE(company.find("\r\nORG:ACME\r\n"), std::string::npos) << company;
  // A company has no personal name, yet the N line is still written, with all its parts empty.
  EXPECT_NE(company.find("\r\nN:;;;;\r\n"), std::string::npos) << company;
  EXPECT_NE(company.find("\r\nTEL;TYPE=WORK:0223456789\r\n"), std::string::npos) << company;
  // The order differs from that of the card: vCard puts the street before the town, then an empty
  // region and the postal code. The two empty parts in front are the post office box and the
  // address extension.
  EXPECT_NE(company.find("\r\nADR;TYPE=WORK:;;X路5號;台北市中正區;;100;\r\n"), std::string::npos) << company;
}

// Stands in for both the prompt and the main window, so no window is needed. Each question is
// answered with cancel, and messages and close requests are dropped.
class NoDialogs final : public reader::Prompt, public reader::MainWindow {
 public:
  bool AskOkCancel(std::u16string_view, std::u16string_view) override { return false; }
  void Show(std::u16string_view, std::u16string_view, reader::PromptIcon) override {}
  void PostClose() override {}
};

TEST_F(SystemPhoneTest, ContactsFolderSettingChoosesTheBook) {
  const fs::path book = folder_ / "chosen";
  ::setenv("TAGSPRITE_CONTACTS_DIR", book.c_str(), 1);
  NoDialogs dialogs;
  const reader::DispatchSeams seams{dialogs, dialogs};
  // The variable is unset again before the contact is added, so the services must have taken in
  // the folder while being constructed.
  const LiteDispatchServices services(seams, false, stdout, folder_);
  ::unsetenv("TAGSPRITE_CONTACTS_DIR");
  ASSERT_EQ(services.context().phone->AddContact({LiteContact::Kind::kPerson, u"Wang", u"0912", {}, {}, {}, {}}),
            ContactOutcome::kAdded);
  EXPECT_NE(OnlyCard(book).find("FN:Wang"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "contacts"));  // not the default book
}

TEST_F(SystemPhoneTest, NoAddressBookIsReportedAsSuch) {
  ::setenv("XDG_DATA_HOME", "relative/not/usable", 1);
  const char* home = std::getenv("HOME");
  // Copied before HOME is unset, because the pointer from getenv may not survive a change to the
  // environment.
  const std::string savedHome = home != nullptr ? home : "";
  ::unsetenv("HOME");
  // With a relative XDG_DATA_HOME and no HOME to fall back on, there is no place left for a
  // default book.
  SystemPhone phone;
  EXPECT_EQ(phone.AddContact({LiteContact::Kind::kPerson, u"Wang", u"0912", {}, {}, {}, {}}),
            ContactOutcome::kNoAddressBook);
  // TearDown does not know about HOME, so it is put back here for the tests that follow.
  if (!savedHome.empty()) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace reader_lite
