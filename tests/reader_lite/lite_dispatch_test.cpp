// The earlier reader's dispatcher over recording doubles: each raw type's prompt, its action and
// its messages, the company card's postal lookup and the safe forms of what goes to other programs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reader/reader_doubles.h"
#include "reader_lite/dispatch/lite_dispatch.h"
#include "reader_lite/dispatch/lite_postal_table.h"

namespace reader_lite {
namespace {

using reader::test::RecordingLauncher;
using reader::test::RecordingSound;
using reader::test::RecordingWindow;
using reader::test::ScriptedPrompt;

// Stands in for the phone: each call is stored in `sent` or `contacts`, and the answer comes from
// the two result fields, which a test sets before it dispatches.
class RecordingPhone final : public LitePhoneServices {
 public:
  bool SendShortMessage(std::u16string_view number, std::u16string_view text) override {
    // Number and message are joined with "|" so that one comparison checks both. The call is
    // recorded before the result is looked at, so a failed send still leaves its entry.
    sent.push_back(std::u16string(number) + u"|" + std::u16string(text));
    return sendResult == 0;
  }
  ContactOutcome AddContact(const LiteContact& contact) override {
    contacts.push_back(contact);
    return contactOutcome;
  }
  int sendResult = 0;  // the sender's result: 0 sent, anything else a failed send
  ContactOutcome contactOutcome = ContactOutcome::kAdded;
  std::vector<std::u16string> sent;
  std::vector<LiteContact> contacts;
};

// `Units` is deduced from the field, so one helper fills texts of different capacities.
template <std::size_t Units>
void Put(LiteText<Units>& text, std::string_view bytes) {
  StoreBytes(text, bytes);
}

// GoogleTest builds a new fixture for each test, so the recordings start empty there. Within a
// test they add up over several dispatches, which is why some tests clear them or look only at the
// last entry.
class LiteDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder, which TearDown deletes.
    pageFolder_ = std::filesystem::path(::testing::TempDir()) / ("lite-pages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pageFolder_);
    // The context holds the addresses of the fixture's own doubles, so what a dispatch does can be
    // read from them afterwards. "/data" is where the sound file is looked for, and the last entry
    // is the program started for Skype calls.
    context_ = {&window_, &prompt_, &launcher_, &sound_, &phone_, "/data", pageFolder_, "skypeforlinux"};
  }
  void TearDown() override { std::filesystem::remove_all(pageFolder_); }

  // Sets only the type and the first text. The other texts keep what the test put there or what an
  // earlier dispatch left, so card tests must fill them before calling this.
  void Dispatch(std::uint32_t rawType, std::string_view text1) {
    result_.rawType = rawType;
    Put(result_.text1, text1);
    LiteDispatch(context_, result_);
  }

  std::filesystem::path pageFolder_;
  RecordingWindow window_;
  ScriptedPrompt prompt_;
  RecordingLauncher launcher_;
  RecordingSound sound_;
  RecordingPhone phone_;
  LiteDispatchContext context_;
  LiteEngineResult result_;
};

TEST_F(LiteDispatchTest, CallAsksThenOpensTheNumberAndCloses) {
  prompt_.QueueAnswer(true);
  Dispatch(1, "0912345678");
  ASSERT_EQ(prompt_.boxes.size(), 1u);
  EXPECT_EQ(prompt_.boxes[0].text, u"0912345678");
  EXPECT_EQ(prompt_.boxes[0].caption, u"確定要撥出電話嗎?");
  EXPECT_EQ(launcher_.opened, std::vector<std::string>{"tel:0912345678"});
  EXPECT_EQ(window_.closeRequests, 1);
  EXPECT_EQ(sound_.played.at(0), std::filesystem::path("/data/find.wav"));
  // Cancel: nothing happens and the reader stays.
  Dispatch(1, "0912345678");
  // No answer was queued for the second dispatch, and the prompt then counts as refused: both
  // totals stay at those of the first.
  EXPECT_EQ(launcher_.opened.size(), 1u);
  EXPECT_EQ(window_.closeRequests, 1);
}

TEST_F(LiteDispatchTest, BrowserPrefixTestIsCaseSensitive) {
  const struct {
    std::uint32_t rawType;
    const char* text;
    const char* url;
  } cases[] = {
      {2, "http://x.tw", "http://x.tw"},
      {2, "HTTP://x", "http://HTTP://x"},
      {2, "x.tw", "http://x.tw"},
      {5, "https://x.tw", "https://x.tw"},
      {5, "http://x.tw", "http://x.tw"},
      // A URL that names its scheme is opened as it stands, whichever web type it came as.
      {2, "https://example.org/", "https://example.org/"},
  };
  for (const auto& c : cases) {
    launcher_.browsed.clear();
    // Every row dispatches once and is asked once, so it needs an answer of its own.
    prompt_.QueueAnswer(true);
    Dispatch(c.rawType, c.text);
    EXPECT_EQ(prompt_.boxes.back().caption, u"確定要連上網際網路?");
    EXPECT_EQ(launcher_.browsed, std::vector<std::string>{c.url}) << c.text;
  }
}

// The text is split at "/": "0912345678" is the number to send to and "Tea" the product. Box 0 is
// the question, box 1 the report on the send.
TEST_F(LiteDispatchTest, ProductPurchaseAsksAndSendsTheProduct) {
  prompt_.QueueAnswer(true);
  Dispatch(3, "0912345678/Tea");
  EXPECT_EQ(prompt_.boxes.at(0).text, u"您確定購買產品Tea\n嗎?");
  EXPECT_EQ(prompt_.boxes.at(0).caption, u"產品資訊");
  EXPECT_EQ(phone_.sent, std::vector<std::u16string>{u"0912345678|Tea"});
  EXPECT_EQ(prompt_.boxes.at(1).text, u"簡訊傳送完成!");
  EXPECT_EQ(prompt_.boxes.at(1).caption, u"交易訊息");
  EXPECT_EQ(prompt_.boxes.at(1).icon, reader::PromptIcon::kInformation);
  // Without "/" the whole text is both; a failed send is reported; UTF-8 is decoded first.
  phone_.sendResult = 1;
  prompt_.QueueAnswer(true);
  Dispatch(3, "\xE8\x8C\xB6");
  EXPECT_EQ(phone_.sent.back(), u"茶|茶");
  EXPECT_EQ(prompt_.boxes.back().text, u"簡訊傳送失敗!");
}

// The split is at the first colon, so "0912:hi:there" keeps "hi:there" whole. A leading "sms/" is
// dropped, and without a colon the number also serves as the message.
TEST_F(LiteDispatchTest, ShortMessageSplitsNumberAndMessage) {
  const struct {
    const char* text;
    const char16_t* sent;
  } cases[] = {{"sms/0912:hello", u"0912|hello"}, {"0912:hi:there", u"0912|hi:there"}, {"sms/0912", u"0912|0912"}};
  for (const auto& c : cases) {
    prompt_.QueueAnswer(true);
    Dispatch(18, c.text);
    EXPECT_EQ(phone_.sent.back(), c.sent) << c.text;
    EXPECT_EQ(prompt_.boxes.back().caption, u"傳送訊息");
  }
  // The boxes are not cleared between rows, so index 0 is still the question asked for the first
  // row.
  EXPECT_EQ(prompt_.boxes.at(0).text, u"您要傳送此簡訊內容嗎?\nhello");
  EXPECT_EQ(prompt_.boxes.at(0).caption, u"簡訊內容");
}

// Unlike the bare form, a prefixed text without a message sends an empty one. In the "?body=" form
// other parameters are skipped and percent escapes decoded as UTF-8: "%E8%8C%B6%" gives 茶, and the
// lone "%" at the end stays.
TEST_F(LiteDispatchTest, PrefixedShortMessagesGiveTheNumberAfterThePrefix) {
  const struct {
    const char* text;
    const char16_t* sent;
  } cases[] = {
      {"SMS:+15551234:Hello lite", u"+15551234|Hello lite"},
      {"SMSTO:0912345678:hi:there", u"0912345678|hi:there"},
      {"SMSTO:0912345678", u"0912345678|"},
      {"sms:+15551234?body=Hello%20lite", u"+15551234|Hello lite"},
      {"sms:0912?foo=1&body=%E8%8C%B6%", u"0912|茶%"},
      {"sms:0912", u"0912|"},
      {"0912/hello", u"hello|hello"},  // the card code's own form keeps its rule
  };
  for (const auto& c : cases) {
    prompt_.QueueAnswer(true);
    Dispatch(18, c.text);
    EXPECT_EQ(phone_.sent.back(), c.sent) << c.text;
  }
  EXPECT_EQ(prompt_.boxes.at(0).text, u"您要傳送此簡訊內容嗎?\nHello lite");
}

// A mailto URL passes through untouched in either letter case, while the MATMSG and colon forms
// are rebuilt as one, with spaces written as %20.
TEST_F(LiteDispatchTest, MailUrlsAndMatmsgKeepTheirFields) {
  const struct {
    const char* text;
    const char* url;
  } cases[] = {
      {"mailto:taro@example.jp?subject=Hi", "mailto:taro@example.jp?subject=Hi"},
      {"MAILTO:taro@example.jp", "MAILTO:taro@example.jp"},
      {"MATMSG:TO:taro@example.jp;SUB:Hi there;BODY:See you;;",
       "mailto:taro@example.jp?Subject=Hi%20there&body=See%20you"},
      {"taro@example.jp:Hi:body", "mailto:taro@example.jp?subject=Hi&body=body"},
  };
  for (const auto& c : cases) {
    launcher_.opened.clear();
    // No answer is queued, yet the URL is opened: mail does not depend on a confirmation.
    Dispatch(19, c.text);
    EXPECT_EQ(launcher_.opened, std::vector<std::string>{c.url}) << c.text;
  }
}

TEST_F(LiteDispatchTest, CompanyCardNamesTheDistrictAndExpandsTheAddress) {
  Put(result_.text2, "0223456789");
  Put(result_.text3, "X\xE8\xB7\xAF");  // X路
  // The part before "#" is the postal code, which also selects the district. The rest is the house
  // number: "5H" becomes 5號 and is appended to the street in the third text, while "2F" below
  // becomes 2樓.
  Put(result_.text4, "100#5H");
  Put(result_.text5, "a@b.tw");
  prompt_.QueueAnswer(true);
  Dispatch(11, "ACME");
  ASSERT_EQ(phone_.contacts.size(), 1u);
  const LiteContact& contact = phone_.contacts[0];
  EXPECT_EQ(contact.kind, LiteContact::Kind::kCompany);
  EXPECT_EQ(contact.postalCode, u"100");
  EXPECT_EQ(contact.city, u"台北市中正區");
  EXPECT_EQ(contact.street, u"X路5號");
  EXPECT_EQ(
      prompt_.boxes.at(0).text,
      u"公司名稱:\nACME\n公司電話:0223456789\n郵遞區號:100\n縣/市:台北市中正區\n路/街:\nX路5號\n電子郵件:\na@b.tw");
  EXPECT_EQ(prompt_.boxes.at(1).text, u"已新增至連絡人!");
  EXPECT_EQ(window_.closeRequests, 0);  // the reader stays open

  // An unknown code: empty district, the rest as usual; no address book: the COM error. (The
  // texts were decoded in place: a new frame brings them afresh.)
  Put(result_.text3, "X\xE8\xB7\xAF");
  // 999 is not in the postal table, so no district can be named.
  Put(result_.text4, "999#2F");
  phone_.contactOutcome = ContactOutcome::kNoAddressBook;
  prompt_.QueueAnswer(true);
  Dispatch(11, "ACME");
  EXPECT_EQ(phone_.contacts.back().city, u"");
  EXPECT_EQ(phone_.contacts.back().street, u"X路2樓");
  EXPECT_EQ(prompt_.boxes.back().text, u"Cannot start POOM session");
  EXPECT_EQ(prompt_.boxes.back().caption, u"COM Error");
}

TEST_F(LiteDispatchTest, PersonCardAddsNameAndTelephoneAndCloses) {
  Put(result_.text2, "0912345678");
  prompt_.QueueAnswer(true);
  Dispatch(10, "\xE7\x8E\x8B");  // 王
  EXPECT_EQ(prompt_.boxes.at(0).text, u"王\n0912345678");
  EXPECT_EQ(prompt_.boxes.at(0).caption, u"確定要新增至連絡人嗎?");
  ASSERT_EQ(phone_.contacts.size(), 1u);
  EXPECT_EQ(phone_.contacts[0].kind, LiteContact::Kind::kPerson);
  EXPECT_EQ(prompt_.boxes.at(1).caption, u"通訊錄");
  EXPECT_EQ(window_.closeRequests, 1);
}

TEST_F(LiteDispatchTest, TextsAreShownAndOtherCodesDoNothing) {
  Dispatch(16, "caf\xC3\xA9");
  EXPECT_EQ(prompt_.boxes.at(0).text, u"café");
  EXPECT_EQ(prompt_.boxes.at(0).caption, u"訊息");
  Dispatch(12, "x");
  EXPECT_EQ(prompt_.boxes.size(), 2u);
  Dispatch(0, "x");
  Dispatch(27, "x");
  EXPECT_EQ(prompt_.boxes.size(), 2u);
  EXPECT_TRUE(launcher_.opened.empty() && launcher_.ran.empty());
  // Four dispatches, four sounds: codes 0 and 27 show no box but still play one.
  EXPECT_EQ(sound_.played.size(), 4u);
}

TEST_F(LiteDispatchTest, SkypeAndMailGoOutAsSingleArguments) {
  Dispatch(8, "echo.123");
  EXPECT_EQ(launcher_.ran.at(0), (std::vector<std::string>{"skypeforlinux", "callto://echo.123"}));
  Dispatch(19, "a@b.tw");
  Dispatch(19, "a@b.tw:Hi there");
  Dispatch(19, "a@b.tw:Hi:body&cc=x@y:more");
  // In the last URL "&", "=", "@" and ":" of the body are escaped, so "&cc=" stays message text
  // and cannot add a recipient.
  EXPECT_EQ(launcher_.opened, (std::vector<std::string>{"mailto:a@b.tw", "mailto:a@b.tw?subject=Hi%20there",
                                                        "mailto:a@b.tw?subject=Hi&body=body%26cc%3Dx%40y%3Amore"}));
  EXPECT_EQ(window_.closeRequests, 4);
  // The "?" inside the address is escaped too, which keeps what follows from becoming a query.
  EXPECT_EQ(LiteMailtoUrl(u"a@b?cc=c@d"), "mailto:a@b%3Fcc=c@d");
}

TEST_F(LiteDispatchTest, CallPageIsWrittenInThePageFolderAndOpened) {
  Dispatch(17, "wtai://wp/mc;0912345678");
  const std::filesystem::path page = pageFolder_ / "wtai_0912345678.wml";
  ASSERT_TRUE(std::filesystem::exists(page));
  std::ifstream in(page, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // FF FE is the byte order mark of little-endian UTF-16.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  ASSERT_EQ(launcher_.browsed.size(), 1u);
  EXPECT_EQ(launcher_.browsed[0].rfind("file://", 0), 0u);
  EXPECT_NE(launcher_.browsed[0].find("wtai_0912345678.wml"), std::string::npos);
  EXPECT_EQ(window_.closeRequests, 1);
  // A number cannot name a path outside the folder.
  Dispatch(17, "wtai://wp/mc;../../x");
  EXPECT_FALSE(std::filesystem::exists(pageFolder_.parent_path().parent_path() / "x.wml"));
}

TEST_F(LiteDispatchTest, UnwritablePageIsReportedAndOpenedAnyway) {
  // Neither level of this folder exists, so the page file cannot be created.
  context_.pageFolder = pageFolder_ / "missing" / "deeper";
  Dispatch(17, "wtai://wp/mc;0912");
  ASSERT_EQ(prompt_.boxes.size(), 1u);
  EXPECT_EQ(prompt_.boxes[0].caption, u"Save Error:");
  // The box goes on with the page's own text, so only its beginning is compared.
  EXPECT_EQ(prompt_.boxes[0].text.rfind(u"Could not write file<?xml", 0), 0u);
  EXPECT_EQ(launcher_.browsed.size(), 1u);
  EXPECT_EQ(window_.closeRequests, 1);
}

// Indices 0 to 26 hold the counties with codes 1 to 27; the postal codes follow from index 27,
// starting at 100.
TEST(LitePostalTable, CountiesThenCodesInAscendingOrder) {
  const auto& table = LitePostalTable();
  EXPECT_EQ(table[0].code, 1);
  EXPECT_EQ(table[26].code, 27);
  EXPECT_EQ(table[27].code, 100);
  EXPECT_EQ(table[394].code, 983);
  EXPECT_EQ(std::u16string(table[FindPostalIndex(100)].name.data()), u"台北市中正區");
  EXPECT_EQ(std::u16string(table[FindPostalIndex(817)].name.data()), u"南海諸島東沙");
  EXPECT_EQ(std::u16string(table[0].name.data()), u"基隆市");
  // Each code must lead back to its own index, which would also fail if a code stood in the table
  // twice.
  for (int i = 0; i < kPostalEntryCount; ++i) EXPECT_EQ(FindPostalIndex(table[static_cast<std::size_t>(i)].code), i);
  EXPECT_EQ(FindPostalIndex(999), -1);
  EXPECT_EQ(FindPostalIndex(0), -1);
}

}  // namespace
}  // namespace reader_lite
