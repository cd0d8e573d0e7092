// The actions behind the dispatcher's seam, reached the way the decode thread reaches them: a
// record goes to DispatchResult, which asks, runs the action and shows its result. A series of
// real symbols is rendered as camera frames, decoded, classified, dispatched and joined.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/utf16_converter.h"
#include "reader/actions/dispatch_result.h"
#include "reader/actions/reader_content_actions.h"
#include "reader/core/result_classifier.h"
#include "reader/platform/spawn_launcher.h"
#include "reader_doubles.h"
#include "reader_engine/engine_work_area.h"
#include "recording_program.h"
#include "support/run_program.h"
#include "symbol/symbol_encoder.h"
#include "tests/reader_engine/frame_generator.h"

namespace reader {
namespace {

// Drives the content actions through DispatchResult, with doubles standing in for the prompt,
// launcher, window and SMS sender. A test fills a record, queues an answer if a question is
// expected, dispatches, and then reads the boxes, opened targets, sent messages, close requests
// and written files. The answer has to be queued first, because the prompt returns Cancel when its
// queue is empty. Parts of a series are kept in the actions object between dispatches, so one
// series must go through one object.
class RecordingSms final : public SmsSender {
 public:
  SmsResult Send(const SmsAddress& destination, std::u16string_view message) override {
    sent.push_back(destination.address + u"|" + std::u16string(message));
    return result;
  }
  // Send returns this value, so a test sets it before the dispatch whose outcome it wants to
  // steer.
  SmsResult result = kSmsDelivered;
  std::vector<std::u16string> sent;
};

using test::Record;

// The doubles are a base class, so the context exists before the members below and outlives them.
// By the time the constructor body runs, actions_ is complete and its address can be stored.
class ContentActionsTest : public ::testing::Test, protected test::ActionDoubles {
 protected:
  ContentActionsTest() {
    // The folder name is the same on each run, so files from an earlier run have to go. The
    // contacts folder is deliberately not created here: the tests that list it rely on the actions
    // to make it.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "temp");
    context.contentActions = &actions_;
    context.paths = {folder_ / "data", folder_ / "temp", folder_ / "Favorites"};
  }

  // Runs while actions_ is being initialised and reads folder_, so folder_ must stay declared
  // ahead of actions_.
  ContentActionSettings Settings() const {
    ContentActionSettings settings;
    settings.contactsFolder = folder_ / "contacts";
    return settings;
  }

  // The same buffers serve each dispatch of a test, so text left over from one action would show
  // up in the next.
  void Dispatch(const ResultRecord& record) { DispatchResult(record, context, buffers_); }

  std::filesystem::path folder_ =
      std::filesystem::path(::testing::TempDir()) /
      ("actions-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  RecordingSms sms_;
  ReaderContentActions actions_{Settings(), sms_};
  WorkBuffers buffers_;
};

TEST_F(ContentActionsTest, NameCardsBecomeTmpVcfAndAreOpened) {
  // The comma parts family and given name: "Lin,Mei" is written as N "Lin;Mei;;;" and as FN "Lin
  // Mei".
  Dispatch(Record(TypeMecard, u"MECARD:N:Lin,Mei;TEL:0912;;"));
  const std::filesystem::path file = folder_ / "temp" / "tmp.vcf";
  EXPECT_EQ(test_support::ReadWholeFile(file),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN;CHARSET=UTF-8:Lin;Mei;;;\r\nTEL;CHARSET=UTF-8:0912\r\n"
            "FN;CHARSET=UTF-8:Lin Mei\r\nEND:VCARD\r\n");
  EXPECT_EQ(launcher.opened, std::vector<std::string>{file.string()});
  EXPECT_EQ(window.closeRequests, 1);
  EXPECT_TRUE(prompt.boxes.empty()) << "no question before a name card is opened";
}

TEST_F(ContentActionsTest, NameCardFailuresShowWhatTheDesignShows) {
  // In the first case the conversion stops at the unknown X-NICK field, and the box shows the card
  // as built so far: it has the name but no END line.
  const struct {
    std::int32_t type;
    std::u16string text;
    bool tempFolderMissing;
    std::u16string shown;
    std::u16string caption;
  } cases[] = {
      // Shown with its line breaks as the box shows them.
      {TypeMecard, u"MECARD:N:A;X-NICK:b;;", false, u"BEGIN:VCARD\nVERSION:3.0\nN:A;;;;\n", u"訊息"},
      {TypeMemory, u"MEMO", false, u"", u"訊息"},
      {TypeVcard, u"BEGIN:VCARD\r\nN:A\r\n", false, u"BEGIN:VCARD\nN:A\n", u"訊息"},
      {TypeMecard, u"MECARD:N:A;;", true, u"/temp/tmp.vcf Saved Failed!", u"Mecard"},
      {TypeMemory, u"MEMORY:m", true, u"/temp/tmp.vcf Saved Failed!", u"Memory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption.begin(), c.caption.end()));
    // The folder is not put back, so the cases that want it present must stand before those that
    // want it missing.
    if (c.tempFolderMissing) std::filesystem::remove_all(folder_ / "temp");
    prompt.boxes.clear();
    Dispatch(Record(c.type, c.text));
    ASSERT_EQ(prompt.boxes.size(), 1u);
    std::u16string shown = prompt.boxes[0].text;
    // The start of the path depends on the machine, so only the part from the last "/temp/" onward
    // is compared.
    if (c.tempFolderMissing) shown = shown.substr(shown.rfind(u"/temp/"));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(prompt.boxes[0].caption, c.caption);
  }
  EXPECT_TRUE(launcher.opened.empty());
  EXPECT_EQ(window.closeRequests, 0);
}

// Refuses each request but notes what Open was given, so a test can tell an opener that was tried
// and failed from one that was not tried.
class FailingOpener final : public Launcher {
 public:
  bool Open(std::string_view target) override {
    tried.emplace_back(target);
    return false;
  }
  bool Browse(std::string_view) override { return false; }
  bool Run(const std::vector<std::string>&) override { return false; }
  std::vector<std::string> tried;
};

// A name card no program takes is not lost without a word: the reader asks, as for the card code's
// cards, and keeps it in its own address book.
TEST_F(ContentActionsTest, ANameCardNoProgramTakesGoesToTheAddressBook) {
  FailingOpener failing;
  ContentActionSettings noHandler = Settings();
  // Claims a handler for each type except text/vcard, which sends the card to the address book
  // without the opener being asked.
  noHandler.handlesType = [](const std::string& type) { return type != "text/vcard"; };
  ReaderContentActions withoutHandler(noHandler, sms_);
  // Two routes lead to the address book: the opener refuses the file, or no program handles the
  // type. Both cards hold the same person, once with MECARD commas and once with vCard semicolons,
  // so one set of expectations fits both.
  const struct {
    bool openerFails;
    std::int32_t type;
    std::u16string text;
  } cases[] = {
      {true, TypeMecard, u"MECARD:N:Lin,Mei;TEL:0912;EMAIL:m@x.test;ADR:,,5號,台北市,,100,;;"},
      {false, TypeVcard,
       u"BEGIN:VCARD\r\nFN:Lin Mei\r\nTEL:0912\r\nEMAIL:m@x.test\r\nADR:;;5號;台北市;;100;\r\nEND:VCARD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Starting without the folder makes the count of one file below speak for this case alone.
    std::filesystem::remove_all(folder_ / "contacts");
    prompt.boxes.clear();
    // The two doubles are unrelated types; casting one to Launcher* gives the conditional a common
    // type.
    context.launcher = c.openerFails ? static_cast<Launcher*>(&failing) : &launcher;
    context.contentActions = c.openerFails ? &actions_ : &withoutHandler;
    prompt.QueueAnswer(true);
    Dispatch(Record(c.type, c.text));
    ASSERT_EQ(prompt.boxes.size(), 2u);
    // The address is put together as postal code, a space, then city and street without a gap:
    // "100", "台北市" and "5號" give "100 台北市5號".
    EXPECT_EQ(prompt.boxes[0].text, u"名稱 : Lin Mei\n電話 : 0912\n地址 : 100 台北市5號\n電子郵件:m@x.test");
    EXPECT_EQ(prompt.boxes[0].caption, u"確定要新增至連絡人嗎?");
    EXPECT_EQ(prompt.boxes[1].text, u"已新增至連絡人!");
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder_ / "contacts"), {});
    ASSERT_EQ(files.size(), 1u);
    const std::string vcard = test_support::ReadWholeFile(files[0]);
    // Searching with the line breaks on both sides matches a whole line, so a longer name or a
    // prefixed field would not pass.
    EXPECT_NE(vcard.find("\r\nFN:Lin Mei\r\n"), std::string::npos) << vcard;
    EXPECT_NE(vcard.find("\r\nADR;TYPE=HOME:;;5號;台北市;;100;\r\n"), std::string::npos) << vcard;
  }
  EXPECT_EQ(failing.tried.size(), 1u);
  EXPECT_TRUE(launcher.opened.empty()) << "nothing handles the type: the opener is not tried";
  EXPECT_EQ(window.closeRequests, 0) << "the reader stays open";
}

TEST_F(ContentActionsTest, AnAddressCardIsAddedToTheBook) {
  // An address card arrives already split into fields: the text field holds just the name, and the
  // postal code, city and street are filled in separately.
  ResultRecord card = Record(TypeAddressCard, u"王小明", u"0912");
  CopyField(card.zip, u"100");
  CopyField(card.city, u"台北市中正區");
  CopyField(card.address, u"5號");
  prompt.QueueAnswer(true);
  Dispatch(card);
  ASSERT_EQ(prompt.boxes.size(), 2u);
  EXPECT_EQ(prompt.boxes[1].text, u"已新增至連絡人!");
  EXPECT_EQ(prompt.boxes[1].caption, u"通訊錄");
  std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder_ / "contacts"), {});
  ASSERT_EQ(files.size(), 1u);
  const std::string vcard = test_support::ReadWholeFile(files[0]);
  EXPECT_NE(vcard.find("\r\nFN:王小明\r\n"), std::string::npos) << vcard;
  EXPECT_NE(vcard.find("\r\nADR;TYPE=HOME:;;5號;台北市中正區;;100;\r\n"), std::string::npos) << vcard;
}

TEST_F(ContentActionsTest, MessagesCallsAndMails) {
  prompt.QueueAnswer(true);
  // The blank and the plus sign before the number are dropped, so the sender gets "886912345678".
  Dispatch(Record(TypeSms, u"SMSTO: +886912345678:Hi"));
  EXPECT_EQ(sms_.sent, std::vector<std::u16string>{u"886912345678|Hi"});
  ASSERT_EQ(prompt.boxes.size(), 2u);
  EXPECT_EQ(prompt.boxes[1].text, u"簡訊傳送完成");

  sms_.result = kSmsNoModem;
  prompt.QueueAnswer(true);
  // This second form has no SMSTO prefix and parts number and message with a slash.
  Dispatch(Record(TypeSms, u"0912/Hi"));
  EXPECT_EQ(prompt.boxes.back().text, u"簡訊傳送失敗!");

  prompt.QueueAnswer(true);
  Dispatch(Record(TypeTel, u"0912345678"));
  prompt.QueueAnswer(true);
  // The body's "&" and "#" must be escaped as %26 and %23; left bare, they would end the body
  // field or the whole query in the mail URL.
  Dispatch(Record(TypeMatmsg, u"MATMSG:TO:a@b.test;SUB:Hi there;BODY:A&B #1;;"));
  EXPECT_EQ(launcher.opened,
            (std::vector<std::string>{"tel:0912345678", "mailto:a@b.test?Subject=Hi%20there&body=A%26B%20%231"}));
  // Four dispatches give two close requests, as many as there are opened targets.
  EXPECT_EQ(window.closeRequests, 2);
}

TEST_F(ContentActionsTest, TheRealLauncherHandsTheFilesAndCallsOn) {
  const std::filesystem::path opened = folder_ / "opened";
  const std::filesystem::path called = folder_ / "called";
  SpawnLauncher spawn({{test::RecordingProgram(folder_, "opener", opened).string()}, {}});
  context.launcher = &spawn;
  Dispatch(Record(TypeMemory, u"MEMORY:memo\r\nNAME1:Lin\r\nTEL1:0912\r\n"));
  // The child writes its record at its own pace, so the wait is needed. The record also shows that
  // the path arrived as a single argument.
  EXPECT_EQ(test::WaitForFile(opened), (folder_ / "temp" / "tmp.vcf").string() + "\n");
  EXPECT_EQ(test_support::ReadWholeFile(folder_ / "temp" / "tmp.vcf"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE;CHARSET=UTF-8:memo\r\nN;CHARSET=UTF-8:Lin;;;;\r\n"
            "TEL;CHARSET=UTF-8:0912\r\nFN;CHARSET=UTF-8:Lin\r\nEND:VCARD\r\n");

  ContentActionSettings settings = Settings();
  // The settings are handed over at construction, so the program has to be set before withSkype is
  // built.
  settings.skypeProgram = test::RecordingProgram(folder_, "skype", called).string();
  ReaderContentActions withSkype(settings, sms_);
  context.contentActions = &withSkype;
  Dispatch(Record(TypeSkype, u"echo123"));
  EXPECT_EQ(test::WaitForFile(called), "callto://echo123\n");
  // One request comes from opening the card and one from starting the call.
  EXPECT_EQ(window.closeRequests, 2);
}

// The symbols of a series as the encoder writes them, each rendered as a camera frame.
std::vector<std::vector<std::uint8_t>> SeriesFrames(const std::vector<std::string>& parts) {
  // The parity is the XOR over the bytes of all parts together, and each symbol carries the same
  // value. It must therefore be complete before the first symbol is encoded.
  std::uint8_t parity = 0;
  for (const std::string& part : parts) {
    for (const char byte : part) parity ^= static_cast<std::uint8_t>(byte);
  }
  std::vector<std::vector<std::uint8_t>> frames;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    symbol::CSymbolEncoder encoder;
    // The header takes the zero-based position and the number of the last part, so three parts are
    // written as 0, 1 and 2 with a last part of 2.
    encoder.SetStructuredAppend(
        symbol::StructuredAppendHeader{static_cast<int>(i), static_cast<int>(parts.size()) - 1, parity});
    EXPECT_EQ(encoder.Encode(symbol::kLevelM, 3, false, parts[i]), 3);
    const test_frames::EncodedSymbol symbol{encoder.modules(), encoder.size(), encoder.version()};
    frames.push_back(test_frames::RenderFrame(symbol, test_frames::FittedFrameParams(symbol, 8.0, 0.9, 0.4, 2.0)));
  }
  return frames;
}

TEST_F(ContentActionsTest, ASeriesOfRealFramesIsCollectedAndJoined) {
  // LNG counts 12 bytes of body: 4 from "GIF8" and 8 from "9a-body-". The third part lies wholly
  // beyond that and must be cut off.
  const std::vector<std::string> parts = {"CNTS:TYPE:image/gif;LNG:12;BODY:GIF8", "9a-body-", "tail beyond LNG"};
  const std::vector<std::vector<std::uint8_t>> frames = SeriesFrames(parts);
  std::vector<std::uint8_t> workArea(
      static_cast<std::size_t>(reader_engine::EngineWorkSize(test_frames::kFrameWidth, test_frames::kFrameHeight)));
  ResultRecord record{};
  platform::ReaderCodePages codePages;
  ResultClassification classification;
  // The classifier writes into this record, and the loop dispatches the same one, so each decode
  // has to be dispatched before the next overwrites it.
  classification.record = &record;
  classification.conversion.codePages = &codePages;
  // The parts come in the order 2, 3, 1. The one with the CNTS header arrives last, so they must
  // be joined by their position and not by their arrival.
  for (const std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{0}}) {
    ASSERT_EQ(reader_engine::EngineDecodeFrame(frames[i], workArea, test_frames::kFrameWidth, test_frames::kFrameHeight,
                                               24, ClassifierFor(classification)),
              1);
    ASSERT_EQ(record.type, TypeAppendPart);
    Dispatch(record);
  }
  // The first two scans each bring a box and the last one brings none. No answer is queued, yet
  // the parts collected so far are kept.
  ASSERT_EQ(prompt.boxes.size(), 2u);
  // The second scan was part 3 of 3, so the text names part 1 as the one still to come.
  EXPECT_EQ(prompt.boxes[1].text, u"此為分割資料第 3  /  3 個，還有第 1 個尚未掃描，繼續掃描下一個條碼?");
  // The extension follows from the type image/gif in the joined header.
  const std::filesystem::path output = folder_ / "temp" / "tagsprite_sa.gif";
  EXPECT_EQ(test_support::ReadWholeFile(output), "GIF89a-body-");
  EXPECT_EQ(launcher.opened, std::vector<std::string>{output.string()});
  EXPECT_EQ(window.closeRequests, 1);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "temp" / "satmp.txt"));
}

TEST_F(ContentActionsTest, AnyOtherContentAbandonsTheSeries) {
  ResultRecord part = Record(TypeAppendPart, u"", u"3:3:0:1:2");  // "ab" XORs to 3
  // A part carries raw bytes, not UTF-16 text, so both bytes go into the first unit of the field;
  // CopyField would have stored one unit for each character.
  std::memcpy(part.text.data(), "ab", 2);
  Dispatch(part);
  // Shows that the part was accepted; without this check the count of 0 below would prove nothing.
  EXPECT_EQ(actions_.series().PartCount, 1);
  Dispatch(Record(TypeSilent, u"x"));
  EXPECT_EQ(actions_.series().PartCount, 0);
}

}  // namespace
}  // namespace reader
