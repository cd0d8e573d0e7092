// glyph encode -8: the whole content in one 8-bit byte segment, as qrencode -8 makes it, beside
// the designed segmentation that stays the default.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace {

const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";

test_support::ProgramResult Glyph(std::vector<std::string> args, const std::string& input = {}) {
  args.insert(args.begin(), kGlyph);
  return test_support::RunProgram(args, input);
}

bool OnPath(const std::string& program) {
  return test_support::RunProgram({"sh", "-c", "command -v " + program}).exitStatus == 0;
}

// Random bytes, a NUL among them when `withNul`, none otherwise.
std::string RandomBytes(std::size_t count, bool withNul) {
  std::mt19937 random(20270104);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(withNul ? random() % 256 : 1 + random() % 255);
  if (withNul) bytes[count / 2] = '\0';
  return bytes;
}

// Modules a side of the symbol a line-per-row drawing shows.
std::size_t Side(const std::string& rows) { return static_cast<std::size_t>(std::ranges::count(rows, '\n')); }

TEST(EncodeByteSegmentTest, BinaryDataFillsVersion40LAsQrencodeFillsIt) {
  const test_support::ScratchFolder folder("glyph-8bit");
  const std::string full = (folder.path() / "full.bin").string();
  const std::string over = (folder.path() / "over.bin").string();
  const std::string noNul = (folder.path() / "no-nul.bin").string();
  std::ofstream(full, std::ios::binary) << RandomBytes(2953, true);
  std::ofstream(over, std::ios::binary) << RandomBytes(2954, true);
  std::ofstream(noNul, std::ios::binary) << RandomBytes(2953, false);

  const test_support::ProgramResult fits = Glyph({"encode", "-8", "--raw", "-i", full, "-l", "L", "-t", "matrix"});
  EXPECT_EQ(fits.exitStatus, 0) << fits.err;
  EXPECT_EQ(Side(fits.out), 177u);
  const test_support::ProgramResult tooLong = Glyph({"encode", "--8bit", "--raw", "-i", over, "-l", "L"});
  EXPECT_EQ(tooLong.exitStatus, 1);
  EXPECT_EQ(tooLong.err, "glyph encode: capacity exceeded\n");
  // The designed segmentation cuts such data into short runs and holds far less.
  EXPECT_EQ(Glyph({"encode", "--raw", "-i", noNul, "-l", "L"}).exitStatus, 1);
  EXPECT_EQ(Glyph({"encode", "--raw", "-i", full, "-l", "L"}).exitStatus, 2);  // a NUL, refused

  if (!OnPath("zbarimg")) GTEST_SKIP() << "zbarimg not installed";
  const std::string png = (folder.path() / "full.png").string();
  ASSERT_EQ(Glyph({"encode", "-8", "--raw", "-i", full, "-l", "L", "-t", "png", "-o", png}).exitStatus, 0);
  const test_support::ProgramResult read = test_support::RunProgram({"zbarimg", "-q", "--raw", "-Sbinary", png});
  EXPECT_EQ(read.exitStatus, 0);
  EXPECT_TRUE(read.out == test_support::ReadWholeFile(full)) << "zbarimg read " << read.out.size() << " bytes";
}

TEST(EncodeByteSegmentTest, TheVersionIsQrencodesAndTheDefaultStaysTheSegmentation) {
  if (!OnPath("qrencode")) GTEST_SKIP() << "qrencode not installed";
  struct Case {
    std::string text;
    std::string level;
    std::size_t segmentedSide;  // without -8
  };
  const Case cases[] = {
      {std::string(50, '7'), "M", 25},          // numeric by default
      {"HELLO WORLD 0123456789 ABC", "Q", 25},  // alphanumeric by default
      {std::string(271, 'x'), "L", 57},         // byte mode either way: the last length of 10-L
      {"hello, 8-bit world", "H", 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const test_support::ProgramResult ours = Glyph({"encode", "-8", "-l", c.level, "-t", "matrix", c.text});
    ASSERT_EQ(ours.exitStatus, 0) << ours.err;
    const test_support::ProgramResult peer =
        test_support::RunProgram({"qrencode", "-8", "-l", c.level, "-t", "ASCII", "-m", "0", "-o", "-", c.text});
    ASSERT_EQ(peer.exitStatus, 0);
    EXPECT_EQ(Side(ours.out), Side(peer.out));
    EXPECT_EQ(Side(Glyph({"encode", "-l", c.level, "-t", "matrix", c.text}).out), c.segmentedSide);
  }
}

}  // namespace
