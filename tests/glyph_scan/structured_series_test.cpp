// Structured-append series end to end: `glyph encode --structured` and `qrencode -S` write the
// symbols as image files, `glyph scan --frame --join` reads them as camera frames in any order
// and writes what the reader would join, byte for byte.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "support/run_program.h"

namespace {

// The fixture changes the current folder before the program is started, so this path must be
// absolute to be found from there.
const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";

class StructuredSeries : public ::testing::Test {
 protected:
  StructuredSeries() : previous_(std::filesystem::current_path()) {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("series-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));  // two runs of the suite at once keep apart
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);  // --join writes into the current folder
  }
  ~StructuredSeries() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static test_support::ProgramResult Glyph(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kGlyph);
    return test_support::RunProgram(arguments);
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

TEST_F(StructuredSeries, AnEncodedSeriesJoinsByteForByteInAnyOrder) {
  const std::string content = "MECARD:N:山田,花子;TEL:0312345678;EMAIL:hanako@example.org;NOTE:三つの記号に分けて;;";
  // The output name is a pattern: a two-digit number goes between the stem and the extension, so
  // card.png becomes card-01.png and so on.
  ASSERT_EQ(Glyph({"encode", "--structured", "3", "-t", "png", "-s", "2", "-o", Path("card.png"), content}).exitStatus,
            0);
  for (const char* name : {"card-01.png", "card-02.png", "card-03.png"})
    EXPECT_TRUE(std::filesystem::exists(Path(name)));
  EXPECT_FALSE(std::filesystem::exists(Path("card-04.png")));

  const test_support::ProgramResult joined =
      Glyph({"scan", "--frame", "--join", Path("card-03.png"), Path("card-01.png"), Path("card-02.png")});
  ASSERT_EQ(joined.exitStatus, 0) << joined.err;
  EXPECT_EQ(joined.out, "tagsprite_sa.txt\n");
  // The content is given to the encoder in UTF-8 but comes back as code page 932 bytes, so the
  // expectation is converted first. Each character of the content must have a form in that code
  // page, or there would be no text to dereference.
  EXPECT_EQ(test_support::ReadWholeFile(Path("tagsprite_sa.txt")), *platform::Utf8ToCp932(content).text)
      << "the joined bytes are the Shift_JIS content, no character split between two symbols";

  // Leaves out the second symbol. The total of 3 is known from the symbols that were read, so the
  // message can name the missing number.
  const test_support::ProgramResult partial =
      Glyph({"scan", "--frame", "--join", Path("card-03.png"), Path("card-01.png")});
  EXPECT_EQ(partial.exitStatus, 1);
  EXPECT_EQ(partial.err, "glyph scan: parts missing: 2 (of 3)\n");
}

TEST_F(StructuredSeries, AutoTakesTheFewestSymbolsAtTheVersionAndAMediaHeaderNamesTheOutput) {
  const std::string body(100, 'g');
  const std::string content = "CNTS:TYPE:image/gif;LNG:100;BODY:" + body;
  ASSERT_EQ(Glyph({"encode", "--structured", "auto", "-v", "3", "-l", "L", "-t", "bmp", "-s", "2", "-o",
                   Path("pic.bmp"), content})
                .exitStatus,
            0);
  // 133 bytes; a version 3-L symbol holds 55 data bytes, so two cannot hold them and three do.
  EXPECT_TRUE(std::filesystem::exists(Path("pic-03.bmp")));
  EXPECT_FALSE(std::filesystem::exists(Path("pic-04.bmp")));
  const test_support::ProgramResult joined =
      Glyph({"scan", "--frame", "--join", Path("pic-03.bmp"), Path("pic-02.bmp"), Path("pic-01.bmp")});
  ASSERT_EQ(joined.exitStatus, 0) << joined.err;
  // The extension comes from the TYPE field in the header, since the body is just a run of letters
  // and no real GIF. The header is 33 bytes of the 133 and is not written; the file holds the 100
  // bytes that LNG announces.
  EXPECT_EQ(joined.out, "tagsprite_sa.gif\n");
  EXPECT_EQ(test_support::ReadWholeFile(Path("tagsprite_sa.gif")), body);
}

TEST_F(StructuredSeries, QrencodeSeriesJoins) {
  const std::string content = "A series written by the peer encoder, split over several version 1 symbols.";
  const test_support::ProgramResult made =
      test_support::RunProgram({"qrencode", "-S", "-v", "1", "-l", "M", "-s", "2", "-o", Path("peer.png"), content});
  ASSERT_EQ(made.exitStatus, 0) << made.err;
  std::vector<std::string> arguments{"scan", "--frame", "--join"};
  // The peer encoder chooses the file names, so the folder is listed instead of guessing them. The
  // listing has no defined order, which the join has to cope with. It must happen before joining,
  // while the folder holds nothing but the series.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) arguments.push_back(entry.path().string());
  // Three arguments are fixed, so more than four means at least two symbols.
  ASSERT_GT(arguments.size(), 4u) << "qrencode wrote a series";
  const test_support::ProgramResult joined = Glyph(arguments);
  ASSERT_EQ(joined.exitStatus, 0) << joined.err;
  EXPECT_EQ(test_support::ReadWholeFile(Path("tagsprite_sa.txt")), content);
}

// Two series of one parity, 'a' ^ 'b' = 'p' ^ 's' = 0x03: the first part of one and the last of
// the other pass as one series by their headers, but their data XOR to 'a' ^ 's' = 0x12.
TEST_F(StructuredSeries, PartsWhoseDataMissTheSeriesParityAreNotJoined) {
  ASSERT_EQ(Glyph({"encode", "--structured", "2", "-t", "png", "-o", Path("ab.png"), "ab"}).exitStatus, 0);
  ASSERT_EQ(Glyph({"encode", "--structured", "2", "-t", "png", "-o", Path("ps.png"), "ps"}).exitStatus, 0);
  const test_support::ProgramResult matching = Glyph({"scan", "--join", Path("ab-01.png"), Path("ps-01.png")});
  EXPECT_EQ(matching.err, "glyph scan: parts missing: 2 (of 2)\n") << "one series by its parity";

  const test_support::ProgramResult mixed = Glyph({"scan", "--join", Path("ab-01.png"), Path("ps-02.png")});
  EXPECT_EQ(mixed.exitStatus, 1);
  EXPECT_EQ(mixed.err, "glyph scan: the parts do not agree with the series parity; nothing joined\n");
  EXPECT_EQ(mixed.out, "");
  EXPECT_FALSE(std::filesystem::exists(Path("tagsprite_sa.txt")));

  ASSERT_EQ(Glyph({"scan", "--join", Path("ps-02.png"), Path("ps-01.png")}).exitStatus, 0);
  EXPECT_EQ(test_support::ReadWholeFile(Path("tagsprite_sa.txt")), "ps");
}

// "axxb" over three symbols starts with "a" as "ab" over two does, and both XOR to 0x03: part 1
// of the one and part 2 of the other agree in parity, data and positions, not in their count.
TEST_F(StructuredSeries, APartNamingAnotherCountOfSymbolsIsLeftOut) {
  ASSERT_EQ(Glyph({"encode", "--structured", "3", "-t", "png", "-o", Path("axxb.png"), "axxb"}).exitStatus, 0);
  ASSERT_EQ(Glyph({"encode", "--structured", "2", "-t", "png", "-o", Path("ab.png"), "ab"}).exitStatus, 0);
  const test_support::ProgramResult mixed = Glyph({"scan", "--join", Path("axxb-01.png"), Path("ab-02.png")});
  EXPECT_EQ(mixed.exitStatus, 1);
  EXPECT_EQ(mixed.err, "glyph scan: " + Path("ab-02.png") +
                           ": part 2 of 2 is of another series than the first part's (another number of symbols)\n"
                           "glyph scan: parts missing: 2,3 (of 3)\n");
  EXPECT_EQ(mixed.out, "");
  EXPECT_FALSE(std::filesystem::exists(Path("tagsprite_sa.txt")));
}

TEST_F(StructuredSeries, BadSeriesRequestsAreRefused) {
  // Status 2 stands for a request that is wrong in itself, such as a count outside 2 to 16 or a
  // missing option. Status 1 stands for a well-formed request whose content does not suit the
  // series, either too short to split or too long to fit.
  const struct {
    std::vector<std::string> arguments;
    int status;
  } cases[] = {
      {{"encode", "--structured", "1", "-o", Path("x.png"), "-t", "png", "text"}, 2},
      {{"encode", "--structured", "17", "-o", Path("x.png"), "-t", "png", "text"}, 2},
      {{"encode", "--structured", "3", "-t", "png", "text"}, 2},                          // no -o
      {{"encode", "--structured", "auto", "-o", Path("x.png"), "-t", "png", "text"}, 2},  // no -v
      {{"encode", "--structured", "5", "-o", Path("x.png"), "-t", "png", "abc"}, 1},  // fewer characters than symbols
      {{"encode", "--structured", "auto", "-v", "1", "-o", Path("x.png"), "-t", "png", std::string(500, '7')}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Glyph(c.arguments).exitStatus, c.status) << c.arguments[2];
  }
  // The folder is also the current one, so this would catch a file written under a default name in
  // the case without an output path.
  EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "a refused series writes no file";
}

}  // namespace
