// `glyph encode -t card` and `glyph scan` together, as a user prints a card code and scans it:
// every size and content type written as an image file reads back from the 160 x 120 frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_code/card_code_table.h"
#include "support/run_program.h"
#include "tests/editor_decoder/image_files.h"

namespace {

using editor_decoder::test::TempFolder;

// Takes the list by value, so putting the program's path in front leaves the caller's list
// unchanged.
test_support::ProgramResult RunGlyph(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph");
  return test_support::RunProgram(arguments);
}

// The expected text starts with the path, since scan puts it before the raw type of each file.
struct Written {
  std::string path;
  std::string expected;  // what glyph scan prints for it
};

TEST(GlyphCardCode, EverySizeAndTypeScansBackFromTheFrame) {
  const TempFolder folder;
  std::vector<Written> written;
  // The assertion returns from this lambda only: a failed encode adds no entry and the test goes
  // on with the rest. Size, type and extension form the file name, so a repeated combination would
  // overwrite an earlier picture.
  auto encode = [&](int size, std::uint32_t type, std::vector<std::string> content, const std::string& extension,
                    const std::string& expected) {
    const std::string path =
        (folder.path() / ("card" + std::to_string(size) + "-" + std::to_string(type) + extension)).string();
    std::vector<std::string> arguments{
        "encode", "-t", "card", "--card-size", std::to_string(size), "--card-type", std::to_string(type), "-o", path};
    // The content may mix plain texts with further options such as "--digits", so it is appended
    // as it stands.
    arguments.insert(arguments.end(), content.begin(), content.end());
    const test_support::ProgramResult run = RunGlyph(arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    written.push_back({path, path + ": raw=" + std::to_string(type) + "\n" + expected});
  };
  // The plain types spread over the sizes below 29, each size also with types 10 and 12.
  const int plainSizes[] = {13, 17, 19, 23};
  int next = 0;
  for (std::uint32_t type : card_code::kAcceptedCardTypes) {
    if (!card_code::IsPlainCardType(type)) continue;
    // The index is taken before the increment and the extension is chosen after it. The first
    // plain type gives size 13 and next = 1, hence ".bmp"; the second gives 17 and next = 2, hence
    // ".png". As four is even, sizes 13 and 19 are paired with BMP here, 17 and 23 with PNG.
    const int size = plainSizes[next++ % 4];
    encode(size, type, {"web", "card"}, next % 2 == 0 ? ".png" : ".bmp", "text1=web card\n");
  }
  for (int size : plainSizes) {
    // The value of "--digits" comes back as a second text, with its leading zero kept.
    encode(size, 10, {"Tel", "--digits", "0912345"}, ".bmp", "text1=Tel\ntext2=0912345\n");
    encode(size, 12, {"\xE4\xB8\xAD\xE6\x96\x87"}, ".png", "text1=\xE4\xB8\xAD\xE6\x96\x87\n");
  }
  encode(29, 10, {"x"}, ".bmp", "text1=x\n");
  // Without content only the raw type line is expected, with no text line after it.
  encode(29, 12, {}, ".png", "");
  // Name, telephone and street fill the first three texts. The fourth joins the numbers: postal
  // 100, "#", section 2 as "2S", "B" for the basement, floor 3 as "3F" and 12 as "12M", giving
  // "100#2SB3F12M". The free text comes last.
  encode(29, 11,
         {"--name", "Lin \xE5\x8F\xB0\xE7\x81\xA3", "--tel", "0223456789", "--postal", "100", "--street", "Road",
          "--section", "2", "--basement", "--floor", "3", "--last-m", "12", "--text", "lin@x.tw"},
         ".bmp",
         "text1=Lin \xE5\x8F\xB0\xE7\x81\xA3\ntext2=0223456789\ntext3=Road\ntext4=100#2SB3F12M\ntext5=lin@x.tw\n");
  // All files go through one run, so the expected output is joined in the same order as the
  // arguments. A single unread file changes both the output and the exit status.
  std::vector<std::string> scan{"scan", "--frame", "--symbology", "card"};
  std::string expected;
  for (const Written& w : written) {
    scan.push_back(w.path);
    expected += w.expected;
  }
  const test_support::ProgramResult run = RunGlyph(scan);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.exitStatus, 0);

  // With QR Code alone on the first frame, a card code is not read.
  const test_support::ProgramResult qrOnly = RunGlyph({"scan", "--frame", "--symbology", "qr", written.front().path});
  EXPECT_EQ(qrOnly.exitStatus, 1);
  EXPECT_NE(qrOnly.out.find("no symbol"), std::string::npos);
}

TEST(GlyphCardCode, TheCardCodeAloneReadsNoQrCodeSymbol) {
  const TempFolder folder;
  const std::string qr = (folder.path() / "qr.png").string();
  ASSERT_EQ(RunGlyph({"encode", "-t", "png", "-o", qr, "HELLO"}).exitStatus, 0);
  // The first element names its type because a list of bare braces would give the loop no type to
  // deduce. The rounds scan the picture as it is and then reduced to the camera frame.
  for (const std::vector<std::string>& reduction : {std::vector<std::string>{}, {"--frame"}}) {
    auto run = [&](const std::string& symbology) {
      std::vector<std::string> arguments{"scan"};
      arguments.insert(arguments.end(), reduction.begin(), reduction.end());
      arguments.insert(arguments.end(), {"--symbology", symbology, qr});
      return RunGlyph(arguments);
    };
    const test_support::ProgramResult cardOnly = run("card");
    EXPECT_EQ(cardOnly.exitStatus, 1);
    EXPECT_TRUE(cardOnly.out.starts_with(qr + ": no symbol (")) << cardOnly.out;
    // The same picture must be read with "both" and "qr"; this shows that the failure above comes
    // from the chosen symbology and not from an unreadable file.
    EXPECT_EQ(run("both").out, qr + ": raw=16\ntext1=HELLO\n");
    EXPECT_EQ(run("qr").out, qr + ": raw=16\ntext1=HELLO\n");
  }
}

TEST(GlyphCardCode, RefusalsNameTheLimit) {
  // Status 1 goes with content or a type that the card cannot take, and status 2 with a command
  // line that is itself wrong, such as size 12, a ".jpg" name or an unknown option.
  struct Refusal {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  // clang-format off
  const Refusal refusals[] = {
      {{"--card-size", "13", "--card-type", "2", "abcdefghijklmno"}, 1, "at most 14 characters"},
      {{"--card-size", "29", "--card-type", "2", "abc"}, 1, "sizes 13 to 23"},
      {{"--card-type", "4", "abc"}, 1, "not 4"},
      {{"--card-type", "12", "--digits", "123", "X"}, 1, "--digits needs type 10"},
      {{"--card-type", "16", "ABC"}, 1, "'A' is not in the 6-bit alphabet"},
      {{"--card-size", "29", "--card-type", "11", "--postal", "1024"}, 1, "--postal is at most 1023"},
      {{"--card-size", "12", "abc"}, 2, "13, 17, 19, 23 or 29"},
      {{"--card-type", "16", "-o", "card.jpg", "abc"}, 2, "FILE.bmp, FILE.png or FILE.svg"},
      {{"--card-type", "16", "--form", "card"}, 2, "unknown option '--form'"},
  };
  // clang-format on
  for (const Refusal& refusal : refusals) {
    std::vector<std::string> arguments{"encode", "-t", "card"};
    arguments.insert(arguments.end(), refusal.arguments.begin(), refusal.arguments.end());
    const test_support::ProgramResult run = RunGlyph(arguments);
    EXPECT_EQ(run.exitStatus, refusal.status) << refusal.message;
    // Only a part of the message is matched, so the wording around it may change. Standard output
    // must stay empty on each refusal.
    EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
