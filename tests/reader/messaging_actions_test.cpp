// Messaging: how SMS, mail and call contents are taken apart, the mailto URLs handed on, the
// number clean-up, and short messages sent through a fake ModemManager on a private D-Bus.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fake_modem_manager.h"
#include "reader/core/messaging_actions.h"
#include "reader/platform/sms_sender.h"
#include "reader/wiring/reader_settings.h"
#include "reader_doubles.h"

namespace reader {
namespace {

// Tables of contents run through the parsers, which write into work buffers owned by the caller
// and report whether the content could be used. For a short message the number goes to the first
// buffer and the text to the second; for mail the finished URL goes to the first. Calls are
// checked by what the recording launcher was asked to start. The last tests send messages over a
// D-Bus daemon of their own, with a fake modem service, so no real modem is touched.
TEST(ParseSmsTest, SplitsNumberAndMessage) {
  const struct {
    std::u16string text;
    // False where the number is empty or no separator follows it; number and message are then not
    // looked at.
    bool parsed;
    std::u16string number;
    // The first separator ends the number and later colons belong to the message, so "Hello:
    // again" stays whole. In a query only the body key counts, in any letter case, and its escapes
    // are decoded: %E8%8C%B6%3A%20ok becomes "茶: ok".
    std::u16string message;
  } cases[] = {
      {u"SMSTO:0912345678:Hello", true, u"0912345678", u"Hello"},
      {u"smsto:0912345678:Hello: again", true, u"0912345678", u"Hello: again"},
      {u"SMS:0912345678", true, u"0912345678", u""},
      {u"SMSTO::Hello", false, u"", u""},
      {u"0912/hi:there", true, u"0912", u"hi:there"},  // "/" is looked for before ":"
      {u"0912:hi", true, u"0912", u"hi"},
      {u"/hi", false, u"", u""},
      {u"0912 hi", false, u"", u""},
      // "sms:" URIs (RFC 5724) reach the parser as "SMSTO:" + the rest.
      {u"SMSTO:+15551234?body=Hi%20there", true, u"+15551234", u"Hi there"},
      {u"SMSTO:+15551234?foo=1&BODY=%E8%8C%B6%3A%20ok", true, u"+15551234", u"茶: ok"},
      {u"SMSTO:+15551234?subject=x", true, u"+15551234", u""},
      {u"SMSTO:0912?body=%FF", true, u"0912", u"%FF"},  // not UTF-8 once decoded: kept as written
      {u"SMSTO:?body=x", false, u"", u""},
      {u"SMSTO:0912:Are you there?", true, u"0912", u"Are you there?"},
  };
  for (const auto& c : cases) {
    // Fresh buffers ensure that nothing from the previous case can pass for this one's number or
    // message.
    WorkBuffers buffers;
    EXPECT_EQ(ParseSms(c.text, buffers.w1, buffers.w2), c.parsed) << std::string(c.text.begin(), c.text.end());
    if (!c.parsed) continue;
    EXPECT_EQ(FieldText(buffers.w1), c.number);
    EXPECT_EQ(FieldText(buffers.w2), c.message);
  }
}

TEST(SmsNumberTest, LeadingBlanksAndThePlusGo) {
  const SmsAddress international = CleanSmsNumber(u" \r\n+886912345678");
  // The blank, the line break and then the plus are dropped from the front, and the digits stay as
  // they are.
  EXPECT_EQ(international.address, u"886912345678");
  EXPECT_EQ(international.type, kSmsAddressInternational);
  EXPECT_EQ(ModemNumber(international), "+886912345678") << "ModemManager takes the international number with its +";
  const SmsAddress national = CleanSmsNumber(u"0912345678");
  EXPECT_EQ(national.address, u"0912345678");
  // Both numbers carry the same type, so the type cannot be what tells the two apart when the plus
  // is put back.
  EXPECT_EQ(national.type, kSmsAddressInternational);
  EXPECT_EQ(ModemNumber(national), "0912345678");
  EXPECT_EQ(CleanSmsNumber(u"00+1").address, u"00+1") << "only a + before any other character goes";
}

TEST(MailtoTest, UrlsOfTheThreeForms) {
  const struct {
    std::int32_t type;
    std::u16string text;
    // False for a missing or second recipient, a field the form does not know such as CC or FROM,
    // a MATMSG without its closing ";;", or a wrong prefix. In the MAILTO form a further line
    // without a colon is dropped, but one with a colon is taken as a field, so "see you: at 5"
    // fails.
    bool built;
    // Characters with a meaning in URLs are escaped, but a valid escape is kept. A percent sign
    // without two hex digits after it is escaped itself, so "Test%20it %zz" gives
    // "Test%20it%20%25zz".
    std::u16string url;
  } cases[] = {
      {TypeMail, u"ann@box:Hi:See you", true, u"mailto:ann@box?Subject=Hi&body=See%20you"},
      {TypeMail, u"ann@box", true, u"mailto:ann@box"},
      {TypeMail, u"ann@box:", true, u"mailto:ann@box?Subject="},
      {TypeMail, u"ann@box:Hi:Test%20it", true, u"mailto:ann@box?Subject=Hi&body=Test%20it"},  // its escapes kept
      {TypeMatmsg, u"MATMSG:TO:a@b;BODY:x;;", true, u"mailto:a@b?body=x"},
      {TypeMatmsg, u"MATMSG:TO:a@b;SUB:Tea & cake?;BODY:Room #4, 100% sure;;\r\n", true,
       u"mailto:a@b?Subject=Tea%20%26%20cake%3F&body=Room%20%234,%20100%25%20sure"},
      {TypeMatmsg, u"MATMSG:TO:a@b;SUB:茶;;", true, u"mailto:a@b?Subject=%E8%8C%B6"},
      {TypeMatmsg, u"MATMSG:TO:a@b;BODY:Test%20it %zz;;", true, u"mailto:a@b?body=Test%20it%20%25zz"},
      {TypeMatmsg, u"MATMSG:SUB:s;BODY:x;;", false, u""},
      {TypeMatmsg, u"MATMSG:TO:a@b;TO:c@d;;", false, u""},
      {TypeMatmsg, u"MATMSG:TO:a@b;CC:c@d;;", false, u""},
      {TypeMatmsg, u"MATMSG:TO:a@b;", false, u""},
      {TypeMailto, u"MAILTO:a@b\r\nSUBJECT:Hi\r\nBODY:a&b#c\r\n", true, u"mailto:a@b?Subject=Hi&body=a%26b%23c"},
      {TypeMailto, u"MAILTO:a@b\nBODY:line one\nline two without colon\n", true, u"mailto:a@b?body=line%20one"},
      {TypeMailto, u"MAILTO:a@b\nBODY:line one\nsee you: at 5\n", false, u""},
      {TypeMailto, u"MAILTO:a@b\rSUBJECT:cr only", true, u"mailto:a@b?Subject=cr%20only"},
      {TypeMailto, u"MAILTO:a@b\nFROM:c@d\n", false, u""},
      {TypeMailto, u"MAIL:a@b", false, u""},
      // A content that is a mailto URL is opened as it stands; only what no URL may hold is encoded.
      {TypeMailto, u"mailto:taro@example.jp?subject=Hi&body=Test%20it\r\n", true,
       u"mailto:taro@example.jp?subject=Hi&body=Test%20it"},
      {TypeMailto, u"MAILTO:a@b?subject=茶 time", true, u"mailto:a@b?subject=%E8%8C%B6%20time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    WorkBuffers buffers;
    // The plain mail form yields a URL for whatever it is given and sets no result here, so the
    // flag starts as true.
    bool built = true;
    if (c.type == TypeMail) MailtoFromText(c.text, buffers.w1);
    if (c.type == TypeMatmsg) built = MailtoFromMatmsg(c.text, buffers.w1);
    if (c.type == TypeMailto) built = MailtoFromMailto(c.text, buffers.w1);
    EXPECT_EQ(built, c.built);
    if (built) {
      EXPECT_EQ(FieldText(buffers.w1), c.url);
    }
  }
}

TEST(MailtoTest, ALongUrlIsCutBeforeAnEscapeItWouldSplit) {
  WorkBuffers buffers;
  // Uncut, the URL would be 19 units of "mailto:a@b?Subject=", 1020 letters and 3 for the escaped
  // blank, 1042 in all.
  MailtoFromText(u"a@b:" + std::u16string(1020, u'x') + u" ", buffers.w1);
  const std::u16string_view url = FieldText(buffers.w1);
  EXPECT_LE(url.size(), kWorkBufferUnits - 1);
  // The blank is the only character that needs an escape, so any percent sign left would be part
  // of one.
  EXPECT_EQ(url.find(u'%'), std::u16string_view::npos);
}

// The base class supplies the launcher, prompt, window and context the tests use; each test gets
// its own set.
class CallActionsTest : public ::testing::Test, protected test::ActionDoubles {};

TEST_F(CallActionsTest, CallsGoToTheTelHandler) {
  PlaceCall(launcher, u"0912345678");
  EXPECT_EQ(launcher.opened, std::vector<std::string>{"tel:0912345678"});
}

TEST_F(CallActionsTest, SkypeStartsWithTheCalleeOrIsReportedMissing) {
  // An empty program path means that Skype was not found. The user is told, nothing is started and
  // the reader stays open.
  SkypeCall(context, "", u"echo123");
  ASSERT_EQ(prompt.boxes.size(), 1u);
  EXPECT_EQ(prompt.boxes[0].text, u"您的Skype尚未安裝！");
  EXPECT_EQ(prompt.boxes[0].caption, u"訊息");
  EXPECT_TRUE(launcher.ran.empty());
  EXPECT_EQ(window.closeRequests, 0);

  SkypeCall(context, "/opt/skype/skype", u"echo123");
  // The doubles were not cleared, so counts of one here also confirm that the first call added
  // nothing.
  ASSERT_EQ(launcher.ran.size(), 1u);
  EXPECT_EQ(launcher.ran[0], (std::vector<std::string>{"/opt/skype/skype", "callto://echo123"}));
  EXPECT_EQ(window.closeRequests, 1);
}

TEST(SkypeProgramTest, FoundOnPathOrAsConfigured) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "skype-path";
  std::filesystem::create_directories(folder);
  const std::filesystem::path program = folder / "skype";
  std::ofstream(program) << "#!/bin/sh\n";
  // A newly written file has no execute permission, so it is granted here for the search to find a
  // program.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // A string cannot be built from a null pointer, hence the test for an unset PATH. The value is
  // copied before it is replaced below.
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", folder.c_str(), 1);
  // An empty setting searches for "skype" on PATH, which is just this folder for now. A configured
  // name that is not there gives an empty result, not the default program.
  EXPECT_EQ(FindSkypeProgram(""), program.string());
  EXPECT_EQ(FindSkypeProgram("skypeforlinux"), "");
  ::setenv("PATH", oldPath.c_str(), 1);
  // A full path works without PATH, which has been restored by now, but the file must still exist.
  EXPECT_EQ(FindSkypeProgram(program.string()), program.string());
  EXPECT_EQ(FindSkypeProgram((folder / "absent").string()), "");
}

TEST(ModemManagerSmsTest, SendsThroughTheFirstMessagingModem) {
  test::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  {
    ModemManagerSms sender(bus.address());
    // The bus is running but nobody offers the modem service, which is reported differently from a
    // service without a usable modem.
    EXPECT_EQ(SendSms(sender, u"0912", u"hi"), kSmsNoService) << "no ModemManager on the bus";
  }
  {
    // The first flag gives the fake a modem that can send messages, the second makes sending fail.
    // Each fake ends with its block, so no two are on the bus together.
    test::FakeModemManager modems(bus.address(), false, false);
    // Checked first, so that a fake that did not start is not mistaken for a fault in the sender.
    ASSERT_TRUE(modems.serving());
    ModemManagerSms sender(bus.address());
    EXPECT_EQ(SendSms(sender, u"0912", u"hi"), kSmsNoModem);
    EXPECT_TRUE(modems.created().empty());
  }
  {
    test::FakeModemManager modems(bus.address(), true, true);
    ASSERT_TRUE(modems.serving());
    ModemManagerSms sender(bus.address());
    EXPECT_EQ(SendSms(sender, u"0912345678", u"refused"), kSmsNotSent);
    // A refused message is tried once and not repeated.
    EXPECT_EQ(modems.sendCalls(), 1);
  }
  {
    test::FakeModemManager modems(bus.address(), true, false);
    ASSERT_TRUE(modems.serving());
    ModemManagerSms sender(bus.address());
    EXPECT_EQ(SendSms(sender, u" +886912345678", u"您好, see you at 5"), kSmsDelivered);
    const std::vector<test::FakeModemManager::Message> created = modems.created();
    ASSERT_EQ(created.size(), 1u);
    // The leading blank is gone and the plus is back, so the number was cleaned before it reached
    // the modem and then written in the modem's form.
    EXPECT_EQ(created[0].number, "+886912345678");
    EXPECT_EQ(created[0].text, "您好, see you at 5");
    EXPECT_EQ(modems.sendCalls(), 1);
  }
}

TEST(ModemManagerSmsTest, NoBusFailsTheSend) {
  // Nothing listens at this path. Creating the sender is still allowed; the failure appears at the
  // send, with the same result as a bus without the service.
  ModemManagerSms sender("unix:path=" + (std::filesystem::path(::testing::TempDir()) / "no-such-bus").string());
  EXPECT_EQ(SendSms(sender, u"0912", u"hi"), kSmsNoService);
}

}  // namespace
}  // namespace reader
