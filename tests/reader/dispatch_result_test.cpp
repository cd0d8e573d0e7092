// The dispatcher's branches: the sound, the prompts with their texts and captions, what each
// answer starts, the close request and the structured-append abandonment.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "reader/actions/dispatch_result.h"
#include "reader_doubles.h"

namespace reader {
namespace {

using test::Record;

// Each test builds a record, sends it through the dispatcher and reads what the recording doubles
// noted: boxes shown, programs started, sounds played and requests to close. The context holds
// pointers to the fixture's own members, so a test changes a double directly and the next dispatch
// sees it. Answers must be queued before the dispatch that asks for them. Doubles and work buffers
// live for the whole test, so their records add up over several dispatches unless the test clears
// them.
class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() {
    // The test's name is part of the path, so tests running at the same time in separate processes
    // do not delete each other's folder.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("dispatch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    // Only the temp folder is made here; the data and Favorites paths are handed over without
    // being created.
    std::filesystem::create_directories(folder_ / "temp");
    context_.resources = &resources_;
    context_.mainWindow = &window_;
    context_.prompt = &prompt_;
    context_.launcher = &launcher_;
    context_.sound = &sound_;
    context_.webDialogs = &dialogs_;
    context_.contentActions = &actions_;
    context_.paths = {folder_ / "data", folder_ / "temp", folder_ / "Favorites"};
  }

  // The same buffers go into every call, so text left by one dispatch is still there when the next
  // begins. The test on clearing them relies on this.
  void Dispatch(const ResultRecord& record) { DispatchResult(record, context_, buffers_); }

  std::filesystem::path folder_;
  ResourceModule resources_ = ResourceModule::BuiltIn();
  test::RecordingWindow window_;
  test::ScriptedPrompt prompt_;
  test::RecordingLauncher launcher_;
  test::RecordingSound sound_;
  test::ScriptedWebDialogs dialogs_;
  test::RecordingContentActions actions_;
  ActionContext context_;
  WorkBuffers buffers_;
};

// One row of the table: the record's type, text and phone, the answer given, and the question and
// close requests expected. For a name with a phone, the question shows the phone on a second line,
// as in "Doe\n0912".
struct PromptCase {
  std::int32_t type;
  std::u16string text;
  std::u16string phone;
  bool answer;
  std::u16string askedText;  // empty: no question
  std::u16string askedCaption;
  int closeRequests;
};

TEST_F(DispatchTest, EachTypeAsksWithItsTextAndCaption) {
  // clang-format off
  const PromptCase cases[] = {
      {TypeHttp, u"http://x.test", u"", true, u"http://x.test", u"確定要連上網際網路?", 1},
      {TypeHttps, u"https://x.test", u"", false, u"https://x.test", u"確定要連上網際網路?", 0},
      {TypeTel, u"0912", u"", true, u"0912", u"確定要撥出電話嗎?", 1},
      {TypeTel, u"0912", u"", false, u"0912", u"確定要撥出電話嗎?", 0},
      {TypeNamePhone, u"Doe", u"0912", false, u"Doe\n0912", u"確定要新增至連絡人嗎?", 0},
      {TypeMail, u"a@b.test", u"", true, u"a@b.test", u"確定傳送電子郵件?", 1},
      {TypeMatmsg, u"MATMSG:TO:a@b.test;;", u"", false, u"MATMSG:TO:a@b.test;;", u"確定傳送電子郵件?", 0},
  };
  // clang-format on
  for (const PromptCase& c : cases) {
    // Boxes and close requests start afresh for each row. The launcher and the actions are left to
    // collect, and are checked once after the loop.
    prompt_.boxes.clear();
    window_.closeRequests = 0;
    prompt_.QueueAnswer(c.answer);
    Dispatch(Record(c.type, c.text, c.phone));
    ASSERT_EQ(prompt_.boxes.size(), 1u) << c.type;
    EXPECT_TRUE(prompt_.boxes[0].question) << c.type;
    EXPECT_EQ(prompt_.boxes[0].text, c.askedText) << c.type;
    EXPECT_EQ(prompt_.boxes[0].caption, c.askedCaption) << c.type;
    EXPECT_EQ(window_.closeRequests, c.closeRequests) << c.type;
  }
  // The table holds two web addresses and two mails, but one of each is declined. A single entry
  // in each list thus shows that Cancel starts nothing.
  EXPECT_EQ(launcher_.browsed, std::vector<std::string>{"http://x.test"});
  EXPECT_EQ(launcher_.opened, std::vector<std::string>{"mailto:a@b.test"});
  EXPECT_EQ(actions_.calls, std::vector<std::u16string>{u"0912"});
  EXPECT_TRUE(actions_.contacts.empty()) << "Cancel adds nothing";
}

TEST_F(DispatchTest, EveryDispatchPlaysTheSoundEvenWithoutAPrompt) {
  for (const std::int32_t type : {TypeSilent, TypeVcalendar}) Dispatch(Record(type, u"BEGIN:VCALENDAR"));
  EXPECT_TRUE(prompt_.boxes.empty());
  EXPECT_EQ(window_.closeRequests, 0);
  ASSERT_EQ(sound_.played.size(), 2u);
  // The sound is named by its path under the data folder. The file does not exist; the double just
  // records what it was asked to play.
  EXPECT_EQ(sound_.played[0], folder_ / "data" / "find.wav");
}

TEST_F(DispatchTest, TextTypesAreShownAsText) {
  // The casts give the list a single element type, without which the loop could not deduce one.
  // All three types must end in the same plain box, the one given as a bare number included.
  for (const std::int32_t type : {std::int32_t{TypeText}, std::int32_t{TypeShown}, std::int32_t{23}})
    Dispatch(Record(type, u"plain"));
  ASSERT_EQ(prompt_.boxes.size(), 3u);
  for (const auto& box : prompt_.boxes) {
    EXPECT_FALSE(box.question);
    EXPECT_EQ(box.text, u"plain");
    EXPECT_EQ(box.caption, u"訊息");
  }
}

TEST_F(DispatchTest, ContactIsConfirmedAfterItWasSaved) {
  ResultRecord card = Record(TypeAddressCard, u"王小明", u"0912");
  CopyField(card.zip, u"100");
  CopyField(card.city, u"台北市中正區");
  CopyField(card.address, u"5號");
  CopyField(card.email, u"a@b.test");
  prompt_.QueueAnswer(true);
  Dispatch(card);
  ASSERT_EQ(prompt_.boxes.size(), 2u);
  // The postal code is followed by a blank, while city and address are joined directly: 100,
  // 台北市中正區 and 5號 give "100 台北市中正區5號".
  EXPECT_EQ(prompt_.boxes[0].text, u"名稱 : 王小明\n電話 : 0912\n地址 : 100 台北市中正區5號\n電子郵件:a@b.test");
  EXPECT_EQ(prompt_.boxes[0].caption, u"確定要新增至連絡人嗎?");
  EXPECT_EQ(prompt_.boxes[1].text, u"已新增至連絡人!");
  EXPECT_EQ(prompt_.boxes[1].caption, u"通訊錄");
  actions_.contactSaves = false;
  prompt_.QueueAnswer(true);
  Dispatch(card);
  // The first dispatch left two boxes, the question and the confirmation. The second adds its
  // question alone, which makes three.
  EXPECT_EQ(prompt_.boxes.size(), 3u) << "a failed save shows nothing more";
}

TEST_F(DispatchTest, ShortMessageIsAskedSentAndReported) {
  prompt_.QueueAnswer(true);
  Dispatch(Record(TypeSms, u"SMSTO:0912:hello"));
  actions_.sendResult = 5;
  prompt_.QueueAnswer(true);
  Dispatch(Record(TypeSms, u"SMSTO:0912:hello"));
  actions_.smsParses = false;
  Dispatch(Record(TypeSms, u"SMSTO:"));
  // The sent message gives a question and a report, and so does the failed one. The text that
  // cannot be parsed gives one plain box and takes no answer, so the total is 2 + 2 + 1.
  ASSERT_EQ(prompt_.boxes.size(), 5u);
  EXPECT_EQ(prompt_.boxes[0].text, u"0912\n簡訊內容\nhello") << "the recipient is shown";
  EXPECT_EQ(prompt_.boxes[0].caption, u"您要傳送此簡訊內容嗎?");
  EXPECT_EQ(prompt_.boxes[1].text, u"簡訊傳送完成");
  EXPECT_EQ(prompt_.boxes[1].caption, u"傳送訊息");
  EXPECT_EQ(prompt_.boxes[1].icon, PromptIcon::kInformation);
  EXPECT_EQ(prompt_.boxes[3].text, u"簡訊傳送失敗!");
  EXPECT_EQ(prompt_.boxes[4].text, u"SMSTO:");
  EXPECT_EQ(prompt_.boxes[4].caption, u"訊息");
  // The failed message is listed as well, since it did reach the sender; the unparsed one never
  // got that far.
  EXPECT_EQ(actions_.sent, (std::vector<std::u16string>{u"0912|hello", u"0912|hello"}));
  EXPECT_EQ(window_.closeRequests, 0) << "a short message leaves the reader open";
}

TEST_F(DispatchTest, ActionsWithoutPromptAndMissingActions) {
  Dispatch(Record(TypeVcard, u"BEGIN:VCARD"));
  Dispatch(Record(TypeSkype, u"echo123"));
  actions_.mailBuilds = false;
  Dispatch(Record(TypeMailto, u"MAILTO:"));
  EXPECT_EQ(actions_.vcards, std::vector<std::u16string>{u"BEGIN:VCARD"});
  EXPECT_EQ(actions_.skypeCalls, std::vector<std::u16string>{u"echo123"});
  // The vCard and the Skype call go straight to their actions without a box. The one box comes
  // from the mail that could not be built, whose text is shown instead.
  ASSERT_EQ(prompt_.boxes.size(), 1u);
  EXPECT_EQ(prompt_.boxes[0].text, u"MAILTO:");

  context_.contentActions = nullptr;  // a reader without those actions shows the text
  Dispatch(Record(TypeTel, u"0912"));
  ASSERT_EQ(prompt_.boxes.size(), 2u);
  EXPECT_FALSE(prompt_.boxes[1].question);
  EXPECT_EQ(prompt_.boxes[1].text, u"0912");
}

TEST_F(DispatchTest, AnyOtherDispatchAbandonsTheSeriesInProgress) {
  // A part must not abandon the series it belongs to, so the count stays at zero until a record of
  // another type arrives. Even a silent one is enough.
  Dispatch(Record(TypeAppendPart, u"part", u"1:2:0:1:4"));
  EXPECT_EQ(actions_.partsCollected, 1);
  EXPECT_EQ(actions_.abandoned, 0);
  Dispatch(Record(TypeSilent, u""));
  EXPECT_EQ(actions_.abandoned, 1);
}

TEST_F(DispatchTest, WorkBuffersAreClearedAtEveryDispatch) {
  // The bookmark below has no title. If this text survived into the dispatch, it could appear as
  // the title in place of the prompt text.
  CopyField(buffers_.w2, u"left over");
  dialogs_.urlCommand = UrlDialogCommand::kAddFavourite;
  Dispatch(Record(TypeMebkm, u"MEBKM:URL:shop.test;;"));
  ASSERT_EQ(dialogs_.favouriteShown.size(), 1u);
  EXPECT_EQ(dialogs_.favouriteShown[0].first, u"請輸入檔名") << "an empty title gets the prompt text";
}

// Whatever a symbol holds, a box shows its control characters as symbols, and a long run is
// given places to wrap; a URL with a control character is not offered at all.
TEST_F(DispatchTest, BoxesShowControlCharactersVisiblyAndRefuseSuchUrls) {
  // The address types in the table share this opening line, which is followed by the address with
  // its control characters made visible.
  const std::u16string refused = u"This address holds control characters (shown as symbols) and is not opened:\n";
  const struct {
    std::int32_t type;
    // Some literals are split after \x07 because a hex escape takes in all the hex digits that
    // follow it: "\x07b" would be the single character 0x7B.
    std::u16string text;
    // A control character below 0x20 is shown as 0x2400 plus its code, so 0x1B becomes U+241B;
    // 0x7F becomes U+2421 and 0x9B becomes U+FFFD. In plain text, "\r\n" turns into an ordinary
    // line break. The run of 50 letters gets a zero-width space after 32, leaving 18.
    std::u16string shown;
    bool question;
  } cases[] = {
      {TypeText,
       u"a\x1B]0;title\x07"
       u"b\r\nc\x7F\u009B",
       u"a\u241B]0;title\u2407b\nc\u2421\uFFFD", false},
      {TypeHttp, u"http://trusted.example\r\r\r@evil.example/",
       refused + u"http://trusted.example\u240D\u240D\u240D@evil.example/", false},
      {TypeTel, u"0912\x1B[8m345", refused + u"0912\u241B[8m345", false},
      {TypeSkype,
       u"echo\x07"
       u"123",
       refused + u"echo\u2407"
                 u"123",
       false},
      {TypeHttps, u"https://" + std::u16string(50, u'a') + u".test/",
       u"https://" + std::u16string(32, u'a') + u"\u200B" + std::u16string(18, u'a') + u".test/", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    prompt_.boxes.clear();
    Dispatch(Record(c.type, c.text));
    ASSERT_EQ(prompt_.boxes.size(), 1u);
    EXPECT_EQ(prompt_.boxes[0].text, c.shown);
    EXPECT_EQ(prompt_.boxes[0].question, c.question);
  }
  // No answer was queued, so the https question must not open anything either. The refused
  // addresses were never offered.
  EXPECT_TRUE(launcher_.browsed.empty());
  EXPECT_TRUE(actions_.calls.empty());
  EXPECT_TRUE(actions_.skypeCalls.empty());
}

}  // namespace
}  // namespace reader
