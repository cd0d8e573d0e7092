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
  ASSERT_NE(first, fs::directory_iterator());
  std::ifstream in(first->path());
  const std::string vcard((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(vcard.find("FN:ACME"), std::string::npos) << vcard;
  EXPECT_NE(vcard.find("0223456789"), std::string::npos) << vcard;
  EXPECT_NE(vcard.find("台北市中正區"), std::string::npos) << vcard;
}

TEST_F(SystemPhoneTest, NoAddressBookIsReportedAsSuch) {
  ::setenv("XDG_DATA_HOME", "relative/not/usable", 1);
  const char* home = std::getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  ::unsetenv("HOME");
  SystemPhone phone;
  EXPECT_EQ(phone.AddContact({LiteContact::Kind::kPerson, u"Wang", u"0912", {}, {}, {}, {}}),
            ContactOutcome::kNoAddressBook);
  if (!savedHome.empty()) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace reader_lite
