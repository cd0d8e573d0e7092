// glyph as its users run it: decoding image files of every kind and row order, the standard
// streams as "-", write failures and the messages about arguments.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "support/hostile_images.h"
#include "support/run_program.h"

namespace {

// Runs the built glyph program as a child process and compares its exit status, standard output
// and error text with exact expectations. A test usually has glyph write a symbol into a temporary
// folder of its own, may change or rename the file, and then has another glyph command read it
// back. Images that glyph does not write itself are assembled byte by byte from its matrix output
// or from an existing BMP. Most tests therefore depend on encode working, and a failure there also
// shows up in the decoding checks after it.
const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";
const std::string kText = "Hello 世界";

// Puts the program's path in front, so callers list only what a user would type after the name.
// The list is taken by value because it is changed here. Only the write failure test passes
// outputPath, to send standard output to a device instead of having it captured.
test_support::ProgramResult Glyph(std::vector<std::string> args, const std::string& input = {},
                                  const std::string& outputPath = {}) {
  args.insert(args.begin(), kGlyph);
  return test_support::RunProgram(args, input, {}, outputPath);
}

// The stream is a temporary that is destroyed at the end of the statement, which flushes and
// closes the file. The glyph process started next therefore sees all the bytes.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ShiftJis(const std::string& utf8) { return platform::Utf8ToCp932(utf8).text.value(); }

// The same image stored top-down: rows in the opposite order and a negative height.
std::string TopDownCopy(const std::string& bmp) {
  // Each byte goes through unsigned char first. Where plain char is signed, a byte of 0x80 or more
  // would otherwise sign-extend and set all the higher bits of the result.
  auto le32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 3])) << 24;
  };
  // In a BMP, the four bytes at 10 say where the pixel rows start and those at 22 hold the height.
  // The source must be stored bottom-up, with a positive height, because the height is the divisor
  // and the row count below.
  const std::uint32_t offset = le32(10);
  const auto height = static_cast<std::int32_t>(le32(22));
  // The row length comes from the file size, so it includes padding and holds for any bit depth.
  // The rows must be the last thing in the file: with an offset of 62, 100 rows and 1662 bytes,
  // each row is 16 bytes.
  const std::size_t stride = (bmp.size() - offset) / static_cast<std::size_t>(height);
  // Headers and any palette are copied unchanged; only the row order and the height field differ
  // in the result.
  std::string flipped = bmp.substr(0, offset);
  for (std::int32_t row = height - 1; row >= 0; --row)
    flipped += bmp.substr(offset + static_cast<std::size_t>(row) * stride, stride);
  // Two's complement written low byte first: a height of 116 becomes 0xFFFFFF8C, stored as 8C FF
  // FF FF. Reversed rows without this change would be an upside-down picture.
  const auto negative = static_cast<std::uint32_t>(-height);
  for (int i = 0; i < 4; ++i) flipped[22 + static_cast<std::size_t>(i)] = static_cast<char>(negative >> (8 * i));
  return flipped;
}

// Symbols side by side in one 24-bit BMP, from the module matrices `glyph encode -t matrix`
// prints: 4 pixels per module, a quiet zone of 4 modules around each.
std::string SideBySideBmp(const std::vector<std::string>& matrices) {
  constexpr int kScale = 4;
  constexpr int kQuiet = 4;
  std::vector<std::vector<std::string>> rows;
  int width = 0;
  int height = 0;
  // The first pass splits the matrices and sums up the canvas size, since the pixels can't be
  // allocated before the total width and the greatest height are known.
  for (const std::string& matrix : matrices) {
    std::vector<std::string> lines;
    // Only rows ended by a line feed are taken, so the line feed after the last row does not
    // produce an empty extra row.
    for (std::size_t at = 0, end; (end = matrix.find('\n', at)) != std::string::npos; at = end + 1) {
      lines.push_back(matrix.substr(at, end - at));
    }
    // The quiet zone counts on both sides: 21 modules give (21 + 8) * 4 = 116 pixels.
    const int side = (static_cast<int>(lines.size()) + 2 * kQuiet) * kScale;
    width += side;
    height = std::max(height, side);
    rows.push_back(std::move(lines));
  }
  // The canvas starts white, which already draws the light modules, the quiet zones and the space
  // below symbols shorter than the tallest.
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height, 255);
  int left = 0;
  for (const auto& lines : rows) {
    for (std::size_t y = 0; y < lines.size(); ++y) {
      for (std::size_t x = 0; x < lines[y].size(); ++x) {
        if (lines[y][x] != '1') continue;
        // One counter covers the 16 pixels of a module: the remainder is the column and the
        // quotient the row, so d = 6 is column 2 of row 1.
        for (int d = 0; d < kScale * kScale; ++d) {
          const int px = left + (static_cast<int>(x) + kQuiet) * kScale + d % kScale;
          const int py = (static_cast<int>(y) + kQuiet) * kScale + d / kScale;
          grey[static_cast<std::size_t>(py) * width + px] = 0;
        }
      }
    }
    // This must be the same side as in the first pass, or symbols would overlap or run off the
    // canvas. Three symbols of 21 modules start at 0, 116 and 232.
    left += (static_cast<int>(lines.size()) + 2 * kQuiet) * kScale;
  }
  // BMP rows are padded to a multiple of four bytes: 117 pixels need 351 bytes and take 352.
  const int rowSize = (width * 3 + 3) / 4 * 4;
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Header fields not set
  // below stay zero, which for the compression field means uncompressed.
  std::string bmp(54 + static_cast<std::size_t>(rowSize) * height, '\0');
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B', bmp[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  // Offset of the pixels, size of the info header, width and height. The positive height declares
  // the rows bottom-up, which the copy loop below has to match.
  put32(10, 54), put32(14, 40), put32(18, static_cast<std::uint32_t>(width)),
      put32(22, static_cast<std::uint32_t>(height));
  // One colour plane and 24 bits a pixel; both are 16-bit fields whose high bytes stay zero.
  bmp[26] = 1, bmp[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Row 0 of the picture is stored last. With a height of 116, y = 0 goes to stored row 115.
      const std::size_t at = 54 + static_cast<std::size_t>(height - 1 - y) * rowSize + static_cast<std::size_t>(x) * 3;
      bmp[at] = bmp[at + 1] = bmp[at + 2] = static_cast<char>(grey[static_cast<std::size_t>(y) * width + x]);
    }
  }
  return bmp;
}

// Gives every test a fresh folder and removes it with its contents afterwards, so fixed file names
// such as a.png can't collide between tests or between parallel runs.
class GlyphCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the folder's real name
    // is read back from that same string.
    std::string pattern = (std::filesystem::temp_directory_path() / "glyph-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string File(const std::string& name) const { return folder_ + "/" + name; }

  // Writes a symbol of `text` as `kind` to `name` and returns the path.
  std::string Symbol(const std::string& kind, const std::string& name, const std::string& text = kText) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. After a failed encode the test goes on with a path that may not
    // exist.
    EXPECT_EQ(Glyph({"encode", "-t", kind, "-o", File(name), text}).exitStatus, 0);
    return File(name);
  }

  std::string folder_;
};

TEST_F(GlyphCliTest, DecodeReadsEveryKindOfFileAndReportsEachFailure) {
  const std::string bmp = Symbol("bmp", "good.bmp");
  const std::string jpeg = Symbol("jpeg", "UPPER.JPG");
  const std::string pngNamedBmp = File("png-named.bmp");
  // The name now disagrees with the contents. These two files decode only if the format is taken
  // from the bytes and not from the extension.
  std::filesystem::rename(Symbol("png", "x.png"), pngNamedBmp);
  const std::string jpegNamedPng = File("jpeg-named.png");
  std::filesystem::rename(Symbol("jpeg", "x.jpg"), jpegNamedPng);
  const std::string topDown = File("top-down.bmp");
  WriteFile(topDown, TopDownCopy(test_support::ReadWholeFile(bmp)));
  WriteFile(File("sjis.txt"), ShiftJis("漢字"));
  // With --raw the symbol is to hold the file's Shift JIS bytes as they are. The cases below read
  // it both ways: --raw returns those bytes with no line feed, the plain form returns UTF-8 with
  // one.
  ASSERT_EQ(Glyph({"encode", "--raw", "-i", File("sjis.txt"), "-t", "bmp", "-o", File("sjis.bmp")}).exitStatus, 0);
  const std::string missing = File("missing.bmp");
  const std::string huge = File("huge.png");
  // 15000 x 15000 is 225 million pixels, above the cap of 200 million.
  WriteFile(huge, test_support::WhitePng(15000, 15000, 1));

  // The expected output has the path in front only when several files are given. One unreadable
  // file makes the status 1, yet the text of the readable one is still printed.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;  // expected within standard error
  };
  // clang-format off
  const Case cases[] = {
      {{bmp}, {}, 0, kText + "\n", ""},
      {{bmp, missing}, {}, 1, bmp + ": " + kText + "\n",
       missing + ": cannot read the file: No such file or directory (code -2)\n"},
      {{folder_}, {}, 1, "", folder_ + ": cannot read the file: Is a directory (code -2)\n"},
      {{huge}, {}, 1, "", huge + ": image too large: more than 200 megapixels (code -5)\n"},
      {{"--raw", File("sjis.bmp")}, {}, 0, ShiftJis("漢字"), ""},
      {{File("sjis.bmp")}, {}, 0, "漢字\n", ""},
      {{jpeg}, {}, 0, kText + "\n", ""},
      {{"-"}, test_support::ReadWholeFile(bmp), 0, kText + "\n", ""},
      {{pngNamedBmp, jpegNamedPng}, {}, 0, pngNamedBmp + ": " + kText + "\n" + jpegNamedPng + ": " + kText + "\n", ""},
      {{topDown}, {}, 0, kText + "\n", ""},
  };
  // clang-format on
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Permission bits do not stop the superuser, so as root this case would decode the file instead
  // of failing.
  if (::geteuid() != 0) {  // the superuser reads any file
    const std::string locked = File("locked.bmp");
    std::filesystem::copy_file(bmp, locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    all.push_back({{locked}, {}, 1, "", locked + ": cannot read the file: Permission denied (code -2)\n"});
  }
  for (const Case& c : all) {
    std::vector<std::string> args{"decode"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test_support::ProgramResult result = Glyph(args, c.input);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
  }
}

// TopDownCopy works here without knowing the depth, as it derives the row length from the file
// size. Scan must find the same text as decode, printed in its own layout after the path.
TEST_F(GlyphCliTest, ScanReadsATopDownBmpOfAnyDepthAsDecodeDoes) {
  const std::string oneBit = File("top-down-1.bmp");  // the editor's 1-bit file, turned over
  WriteFile(oneBit, TopDownCopy(test_support::ReadWholeFile(Symbol("bmp", "bottom-up.bmp"))));
  EXPECT_EQ(Glyph({"decode", oneBit}).out, kText + "\n");
  EXPECT_EQ(Glyph({"scan", oneBit}).out, oneBit + ": raw=16\ntext1=" + kText + "\n");
}

TEST_F(GlyphCliTest, DecodeAllPrintsEverySymbolOfAnImage) {
  const std::vector<std::string> texts{"First symbol", "Second 二", "third"};
  std::vector<std::string> matrices;
  // The matrix form goes to standard output, so no intermediate files are needed to compose the
  // picture.
  for (const std::string& text : texts) matrices.push_back(Glyph({"encode", "-t", "matrix", text}).out);
  const std::string image = File("three.bmp");
  WriteFile(image, SideBySideBmp(matrices));
  EXPECT_EQ(Glyph({"decode", image}).out, texts[0] + "\n");  // without --all, the first only
  const test_support::ProgramResult all = Glyph({"decode", "--all", image});
  EXPECT_EQ(all.exitStatus, 0);
  EXPECT_EQ(all.out, texts[0] + "\n" + texts[1] + "\n" + texts[2] + "\n");
  // With a single symbol --all prints just what plain decode prints, and an unreadable file still
  // fails the run.
  EXPECT_EQ(Glyph({"decode", "--all", Symbol("png", "one.png")}).out, kText + "\n");
  EXPECT_EQ(Glyph({"decode", "--all", File("missing.png")}).exitStatus, 1);
}

TEST_F(GlyphCliTest, AFailedWriteToStandardOutputIsAFailureWithAMessage) {
  const std::string png = Symbol("png", "a.png");
  const std::vector<std::vector<std::string>> commands{
      {"decode", png}, {"scan", png}, {"encode", "x"}, {"content", "parse", "x"}, {"encrypt", "--password", "p", "x"},
      {"--help"},
  };
  for (const auto& command : commands) {
    // On Linux, every write to /dev/full fails for lack of space. Output this short can sit in a
    // buffer until it is flushed, so a command notices the failure only if it also checks the
    // flush.
    const test_support::ProgramResult result = Glyph(command, {}, "/dev/full");
    SCOPED_TRACE(command.front());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "glyph: cannot write to standard output\n");
  }
}

TEST_F(GlyphCliTest, StandardStreamsAsDashAndRoundTripsBetweenCommands) {
  const std::string png = Symbol("png", "a.png");
  EXPECT_EQ(Glyph({"encode", "-t", "png", "-o", "-", kText}).out, test_support::ReadWholeFile(png));
  // If "-" were taken as an ordinary path, the encode above would have left a file of that name in
  // the working directory.
  EXPECT_FALSE(std::filesystem::exists("-"));
  EXPECT_EQ(Glyph({"scan", "-"}, test_support::ReadWholeFile(png)).out, "-: raw=16\ntext1=" + kText + "\n");

  // What decode prints, the other commands read back: UTF-8 by default, the bytes with --raw.
  const std::string sjis = File("sjis.bmp");
  WriteFile(File("card.txt"), ShiftJis("MECARD:N:山田,太郎;;"));
  ASSERT_EQ(Glyph({"encode", "--raw", "-i", File("card.txt"), "-t", "bmp", "-o", sjis}).exitStatus, 0);
  // Decode turns the Shift JIS contents into UTF-8 here, which is what content parse expects
  // without --raw. The pair below passes the original bytes along, with --raw on both sides.
  const std::string printed = Glyph({"decode", sjis}).out;
  EXPECT_TRUE(Glyph({"content", "parse", "-i", "-"}, printed).out.starts_with("card\nName=山田 太郎\n"));
  const std::string raw = Glyph({"decode", "--raw", sjis}).out;
  EXPECT_TRUE(Glyph({"content", "parse", "--raw", "-i", "-"}, raw).out.starts_with("card\nName=山田 太郎\n"));
  // The piped bytes must give the same symbol as card.txt does with --raw. This also shows that
  // decode --raw added nothing, since one extra byte would change the matrix.
  EXPECT_EQ(Glyph({"encode", "-t", "matrix", "-i", "-"}, raw).out,
            Glyph({"encode", "-t", "matrix", "--raw", "-i", File("card.txt")}).out);
}

TEST_F(GlyphCliTest, ContentParseIgnoresTheLineFeedDecodeAdds) {
  const std::string printed = Glyph({"decode", Symbol("png", "hello.png", "HELLO")}).out;
  ASSERT_EQ(printed, "HELLO\n");
  std::string form = Glyph({"encrypt", "--password", "pw", "HELLO"}).out;
  ASSERT_TRUE(form.ends_with("\n"));
  // The line feed belongs to the printing and not to the encrypted form. Left in place, it would
  // be encoded into the symbol and the next comparison would fail.
  form.pop_back();
  const std::string secret = Glyph({"decode", Symbol("png", "secret.png", form)}).out;
  ASSERT_EQ(secret, form + "\n");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string out;
  };
  // Only one final line feed is dropped, and control characters left in the data are shown
  // escaped. "HELLO\n\n" keeps one line feed, shown as \n, and "HELLO\r\n" keeps its carriage
  // return, shown as \r.
  const Case cases[] = {
      {{"-i", "-"}, printed, "text\nTextData=HELLO\n"},
      {{"-i", "-"}, secret, "encrypted\nTextData=" + form + "\n"},
      {{"-i", "-"}, "HELLO\n\n", "text\nTextData=HELLO\\n\n"},  // one line feed only
      {{"-i", "-"}, "HELLO\r\n", "text\nTextData=HELLO\\r\n"},
      {{"--raw", "-i", "-"}, "HELLO\n", "text\nTextData=HELLO\\n\n"},  // the bytes as they are
      {{"HELLO"}, "", "text\nTextData=HELLO\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"content", "parse"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Glyph(args, c.input).out, c.out);
  }
}

TEST_F(GlyphCliTest, TheVersionIsTheToolsets) {
  EXPECT_EQ(Glyph({"--version"}).out, "glyph (Varnel Glyphwright) 2.11\n");  // as the editor's About box says
}

TEST_F(GlyphCliTest, DefaultModuleSizeIsFour) {
  // The lambda encodes the same text with -s 4 and returns that file's path, so the whole files
  // are compared. The two names differ, so the order in which the arguments are evaluated does not
  // matter.
  EXPECT_EQ(test_support::ReadWholeFile(Symbol("bmp", "default.bmp")), test_support::ReadWholeFile([&] {
              EXPECT_EQ(Glyph({"encode", "-t", "bmp", "-s", "4", "-o", File("four.bmp"), kText}).exitStatus, 0);
              return File("four.bmp");
            }()));
}

TEST_F(GlyphCliTest, ArgumentsAndVersion) {
  // Arguments are counted from 1 after the program name, so the bad one is the fifth. The bytes FF
  // and FE never occur in valid UTF-8.
  const test_support::ProgramResult invalid = Glyph({"encode", "-l", "H", "ok", "\xFF\xFE"});
  EXPECT_EQ(invalid.exitStatus, 2);
  EXPECT_EQ(invalid.err, "glyph: invalid UTF-8 in argument 5\n");
  // E3 81 is the start of a three-byte character whose last byte is absent, so a sequence cut
  // short is refused as well.
  EXPECT_EQ(Glyph({"content", "build", "card", "--name=\xE3\x81"}).err, "glyph: invalid UTF-8 in argument 4\n");
  EXPECT_EQ(Glyph({"encode", ""}).exitStatus, 2);

  const test_support::ProgramResult version = Glyph({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_TRUE(version.out.starts_with("glyph ")) << version.out;
  const test_support::ProgramResult help = Glyph({"help", "decode"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.out, Glyph({"decode", "--help"}).out);
  EXPECT_NE(help.out.find("--raw"), std::string::npos);
  EXPECT_EQ(Glyph({"help", "nothing"}).exitStatus, 2);
}

}  // namespace
