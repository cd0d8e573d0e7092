// End to end: the glyph encode binary's outputs, exit statuses and messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "symbol/symbol_encoder.h"

namespace symbol {
namespace {

using test_support::ProgramResult;
using test_support::RunProgram;

const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";

// Puts the binary and its subcommand in front of the options. No shell is involved, so words with
// spaces reach the program unchanged.
ProgramResult Glyph(std::vector<std::string> args, const std::string& input = {}) {
  args.insert(args.begin(), {kGlyph, "encode"});
  return RunProgram(args, input);
}

// Gives one line per row, top first, each ended by a newline, as -t matrix prints them. An encoder
// whose Encode failed has size 0 and would give an empty string, so callers assert success first.
std::string MatrixText(const CSymbolEncoder& symbol) {
  std::string out;
  for (int y = 0; y < symbol.size(); ++y) {
    for (int x = 0; x < symbol.size(); ++x) out += symbol.modules().at(x, y) ? '1' : '0';
    out += '\n';
  }
  return out;
}

// The stream is a temporary, so the file is flushed and closed before the path is returned and a
// program can read it at once. An existing file is overwritten; the folder must already exist.
std::filesystem::path TempFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// shiftJis holds the bytes that must end up in the symbol after any conversion, and version 0 asks
// for the smallest that fits.
struct MatrixCase {
  const char* name;
  std::vector<std::string> args;  // after "-t matrix"
  std::string stdinBytes;
  EcLevel level;
  int version;
  std::string shiftJis;
};

class GlyphEncodeMatrix : public testing::TestWithParam<MatrixCase> {};

// The expected matrix comes from the library called in the test itself, so this checks option
// parsing, conversion and printing, not whether the symbol is correct.
TEST_P(GlyphEncodeMatrix, PrintsTheLibrarysMatrix) {
  const MatrixCase& c = GetParam();
  std::vector<std::string> args{"-t", "matrix"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProgramResult result = Glyph(args, c.stdinBytes);
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  CSymbolEncoder expected;
  ASSERT_NE(expected.Encode(c.level, c.version, true, c.shiftJis), 0);
  EXPECT_EQ(result.out, MatrixText(expected));
}

// These bytes are not valid UTF-8, so the program has to encode them as read, without the
// conversion that command-line words get.
const std::string kRawShiftJis = "\x8A\xBF\x8E\x9A \xB1\xB2 ABC 0123456789";

// Values may be attached to their option, the level may be lower case, and several words are
// joined by a space. After a double dash, a word starting with a dash is content.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphEncodeMatrix,
    testing::Values(
        MatrixCase{"Defaults", {"HELLO"}, "", kLevelM, 0, "HELLO"},
        MatrixCase{
            "LevelAndVersion", {"-l", "H", "-v", "5", "https://example.org/"}, "", kLevelH, 5, "https://example.org/"},
        MatrixCase{"AttachedValuesAndJoinedWords", {"-lq", "-v3", "two", "words"}, "", kLevelQ, 3, "two words"},
        MatrixCase{"Utf8ToShiftJis", {"漢字 ｱｲ"}, "", kLevelM, 0, "\x8A\xBF\x8E\x9A \xB1\xB2"},
        MatrixCase{"WordAfterDoubleDash", {"--", "-5"}, "", kLevelM, 0, "-5"},
        MatrixCase{"RawBytesFromStandardInput", {"-l", "L", "-i", "-"}, kRawShiftJis, kLevelL, 0, kRawShiftJis}),
    [](const testing::TestParamInfo<MatrixCase>& param) { return std::string(param.param.name); });

TEST(GlyphEncode, RawBytesFromAFile) {
  const auto file = TempFile("glyph-encode-input.txt", kRawShiftJis);
  const ProgramResult result = Glyph({"-t", "matrix", "-i", file.string()});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  CSymbolEncoder expected;
  ASSERT_NE(expected.Encode(kLevelM, 0, true, kRawShiftJis), 0);
  EXPECT_EQ(result.out, MatrixText(expected));
}

// In these cases status 1 means the content does not fit, and status 2 that the arguments or the
// input were refused.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  int exitStatus;
  std::string message;  // part of standard error
};

class GlyphEncodeErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(GlyphEncodeErrors, ExitsWithAStatusAndAMessage) {
  const ErrorCase& c = GetParam();
  const ProgramResult result = Glyph(c.args);
  EXPECT_EQ(result.exitStatus, c.exitStatus);
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

// 30 bytes need 252 bits, more than the 128 of version 1-M, and --no-auto-extent rules out a
// larger version. 3x must fail although it starts with a number. The emoji has no Shift-JIS code,
// so the message names its code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphEncodeErrors,
    testing::Values(
        ErrorCase{
            "FixedVersionTooSmall", {"-v", "1", "--no-auto-extent", std::string(30, 'x')}, 1, "capacity exceeded"},
        ErrorCase{"LargerThanVersion40", {"-l", "H", std::string(1300, 'x')}, 1, "capacity exceeded"},
        ErrorCase{"BadLevel", {"-l", "X", "a"}, 2, "level must be L, M, Q or H"},
        ErrorCase{"VersionAbove40", {"-v", "41", "a"}, 2, "version must be"},
        ErrorCase{"VersionNotANumber", {"-v", "3x", "a"}, 2, "version must be"},
        ErrorCase{"UnknownOption", {"--bogus", "a"}, 2, "unknown option '--bogus'"},
        ErrorCase{"UnknownOutputKind", {"-t", "nonsense", "a"}, 2, "unknown output kind 'nonsense'"},
        ErrorCase{"MissingValue", {"a", "-l"}, 2, "-l needs a value"},
        ErrorCase{"NoContent", {"-l", "H"}, 2, "no content"}, ErrorCase{"FileAndText", {"-i", "-", "a"}, 2, "not both"},
        ErrorCase{"UnreadableFile",
                  {"-i", "/nonexistent/glyph-input"},
                  2,
                  "cannot read '/nonexistent/glyph-input': No such file"},
        ErrorCase{"NoShiftJisForm", {"smile \xF0\x9F\x98\x80"}, 2, "U+1F600"}),
    [](const testing::TestParamInfo<ErrorCase>& param) { return std::string(param.param.name); });

TEST(GlyphEncode, RefusesAContentWithANulByte) {
  // The length 5 keeps the bytes after the NUL. The encoder ends its content at the first NUL, so
  // without a refusal the symbol would hold only ab.
  const auto file = TempFile("glyph-encode-nul.bin", std::string("ab\0cd", 5));
  const ProgramResult result = Glyph({"-i", file.string()});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.err.find("NUL"), std::string::npos) << result.err;
}

TEST(GlyphEncode, OutputFileHoldsWhatStandardOutputWouldAndNothingElseIsLeft) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "glyph-encode-out";
  // Leftovers from an earlier run would spoil the count of entries below, and TempFile needs the
  // folder to exist.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto target = dir / "symbol.txt";
  TempFile("glyph-encode-out/symbol.txt", "old content");
  const ProgramResult written = Glyph({"-t", "matrix", "-o", target.string(), "HELLO"});
  ASSERT_EQ(written.exitStatus, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(test_support::ReadWholeFile(target), Glyph({"-t", "matrix", "HELLO"}).out);
  // Exactly one entry means that no temporary file stays beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

  const ProgramResult failed = Glyph({"-o", (dir / "missing" / "symbol.txt").string(), "HELLO"});
  EXPECT_EQ(failed.exitStatus, 1);
  EXPECT_NE(failed.err.find("cannot write"), std::string::npos);
}

// Reads the half blocks back into modules: the drawing is the symbol with a 4-module quiet zone.
TEST(GlyphEncode, TextDrawingShowsTheSymbolWithAQuietZone) {
  const ProgramResult result = Glyph({"-l", "Q", "https://example.org/glyphwright"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  CSymbolEncoder expected;
  ASSERT_NE(expected.Encode(kLevelQ, 0, true, "https://example.org/glyphwright"), 0);
  // This text takes version 3 at level Q: 29 modules plus 4 on each side give 37 rows, which need
  // 19 lines of two rows each.
  const int side = expected.size() + 8;

  std::vector<std::string> drawn;  // rows of '0'/'1'
  std::size_t start = 0;
  while (start < result.out.size()) {
    const std::size_t end = result.out.find('\n', start);
    std::string line = result.out.substr(start, end - start);
    start = end + 1;
    // The prefix sets black on bright white and the suffix resets it, so the drawing does not
    // depend on the terminal's own default colours.
    const std::string kPrefix = "\x1b[30;107m";
    const std::string kSuffix = "\x1b[0m";
    ASSERT_EQ(line.rfind(kPrefix, 0), 0u);
    ASSERT_EQ(line.substr(line.size() - kSuffix.size()), kSuffix);
    line = line.substr(kPrefix.size(), line.size() - kPrefix.size() - kSuffix.size());
    std::string upper;
    std::string lower;
    for (std::size_t i = 0; i < line.size();) {
      // Block characters take three bytes in UTF-8 and a space one, so i advances by the glyph's
      // length. Each glyph gives one module to the upper row and one to the lower: a full block
      // sets both, a space neither.
      const std::string glyph = line[i] == ' ' ? " " : line.substr(i, 3);
      i += glyph.size();
      upper += (glyph == "\u2580" || glyph == "\u2588") ? '1' : '0';
      lower += (glyph == "\u2584" || glyph == "\u2588") ? '1' : '0';
    }
    drawn.push_back(upper);
    drawn.push_back(lower);
  }
  // This must hold before the loop below, which indexes drawn by row.
  ASSERT_EQ(static_cast<int>(drawn.size()), side + 1);  // an odd count of rows fills the last line
  EXPECT_EQ(drawn.back(), std::string(static_cast<std::size_t>(side), '0'));
  for (int y = 0; y < side; ++y) {
    std::string row;
    for (int x = 0; x < side; ++x) {
      const int mx = x - 4;
      const int my = y - 4;
      // Keeps at from being called with coordinates outside the symbol; there the row expects 0,
      // the quiet zone.
      const bool inside = mx >= 0 && my >= 0 && mx < expected.size() && my < expected.size();
      row += inside && expected.modules().at(mx, my) ? '1' : '0';
    }
    EXPECT_EQ(drawn[static_cast<std::size_t>(y)], row) << "row " << y;
  }
}

TEST(GlyphEncode, HelpDescribesTheCommand) {
  // Help that was asked for goes to standard output with status 0, unlike the error messages
  // above.
  const ProgramResult result = Glyph({"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.out.find("usage: glyph encode"), std::string::npos);
}

}  // namespace
}  // namespace symbol
