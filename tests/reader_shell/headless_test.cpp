// tagsprite --headless end to end: the built program, the replay library and generated frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "shell_test_support.h"
#include "tests/reader/fake_modem_manager.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/support/bmp24_file.h"
#include "tests/support/gst_pipeline.h"
#include "tests/support/run_program.h"

namespace reader::test {
namespace {

// Run as a child process, so the tests steer it through its arguments and the environment it
// inherits, and judge it by its exit status, its output and the files it leaves.
const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite";

class HeadlessTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TAGSPRITE_CAMERA_LIBRARY", ReplayLibraryPath().c_str(), 1);
    ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "60", 1);
    // English texts, and a temp folder of the test's own.
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    // These two images are there for every test of the fixture, so a script can name them without
    // writing them first.
    WriteSymbol("first.bmp", "http://example.org/first");
    WriteSymbol("second.bmp", "TEL:0312345678");
  }
  void TearDown() override {
    // Variables that the tests set themselves are listed too: a failed ASSERT leaves a test at
    // once, and an unset at its end would not be reached.
    for (const char* name :
         {"TAGSPRITE_CAMERA_LIBRARY", "TAGSPRITE_REPLAY_INTERVAL_MS", "LC_ALL", "XDG_RUNTIME_DIR", "BROWSER",
          "TAGSPRITE_OPENER", "TAGSPRITE_CONTACTS_DIR", "TAGSPRITE_FAVORITES", "DBUS_SYSTEM_BUS_ADDRESS"}) {
      ::unsetenv(name);
    }
  }

  // The version fixes how much text fits. At level L a version 3 symbol holds 53 bytes, so a
  // longer text needs a higher one: the URL with twenty carriage returns below has 22 + 20 + 14 =
  // 56 bytes and passes 4.
  void WriteSymbol(const std::string& name, const std::string& text, int version = 3) {
    const auto symbol = test_frames::EncodeSymbol(text, version, symbol::kLevelL);
    ASSERT_TRUE(symbol);
    // Drawn at 160 x 120, the size of the preview, so these symbols are read without the full-size
    // search.
    ASSERT_TRUE(
        test_support::WriteBmp24((folder_.path() / name).string(), test_frames::RenderFrame(*symbol, {}), 160, 120));
  }

  // A script line is an image or `blank`, with an optional number of frames. At 60 ms a frame,
  // "first.bmp 10" holds the symbol for 0.6 seconds. Each call overwrites run.txt, so a script is
  // good for the runs made before the next call.
  std::string Script(const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before its path is handed out.
    std::ofstream(folder_.path() / "run.txt") << text;
    return "script:" + (folder_.path() / "run.txt").string();
  }

  // A program that appends its arguments, one a line, to `log`: a stand-in browser or opener.
  std::string RecordingProgram(const std::string& name, const std::filesystem::path& log) {
    const std::filesystem::path program = folder_.path() / name;
    // The log does not exist until the program runs, so a missing log shows that it was never
    // started. Appending keeps a second start visible as extra lines instead of hiding it behind
    // the first.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << log.string() << "'\n";
    // A file made by a stream has no execute bit, and without it the reader could not start the
    // script.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program.string();
  }

  ScratchFolder folder_;
};

TEST_F(HeadlessTest, DispatchesEverySymbolShownAfterAnEmptyFrameAndEndsWithTheSource) {
  WriteSymbol("text.bmp", "Plain words");
  // The URL prompt is cancelled because a confirmed one hands over to the browser and ends the
  // run, and the text after the blank frames would not be reached.
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--dry-run", "--source",
                                Script("first.bmp 2\nblank 2\ntext.bmp 4\n"), "--answers", "cancel"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::size_t sound = run.out.find("sound: ");
  const std::size_t first = run.out.find("prompt: Connect to the Internet?: http://example.org/first -> cancel\n");
  const std::size_t second = run.out.find("message: Message: Plain words\n");
  // A failed find gives npos, the largest value. A missing sound line therefore fails here, and a
  // missing prompt fails at the later comparison with `second`, since npos is less than nothing.
  EXPECT_LT(sound, first) << run.out;
  EXPECT_NE(run.out.find("/find.wav\n"), std::string::npos) << run.out;
  EXPECT_NE(second, std::string::npos) << run.out;
  EXPECT_LT(first, second) << run.out;
  EXPECT_EQ(run.out.find("browse: "), std::string::npos) << run.out;
  const std::size_t summary = run.out.rfind("dispatched=");
  ASSERT_NE(summary, std::string::npos) << run.out;
  // "dispatched=" has 11 characters, and stoi stops at the first character that is no digit. The
  // count is a lower bound, as a symbol held for four frames may be dispatched again.
  EXPECT_GE(std::stoi(run.out.substr(summary + 11)), 2) << run.out;
}

TEST_F(HeadlessTest, AConfirmedUrlGoesToTheBrowserAndEndsTheRun) {
  const std::filesystem::path log = folder_.path() / "browser.log";
  ::setenv("BROWSER", RecordingProgram("browser", log).c_str(), 1);
  // The second symbol stays in the script for ten more frames, so the run has something to
  // dispatch if the browser does not end it.
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--source", Script("first.bmp 10\nsecond.bmp 10\n"), "--answers", "ok"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("prompt: Connect to the Internet?: http://example.org/first -> ok\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("dispatched=1\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("0312345678"), std::string::npos) << "the run ends with the browser: " << run.out;
  EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(log) == "http://example.org/first\n"; }))
      << test_support::ReadWholeFile(log);
}

TEST_F(HeadlessTest, DryRunPrintsTheLaunchInsteadOfStartingIt) {
  const std::filesystem::path log = folder_.path() / "browser.log";
  ::setenv("BROWSER", RecordingProgram("browser", log).c_str(), 1);
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--dry-run", "--source", Script("first.bmp 3\n"), "--answers", "ok"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("browse: http://example.org/first\n"), std::string::npos) << run.out;
  // Gives a browser started by mistake the time to write its log; checked at once, the missing
  // file would prove nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(HeadlessTest, ACallPageIsWrittenInTheClearedTempFolderAndOpened) {
  // XDG_RUNTIME_DIR points at the scratch folder, and the program keeps its temporary files in
  // `tagsprite` below it.
  const std::filesystem::path temp = folder_.path() / "tagsprite";
  std::filesystem::create_directories(temp);
  std::filesystem::permissions(temp, std::filesystem::perms::owner_all);
  // The two files tell clearing from wiping: the page left from an earlier run has to go, while a
  // file of another kind in the same folder has to stay.
  std::ofstream(temp / "old.wml") << "left over";
  std::ofstream(temp / "keep.txt") << "other";
  const std::filesystem::path log = folder_.path() / "opener.log";
  ::setenv("TAGSPRITE_OPENER", RecordingProgram("opener", log).c_str(), 1);
  // The number after "mc;" comes back in the name of the page, wtai_0912345678.wml.
  WriteSymbol("call.bmp", "wtai://wp/mc;0912345678");
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--source", Script("call.bmp 3\n")});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::filesystem::path page = temp / "wtai_0912345678.wml";
  EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(log) == "file://" + page.string() + "\n"; }))
      << test_support::ReadWholeFile(log);
  EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_FALSE(std::filesystem::exists(temp / "old.wml"));
  EXPECT_TRUE(std::filesystem::exists(temp / "keep.txt"));
}

// An emoji read from a symbol leaves in its four UTF-8 bytes, in the printed lines and the vCard.
TEST_F(HeadlessTest, CharactersBeyondU_FFFFLeaveAsFourByteUtf8) {
  // U+1F602, which UTF-16 splits into D83D and DE02. Encoding each half by itself would give six
  // bytes in place of these four, and the searches below would fail.
  const std::string laughing = "\xF0\x9F\x98\x82";
  WriteSymbol("emoji.bmp", laughing + " ok");
  const test_support::ProgramResult text =
      test_support::RunProgram({kProgram, "--headless", "--source", Script("emoji.bmp 2\n")});
  EXPECT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_NE(text.out.find("message: Message: " + laughing + " ok\n"), std::string::npos) << text.out;

  WriteSymbol("card.bmp", "MECARD:N:" + laughing + ";TEL:0312345678;;");
  const std::filesystem::path log = folder_.path() / "opener.log";
  ::setenv("TAGSPRITE_OPENER", RecordingProgram("opener", log).c_str(), 1);
  const test_support::ProgramResult card =
      test_support::RunProgram({kProgram, "--headless", "--answers", "ok", "--source", Script("card.bmp 2\n")});
  EXPECT_EQ(card.exitStatus, 0) << card.err;
  const std::filesystem::path vcard = folder_.path() / "tagsprite" / "tmp.vcf";
  EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(log) == vcard.string() + "\n"; })) << card.out;
  // A vCard value starts after its colon, so this finds the emoji at the start of a value and
  // unescaped.
  EXPECT_NE(test_support::ReadWholeFile(vcard).find(":" + laughing), std::string::npos)
      << test_support::ReadWholeFile(vcard);
}

// Reads the vCard back with Python's vobject module, a parser independent of the reader. The
// number of cards comes first, so a value that breaks out of its line and begins or ends a card
// shows up in the output.
constexpr const char* kReadVcard = R"(
import sys, vobject
cards = list(vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()))
card = cards[0]
print(len(cards), card.version.value, card.fn.value, card.tel.value, card.note.value, sep='|')
)";

// Everyday and hostile contents through the reader, one run each, with a recording browser and
// opener and a fake ModemManager: what the user was asked, what was opened and what was sent.
TEST_F(HeadlessTest, ContentsAreAskedOpenedAndSentAsTheUserSeesThem) {
  // The bus is declared before the modem and so outlives it. The reader is pointed at it through
  // DBUS_SYSTEM_BUS_ADDRESS, which keeps the messages of this test away from the system's own bus.
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  FakeModemManager modem(bus.address(), true, false);
  ASSERT_TRUE(modem.serving());
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  const std::filesystem::path browsed = folder_.path() / "browsed.log";
  const std::filesystem::path opened = folder_.path() / "opened.log";
  ::setenv("BROWSER", RecordingProgram("browser", browsed).c_str(), 1);
  ::setenv("TAGSPRITE_OPENER", RecordingProgram("opener", opened).c_str(), 1);
  const std::string cr20(20, '\r');
  // `asked` is searched for as written. The reader prints a line break inside a prompt as a
  // backslash and an n, to keep the prompt on one line, hence the doubled backslashes in the
  // cases.
  const struct {
    std::string content;
    int version;
    std::string asked;  // a line of the run's output
    // An empty field is a check too: the browser or opener must not have run, or no message may
    // have been sent. `sentText` is compared only when `sentNumber` is set, so a message with an
    // empty text can still be expected.
    std::string browsed, opened, sentNumber, sentText;
  } cases[] = {
      {"SMSTO:+15551234:Hi", 3, "prompt: Send this text message?: +15551234\\nMessage\\nHi -> ok\n", "", "",
       "+15551234", "Hi"},
      // An empty message is asked like any other, with its recipient.
      {"SMSTO:0912345678", 3, "prompt: Send this text message?: 0912345678\\nMessage\\n -> ok\n", "", "", "0912345678",
       ""},
      {"sms:+15551234?body=Hi%20there", 3, "prompt: Send this text message?: +15551234\\nMessage\\nHi there -> ok\n",
       "", "", "+15551234", "Hi there"},
      {"mailto:taro@example.jp?subject=Hi&body=Test%20it", 4, "prompt: Send this e-mail?: mailto:taro@example.jp", "",
       "mailto:taro@example.jp?subject=Hi&body=Test%20it\n", "", ""},
      {"MATMSG:TO:a@b.test;BODY:Test%20it;;", 3, "prompt: Send this e-mail?: MATMSG:", "",
       "mailto:a@b.test?body=Test%20it\n", "", ""},
      {"http://a.test/ok", 3, "prompt: Connect to the Internet?: http://a.test/ok -> ok\n", "http://a.test/ok\n", "",
       "", ""},
      // A control character hides part of a URL: it is not opened, and the message shows it.
      {"http://trusted.example" + cr20 + "@evil.example/", 4,
       "message: Message: This address holds control characters (shown as symbols) and is not opened:\\n"
       "http://trusted.example\u240D\u240D",
       "", "", "", ""},
      {"http://a.test/\x1B]0;owned\x07", 3, "is not opened:\\nhttp://a.test/\u241B]0;owned\u2407\n", "", "", "", ""},
      // From a text only a web address is taken.
      {"x javascript:alert(1)//http://", 3, "message: Message: x javascript:alert(1)//http://\n", "", "", "", ""},
      {"name file:///etc/passwd#http://", 3, "message: Message: name file:///etc/passwd#http://\n", "", "", "", ""},
  };
  // The fake modem lives through all the cases and keeps what it was sent, so this is a running
  // total and not the count of one case.
  std::size_t messages = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // The recording programs append, so without the removal a line from an earlier case would look
    // like a start in this one.
    std::filesystem::remove(browsed);
    std::filesystem::remove(opened);
    WriteSymbol("content.bmp", c.content, c.version);
    const test_support::ProgramResult run = test_support::RunProgram(
        {kProgram, "--headless", "--answers", "ok", "--source", Script("content.bmp 2\nblank 1\n")});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find(c.asked), std::string::npos) << run.out;
    // Searches the whole output, so a control byte is caught outside the expected line as well.
    // Line feeds are not in the set, as they end the printed lines.
    EXPECT_EQ(run.out.find_first_of("\x1B\x07\r"), std::string::npos) << "no raw control byte is printed";
    if (!c.browsed.empty()) {
      EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(browsed) == c.browsed; }));
    }
    if (!c.opened.empty()) {
      EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(opened) == c.opened; }));
    }
    // A program that should not have run gets a moment to show itself before the missing logs are
    // taken as proof.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (c.browsed.empty()) {
      EXPECT_FALSE(std::filesystem::exists(browsed)) << test_support::ReadWholeFile(browsed);
    }
    if (c.opened.empty()) {
      EXPECT_FALSE(std::filesystem::exists(opened)) << test_support::ReadWholeFile(opened);
    }
    const std::vector<FakeModemManager::Message> sent = modem.created();
    if (c.sentNumber.empty()) {
      // An unchanged total shows that this content sent nothing, whatever the earlier cases sent.
      EXPECT_EQ(sent.size(), messages);
      continue;
    }
    // Counts the new message and compares in one step. It has to be an ASSERT, since back() on an
    // empty list is undefined.
    ASSERT_EQ(sent.size(), ++messages);
    EXPECT_EQ(sent.back().number, c.sentNumber);
    EXPECT_EQ(sent.back().text, c.sentText);
  }
}

TEST_F(HeadlessTest, ANameCardBecomesOneValidVcardHandedToTheOpener) {
  const std::filesystem::path log = folder_.path() / "opener.log";
  ::setenv("TAGSPRITE_OPENER", RecordingProgram("opener", log).c_str(), 1);
  // The note carries an escaped semicolon and then line breaks followed by END:VCARD and a URL
  // line. Written out raw, they would close the card early and leave a stray line behind it;
  // escaped, they stay part of the note.
  WriteSymbol("card.bmp", "MECARD:N:Doe,Jane;TEL:0312345678;NOTE:a\\;b\r\nEND:VCARD\r\nURL:http://x;;", 5);
  const test_support::ProgramResult card =
      test_support::RunProgram({kProgram, "--headless", "--answers", "ok", "--source", Script("card.bmp 2\n")});
  EXPECT_EQ(card.exitStatus, 0) << card.err;
  const std::filesystem::path vcard = folder_.path() / "tagsprite" / "tmp.vcf";
  EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(log) == vcard.string() + "\n"; }))
      << test_support::ReadWholeFile(log);
  const test_support::ProgramResult parsed =
      test_support::RunProgram({"/usr/bin/python3", "-c", kReadVcard, vcard.string()});
  EXPECT_EQ(parsed.exitStatus, 0) << parsed.err;
  // One card of version 3.0. The comma in "Doe,Jane" has become a space, the backslash before the
  // semicolon is gone, and each CR LF pair of the note comes back as a single line feed.
  EXPECT_EQ(parsed.out, "1|3.0|Doe Jane|0312345678|a;b\nEND:VCARD\nURL:http://x\n");
}

// A dry run prints what would happen and leaves nothing behind: no file, contact or message.
TEST_F(HeadlessTest, ADryRunHasNoEffects) {
  PrivateBus bus;
  // The dry run gets a working modem, an opener and a contacts folder, so that nothing fails to
  // happen merely for want of a place to go.
  FakeModemManager modem(bus.address(), true, false);
  ASSERT_TRUE(modem.serving());
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  ::setenv("TAGSPRITE_CONTACTS_DIR", (folder_.path() / "contacts").c_str(), 1);
  ::setenv("TAGSPRITE_OPENER", RecordingProgram("opener", folder_.path() / "opener.log").c_str(), 1);
  const std::filesystem::path temp = folder_.path() / "tagsprite";
  const struct {
    std::string content;
    // Parts of lines to be found in the output. The "write:" entries stop at the opening bracket,
    // so what the reader prints after the path is left open.
    std::vector<std::string> printed;
  } cases[] = {
      {"MECARD:N:Doe,Jane;TEL:0312345678;;",
       {"write: " + (temp / "tmp.vcf").string() + " (", "open: " + (temp / "tmp.vcf").string() + "\n"}},
      {"SMSTO:0912345678:hello \x1B[2J", {"sms: 0912345678: hello \u241B[2J\n"}},
      {"wtai://wp/mc;0912345678", {"write: " + (temp / "wtai_0912345678.wml").string() + " ("}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    WriteSymbol("content.bmp", c.content);
    const test_support::ProgramResult run = test_support::RunProgram(
        {kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", Script("content.bmp 2\n")});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    for (const std::string& line : c.printed) EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
    // The printed "sms:" line stands in for the sending, so the notice that follows a real one
    // must not appear.
    EXPECT_EQ(run.out.find("Message sent"), std::string::npos) << run.out;
  }
  // The checks below look at the traces of all three runs together, after a pause for any process
  // started by mistake.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(temp / "tmp.vcf"));
  EXPECT_FALSE(std::filesystem::exists(temp / "wtai_0912345678.wml"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "contacts"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "opener.log"));
  // The modem was serving throughout, so an empty list means that no message reached it in any of
  // the cases.
  EXPECT_TRUE(modem.created().empty());
}

TEST_F(HeadlessTest, EachOfSeveralSymbolsShownOneFrameEachIsDispatchedAtItsFirstFrame) {
  std::string script;
  for (int i = 1; i <= 6; ++i) {
    WriteSymbol("word" + std::to_string(i) + ".bmp", "Word number " + std::to_string(i));
    // Without a count an image is shown for one frame, and no blank frame separates the words: the
    // change of text alone has to make each symbol count as new.
    script += "word" + std::to_string(i) + ".bmp\n";
  }
  ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "150", 1);  // each frame is seen by one or two polls
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--dry-run", "--source", Script(script)});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::size_t previous = 0;
  for (int i = 1; i <= 6; ++i) {
    const std::string line = "message: Message: Word number " + std::to_string(i) + "\n";
    const std::size_t shown = run.out.find(line);
    ASSERT_NE(shown, std::string::npos) << "symbol " << i << "\n" << run.out;
    // `previous` starts at 0 and then holds the place of the last line found, so the six lines
    // must come in the order of the script.
    EXPECT_GE(shown, previous) << run.out;
    // Searches on from one character past the first hit. Two polls may see the same frame, and the
    // second must not dispatch it again.
    EXPECT_EQ(run.out.find(line, shown + 1), std::string::npos) << "shown once: " << run.out;
    previous = shown;
  }
  EXPECT_NE(run.out.find("dispatched=6\n"), std::string::npos) << run.out;
}

TEST_F(HeadlessTest, AHandOverThatFailsIsToldAndKeepsTheReaderRunning) {
  const std::filesystem::path failing = folder_.path() / "failing";
  // Starts properly and then fails, which the reader can learn only from the exit status. The
  // missing program in the other case fails at the start itself.
  std::ofstream(failing) << "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n";
  std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
  WriteSymbol("call.bmp", "wtai://wp/mc;0912345678");
  const std::string page = "file://" + (folder_.path() / "tagsprite" / "wtai_0912345678.wml").string();
  struct Case {
    // Set for a single run and unset after it, so each case breaks one kind of hand-over and
    // leaves the other alone.
    const char* variable;
    std::string program;
    std::string symbol;
    std::string message;
  };
  const Case cases[] = {
      {"TAGSPRITE_OPENER", "/no/such/xdg-open", "call.bmp",
       "Could not open " + page + " with /no/such/xdg-open: No such file or directory"},
      {"BROWSER", failing.string(), "first.bmp",
       "Could not open http://example.org/first with " + failing.string() + ": it ended with status 3"},
  };
  for (const Case& c : cases) {
    ::setenv(c.variable, c.program.c_str(), 1);
    // Two answers, because the symbol stays in view and its prompt comes again after the failure.
    // Forty frames at 60 ms make 2.4 seconds, which leaves time for both.
    const test_support::ProgramResult run = test_support::RunProgram(
        {kProgram, "--headless", "--answers", "ok,ok", "--source", Script(c.symbol + " 40\n")});
    ::unsetenv(c.variable);
    // This is the reader's own status for a failed hand-over, not one passed on from the script:
    // the first case ends with 3 as well, though its program never ran.
    EXPECT_EQ(run.exitStatus, 3) << c.symbol << "\n" << run.err;
    EXPECT_NE(run.out.find("message: Message: " + c.message + "\n"), std::string::npos) << run.out;
    // Not closed by the failed hand-over: the symbol held in view comes back at its fourth frame.
    const std::size_t summary = run.out.rfind("dispatched=");
    ASSERT_NE(summary, std::string::npos) << run.out;
    EXPECT_GE(std::stoi(run.out.substr(summary + 11)), 2) << run.out;
  }
}

TEST_F(HeadlessTest, StopsAfterTheFramesAsked) {
  // The script has 40 frames, so a total of 2 can come only from the limit.
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--source", Script("first.bmp 40\n"), "--frames", "2"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("frames=2 dispatched=1\n"), std::string::npos) << run.out;
}

TEST_F(HeadlessTest, ExitStatusTellsNothingFoundFromFailures) {
  // Status 1 means that the source was played and held no symbol; 2 means that the run could not
  // begin, be it for the camera or for a wrong option.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {{"--source", Script("blank 3\n")}, 1, ""},
      {{"--source", "script:/no/such/run.txt"}, 2, "Could not open camera"},
      {{"--frames", "0"}, 2, "--frames takes a positive number"},
      {{"--answers", "ok,maybe"}, 2, "--answers takes"},
      {{"--bogus"}, 2, "unknown or incomplete option --bogus"},
      {{"--print", "--format", "xml"}, 2, "--format takes text or json"},
      {{"--format", "json"}, 2, "--format works only with --print"},
      {{"--print", "--dry-run"}, 2, "--print acts on nothing"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case gives just the arguments that follow --headless. The rejected options come without
    // a source, as they have to be refused before a camera matters.
    std::vector<std::string> argv = {kProgram, "--headless"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const test_support::ProgramResult run = test_support::RunProgram(argv);
    EXPECT_EQ(run.exitStatus, c.status) << c.arguments.front();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The symbol frame held for 0.6 seconds, written by GStreamer as motion-JPEG in AVI.
bool WriteHeldSymbolVideo(const std::string& image, const std::string& video) {
  // Nine frames at 15 a second make the 0.6 seconds. Source and sink are named so that their paths
  // can be set as properties; inside the pipeline text, a space or quote in a path would be
  // parsed.
  return test_support::RunPipelineToEnd(
      "filesrc name=source ! gdkpixbufdec ! imagefreeze num-buffers=9 ! video/x-raw,framerate=15/1 ! "
      "videoconvert ! jpegenc ! avimux ! filesink name=sink",
      [&](GstBin* bin) {
        test_support::SetElementProperty(bin, "source", "location", image.c_str());
        test_support::SetElementProperty(bin, "sink", "location", video.c_str());
      });
}

TEST_F(HeadlessTest, TheGstreamerCameraReadsASymbolFromAVideoFileAndFromImages) {
  const std::string video = (folder_.path() / "held.avi").string();
  ASSERT_TRUE(WriteHeldSymbolVideo((folder_.path() / "first.bmp").string(), video));
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", GstLibraryPath().c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_FPS", "10", 1);
  // The pattern matches both images from SetUp. The loop asks for the line of first.bmp alone,
  // which the video and the folder have in common.
  const std::string images = "images:" + (folder_.path() / "*.bmp").string();
  for (const std::string& source : {"file:" + video, images}) {
    const test_support::ProgramResult run =
        test_support::RunProgram({kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", source});
    EXPECT_EQ(run.exitStatus, 0) << source << "\n" << run.err;
    EXPECT_NE(run.out.find("browse: http://example.org/first\n"), std::string::npos) << source << "\n" << run.out;
  }
  ::unsetenv("TAGSPRITE_CAMERA_FPS");
}

TEST_F(HeadlessTest, EachSourceFailureNamesTheSourceAndItsCause) {
  const std::filesystem::path folder = folder_.path();
  std::ofstream(folder / "notes.txt") << "not a picture\n";
  // 4000 equal bytes under a video's name: the file has to be judged by its content, as its ending
  // promises a format it does not have.
  std::ofstream(folder / "noise.mkv") << std::string(4000, '\x5a');
  // The word after the image stands where a frame count belongs, so the replay library must refuse
  // the script and say what a line may hold.
  std::ofstream(folder / "bad.txt") << "first.bmp twice\n";
  // One image and one text file, both named .bmp. A folder with something readable in it is played
  // with status 0 and the other file is reported as skipped, whereas a pattern that matches no
  // readable image at all ends with status 2.
  std::filesystem::create_directory(folder / "mixed");
  std::filesystem::copy_file(folder / "first.bmp", folder / "mixed" / "a.bmp");
  std::filesystem::copy_file(folder / "notes.txt", folder / "mixed" / "b.bmp");
  // An archive: GStreamer knows its type and has no plug-in that decodes it.
  std::ofstream(folder / "archive.zip", std::ios::binary) << std::string("PK\x03\x04\x0a", 5) << std::string(300, '\0');
  const std::string gst = GstLibraryPath();
  const std::string replay = ReplayLibraryPath();
  const std::string f = folder.string();
  // The library is part of the case because the two cameras know different sources: `file:` is
  // played by one and refused by the other. `message` is looked for on the error output, also in
  // the case that succeeds.
  struct Case {
    std::string library;
    std::string source;
    int status;
    std::string message;
  };
  // clang-format off
  const Case cases[] = {
      {gst, "file:/no/such/clip.mkv", 2, "Could not open camera: file:/no/such/clip.mkv: No such file or directory"},
      {gst, "file:" + f, 2, "Could not open camera: file:" + f + ": not a regular file"},
      {gst, "file:" + f + "/noise.mkv", 2, "Could not open camera: file:" + f + "/noise.mkv: not a video or image"},
      {gst, "file:" + f + "/notes.txt", 2, "Could not open camera: file:" + f + "/notes.txt: not a video or image"},
      {gst, "file:" + f + "/archive.zip", 2, "file:" + f + "/archive.zip: no GStreamer plug-in for its format ("},
      {gst, "images:" + f + "/*.png", 2, "Could not open camera: images:" + f + "/*.png: no file matches"},
      {gst, "images:" + f + "/*.txt", 2, "no entry is an image that can be read (skipped " + f + "/bad.txt: not an image"},
      {gst, "images:" + f + "/mixed/*.bmp", 0, "camera: skipped " + f + "/mixed/b.bmp: not an image GStreamer can read"},
      {gst, "v4l2:/dev/no-such-video", 2, "Could not open camera: v4l2:/dev/no-such-video: No such file or directory"},
      {gst, "v4l2:" + f + "/notes.txt", 2, "v4l2:" + f + "/notes.txt: not a video device"},
      {gst, "v4l2:/dev/null", 2, "Could not open camera: v4l2:/dev/null: "},
      {gst, "bogus:x", 2, "TAGSPRITE_CAMERA_SOURCE 'bogus:x' names no source"},
      {replay, "script:/no/such/run.txt", 2, "script:/no/such/run.txt: No such file or directory"},
      {replay, "script:" + f + "/bad.txt", 2, "neither PATH [COUNT] nor blank [COUNT]"},
      {replay, "file:/some/clip.mkv", 2, "the replay library plays images:GLOB and script:FILE only"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ::setenv("TAGSPRITE_CAMERA_LIBRARY", c.library.c_str(), 1);
    const test_support::ProgramResult run = test_support::RunProgram(
        {kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", c.source}, {}, {}, {});
    EXPECT_EQ(run.exitStatus, c.status) << c.source << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.source << "\n" << run.err;
  }
}

// Ten frames of a 640 x 480 view with a symbol of 2.2 pixels a module in one corner, half a pixel
// a module once scaled to the preview, as motion JPEG in AVI.
bool WriteDistantSymbolVideo(const std::filesystem::path& folder, const std::string& text, const std::string& video) {
  const auto symbol = test_frames::EncodeSymbol(text, 3, symbol::kLevelM);
  if (!symbol) return false;
  test_frames::FrameParams params;
  // 29 modules of 2.2 pixels make a symbol about 64 pixels wide. Scaled down by four it has 0.55
  // pixels a module, some 16 pixels in all, too few for the preview to tell the modules apart.
  params.modulePixels = 2.2;
  params.rotationDegrees = 8;
  params.blurSigma = 0.6;
  params.noise = 3;
  params.centreX = 470;
  params.centreY = 150;
  const std::vector<std::uint8_t> view = test_frames::RenderGreyView(*symbol, params, 640, 480);
  const std::string raw = (folder / "view.gray").string();
  {
    // The inner block closes the stream before the pipeline starts; otherwise the last frames
    // could still sit in its buffer and be missing from the file that is read.
    std::ofstream out(raw, std::ios::binary);
    // A grey frame is 640 x 480 = 307200 bytes with no header between frames, so the size and
    // format given to rawvideoparse must match what is written here. Ten frames at 10 a second
    // last one second.
    for (int frame = 0; frame < 10; ++frame) out.write(reinterpret_cast<const char*>(view.data()), std::ssize(view));
  }
  return test_support::RunPipelineToEnd(
      "filesrc name=source ! rawvideoparse format=gray8 width=640 height=480 framerate=10/1 ! videoconvert ! "
      "jpegenc quality=95 ! avimux ! filesink name=sink",
      [&](GstBin* bin) {
        test_support::SetElementProperty(bin, "source", "location", raw.c_str());
        test_support::SetElementProperty(bin, "sink", "location", video.c_str());
      });
}

TEST_F(HeadlessTest, ASymbolTooSmallForThePreviewIsReadFromTheCamerasOwnFrames) {
  const std::string video = (folder_.path() / "distant.avi").string();
  ASSERT_TRUE(WriteDistantSymbolVideo(folder_.path(), "http://example.org/far", video));
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", GstLibraryPath().c_str(), 1);
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", "file:" + video});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // The text can come only from the camera's full-size frames, and it goes through the same prompt
  // and launch as one read from the preview.
  EXPECT_NE(run.out.find("prompt: Connect to the Internet?: http://example.org/far -> ok\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("browse: http://example.org/far\n"), std::string::npos) << run.out;
}

TEST_F(HeadlessTest, AMissingCameraLibraryIsReported) {
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", FiveFunctionLibraryPath().c_str(), 1);
  const test_support::ProgramResult run = test_support::RunProgram({kProgram, "--headless"});
  // Other camera and option failures end with 2 as well, so the function named on the error output
  // is what tells this one apart.
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.err.find("Camera_GetProperty"), std::string::npos) << run.err;
}

// --print: three symbols, one held in view, one with control characters and one emoji, each
// printed once; nothing is opened, browsed or written, and the temp folder is left as it was.
class PrintTest : public HeadlessTest {
 protected:
  void SetUp() override {
    // Has to come first: it sets the camera library and the runtime folder and writes first.bmp,
    // which the script in Run uses.
    HeadlessTest::SetUp();
    WriteSymbol("control.bmp", "Bell\x07 and\nline");
    WriteSymbol("emoji.bmp", kLaughing + " ok");
    ::setenv("BROWSER", RecordingProgram("browser", log_).c_str(), 1);
    ::setenv("TAGSPRITE_OPENER", RecordingProgram("opener", log_).c_str(), 1);
    std::filesystem::create_directories(folder_.path() / "tagsprite");
    // A run that hands over a call page clears such a file away. Here it has to survive, which Run
    // checks by counting.
    std::ofstream(folder_.path() / "tagsprite" / "old.wml") << "left over";
  }

  // Plays one script for both output formats and makes the checks they share, so a test has only
  // the status and the printed text left to compare.
  test_support::ProgramResult Run(const std::vector<std::string>& format) {
    // first.bmp is held for five frames on purpose: without --print a symbol in view is dispatched
    // again at its fourth frame, while here it may be printed once only.
    std::vector<std::string> argv{kProgram, "--headless", "--print", "--source",
                                  Script("first.bmp 5\ncontrol.bmp 2\nblank 1\nemoji.bmp 3\n")};
    argv.insert(argv.end(), format.begin(), format.end());
    test_support::ProgramResult run = test_support::RunProgram(argv);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(log_)) << test_support::ReadWholeFile(log_);
    // Exactly one entry means that old.wml is still there and nothing was written beside it. The
    // empty braces stand for the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path() / "tagsprite"), {}), 1);
    // The summary goes to the error output in this mode, which leaves the standard output to the
    // symbols alone.
    EXPECT_NE(run.err.find("frames="), std::string::npos) << run.err;
    return run;
  }

  const std::string kLaughing = "\xF0\x9F\x98\x82";
  // Built from `folder_`, which is ready by then because the base class is constructed first.
  // Browser and opener share this log, so one missing file covers both.
  const std::filesystem::path log_ = folder_.path() / "acted.log";
};

TEST_F(PrintTest, EachNewSymbolIsPrintedOnceOnALineOfItsOwn) {
  const test_support::ProgramResult run = Run({});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // The bell is printed as its visible symbol U+2407 and the line feed as a backslash and an n, so
  // a text never takes more than one line.
  EXPECT_EQ(run.out, "http://example.org/first\nBell\u2407 and\\nline\n" + kLaughing + " ok\n") << run.err;
}

// Parses line by line, so a record spread over two lines would fail to load. The text is printed
// in escaped form, which shows control characters and the emoji in plain ASCII.
constexpr const char* kReadRecords = R"(
import json, sys
for line in sys.stdin:
    record = json.loads(line)
    print(record['text'].encode('unicode_escape').decode(), record['raw_type'], record['version'], record['level'],
          record['classification']['type'], record['file'].startswith('script:'), sep='|')
)";

TEST_F(PrintTest, JsonRecordsAreReadBackOneALine) {
  const test_support::ProgramResult run = Run({"--format", "json"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::filesystem::path records = folder_.path() / "records.jsonl";
  std::ofstream(records, std::ios::binary) << run.out;
  // The records are saved to a file first because the last argument names the file that becomes
  // the program's standard input.
  const test_support::ProgramResult read =
      test_support::RunProgram({"/usr/bin/python3", "-c", kReadRecords}, {}, records.string());
  EXPECT_EQ(read.exitStatus, 0) << read.err << run.out;
  // The JSON text keeps the characters of the symbol itself: the bell comes back as \x07, where
  // the plain format prints a visible symbol in its place.
  EXPECT_EQ(read.out,
            "http://example.org/first|2|3|L|TypeHttp|True\n"
            "Bell\\x07 and\\nline|16|3|L|TypeText|True\n"
            "\\U0001f602 ok|16|3|L|TypeText|True\n")
      << run.out;
}

// A script whose interval would take hours is played as fast as it is decoded, no frame passed
// over: every symbol of it is printed.
TEST_F(PrintTest, FastPlaysTheWholeSourceAtTheDecodersPace) {
  ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "600000", 1);
  WriteSymbol("words.bmp", "Plain words");
  std::string script;
  std::string expected;
  // The two symbols alternate, so each of the 120 frames shows a new one and must give a line.
  // Passing over a single frame would leave out its line, and the exact comparison would fail.
  for (int i = 0; i < 60; ++i) {
    script += "first.bmp 1\nwords.bmp 1\n";
    expected += "http://example.org/first\nPlain words\n";
  }
  // At ten minutes a frame, 120 frames would take 20 hours. `timeout` ends a run that keeps to the
  // interval after 120 seconds with status 124, so the test fails instead of hanging.
  const test_support::ProgramResult run = test_support::RunProgram(
      {"/usr/bin/timeout", "120", kProgram, "--headless", "--print", "--fast", "--source", Script(script)});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, expected) << run.err;
}

// The GStreamer camera's sources at full speed: a video file of two minutes off the clock, and an
// image folder whose every image is decoded.
TEST_F(PrintTest, FastPlaysAVideoFileAndAnImageFolderWithoutTheirOwnRate) {
  // Twelve frames at one every ten seconds make a video of 120 seconds. The limit of 60 seconds
  // below is shorter, so the run can pass only by leaving the clock aside.
  const std::string video = (folder_.path() / "slow.avi").string();
  ASSERT_TRUE(test_support::RunPipelineToEnd(
      "filesrc name=source ! gdkpixbufdec ! imagefreeze num-buffers=12 ! video/x-raw,framerate=1/10 ! "
      "videoconvert ! jpegenc ! avimux ! filesink name=sink",
      [&](GstBin* bin) {
        test_support::SetElementProperty(bin, "source", "location", (folder_.path() / "first.bmp").c_str());
        test_support::SetElementProperty(bin, "sink", "location", video.c_str());
      }));
  // A folder of its own, so that the pattern does not match the images of the fixture too.
  const std::filesystem::path images = folder_.path() / "images";
  std::filesystem::create_directory(images);
  std::string expected;
  for (int i = 0; i < 20; ++i) {
    const char* name = i % 2 == 0 ? "first.bmp" : "emoji.bmp";
    // The names run from 100 to 119. With the same number of digits their alphabetical order is
    // also the order of the loop; from 0, "10" would sort before "2". The images alternate, so
    // none is taken for the one before it still held in view.
    std::filesystem::copy_file(folder_.path() / name, images / (std::to_string(100 + i) + ".bmp"));
    expected += i % 2 == 0 ? "http://example.org/first\n" : kLaughing + " ok\n";
  }
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", GstLibraryPath().c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_FPS", "1", 1);
  const struct {
    // The video shows one symbol in all its frames and gives a single line, while the folder must
    // give one for each of its twenty images.
    std::string source, printed;
  } cases[] = {{"file:" + video, "http://example.org/first\n"}, {"images:" + (images / "*.bmp").string(), expected}};
  for (const auto& c : cases) {
    const test_support::ProgramResult run = test_support::RunProgram(
        {"/usr/bin/timeout", "60", kProgram, "--headless", "--print", "--fast", "--source", c.source});
    EXPECT_EQ(run.exitStatus, 0) << c.source << "\n" << run.err;
    EXPECT_EQ(run.out, c.printed) << c.source << "\n" << run.err;
  }
  ::unsetenv("TAGSPRITE_CAMERA_FPS");
}

TEST_F(PrintTest, NothingPrintedEndsWithStatusOne) {
  // Run is not used, as its script always has symbols to print. The status is the one a source
  // without symbols gives outside --print too, and the standard output must stay empty, with no
  // summary on it.
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--print", "--fast", "--source", Script("blank 3\n")});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace reader::test
