// `glyph scan` run as a user runs it, on our own symbols rendered as camera frames and written as
// BMP and PNG files: the lines it prints and its exit status.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/hostile_images.h"
#include "support/run_program.h"
#include "tests/editor_decoder/image_files.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/reader_engine/pgm_frames.h"
#include "tests/support/bmp24_file.h"

namespace {

using editor_decoder::test::Bytes;
using editor_decoder::test::TempFolder;

// Holds standard output only. Tests that check standard error call RunProgram themselves.
struct ToolRun {
  std::string output;
  int status = -1;
};

ToolRun RunScan(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph", "scan"});
  const test_support::ProgramResult result = test_support::RunProgram(arguments);
  return {result.out, result.exitStatus};
}

// A 24-bit bottom-up BMP of a top-down blue-green-red frame.
Bytes BmpFile24(const std::vector<std::uint8_t>& bgr, int width, int height) {
  return test_support::Bmp24FileBytes(bgr, width, height);
}

// The frame with every pixel doubled, as a camera of twice the reader's resolution would see it.
std::vector<std::uint8_t> Doubled(const std::vector<std::uint8_t>& bgr, int width, int height) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < 2 * height; ++y) {
    for (int x = 0; x < 2 * width; ++x) {
      // Integer halves send each 2 x 2 block to one source pixel. At width 160, x = 3 and y = 5
      // take source column 1 of row 2, which starts at byte (2 * 160 + 1) * 3 = 963.
      const auto at = static_cast<std::size_t>(((y / 2) * width + x / 2) * 3);
      out.insert(out.end(), bgr.begin() + static_cast<std::ptrdiff_t>(at),
                 bgr.begin() + static_cast<std::ptrdiff_t>(at + 3));
    }
  }
  return out;
}

// Takes the middle byte of each pixel, the green one, as its grey value. That is exact only where
// the three channels are equal.
editor_decoder::test::RenderedImage Grey(const std::vector<std::uint8_t>& bgr, int width, int height) {
  editor_decoder::test::RenderedImage image{{}, width, height};
  for (std::size_t i = 0; i < bgr.size(); i += 3) image.grey.push_back(bgr[i + 1]);
  return image;
}

// Returns an empty vector if the text cannot be encoded at this version. The angle is in degrees;
// the other frame parameters are the same for all callers.
std::vector<std::uint8_t> Frame(const std::string& text, int version, double angle) {
  const auto symbol = test_frames::EncodeSymbol(text, version, symbol::kLevelM);
  if (!symbol) return {};
  return test_frames::RenderFrame(*symbol, test_frames::FittedFrameParams(*symbol, angle, 1.0, 0.0, 0.0));
}

constexpr int kW = test_frames::kFrameWidth;
constexpr int kH = test_frames::kFrameHeight;

// GoogleTest builds a new fixture for each test, so tests may reuse a name such as "blank.bmp".
// Within one test, writing a name again replaces the picture, which some loops here rely on.
class GlyphScan : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) { return folder_.Write(name, bytes); }
  TempFolder folder_;
};

TEST_F(GlyphScan, DecodedFramesPrintTheRawTypeAndTheirTexts) {
  const auto frame = Frame("GLYPH SCAN 42", 1, 0);
  ASSERT_FALSE(frame.empty());
  const std::string bmp = Write("v1.bmp", BmpFile24(frame, kW, kH));
  const std::string png =
      Write("v3.png", editor_decoder::test::PngFile(Grey(Frame("GLYPH SCAN 3", 3, 90), kW, kH), false));
  const ToolRun run = RunScan({"--frame", bmp, png});
  EXPECT_EQ(run.status, 0) << run.output;
  // The first file's line opens the output, so this search has no leading line break. The second
  // file's search has one, which also proves that its line starts afresh after the first file's
  // text.
  EXPECT_NE(run.output.find(bmp + ": raw="), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\ntext1=GLYPH SCAN 42\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\n" + png + ": raw="), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\ntext1=GLYPH SCAN 3\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("text2="), std::string::npos) << "empty texts are not printed: " << run.output;
}

TEST_F(GlyphScan, LineBreaksAndBackslashesAreEscaped) {
  // The content is A, a backslash, B, carriage return, line feed, C. The tool must print the
  // backslash doubled and the two breaks as letters after a backslash, so that a text never spills
  // over its own output line.
  const std::string file = Write("escaped.bmp", BmpFile24(Frame("A\\B\r\nC", 2, 0), kW, kH));
  const ToolRun run = RunScan({file});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\ntext1=A\\\\B\\r\\nC\n"), std::string::npos) << run.output;
}

TEST_F(GlyphScan, CharactersBeyondU_FFFFArePrintedAsFourByteUtf8) {
  // The first four bytes are the single character U+1F602, which takes two units in UTF-16.
  // Converting those units one at a time would give six bytes instead of four, and the search
  // would fail.
  const std::string laughing = "\xF0\x9F\x98\x82 ok";
  const std::string file = Write("emoji.bmp", BmpFile24(Frame(laughing, 2, 0), kW, kH));
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--classify"}}) {
    std::vector<std::string> arguments = options;
    arguments.push_back(file);
    const ToolRun run = RunScan(arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    // The label differs by mode: numbered texts in a plain scan, a single "text=" with
    // "--classify".
    const std::string line = options.empty() ? "\ntext1=" : "\ntext=";
    EXPECT_NE(run.output.find(line + laughing + "\n"), std::string::npos) << run.output;
  }
}

TEST_F(GlyphScan, AFrameWithoutASymbolFailsTheRun) {
  // An even light grey, without a dark module to find.
  const std::vector<std::uint8_t> blank(static_cast<std::size_t>(kW * kH * 3), 200);
  const std::string empty = Write("blank.bmp", BmpFile24(blank, kW, kH));
  const std::string good = Write("good.bmp", BmpFile24(Frame("GLYPH SCAN 42", 1, 0), kW, kH));
  ToolRun run = RunScan({empty});
  EXPECT_EQ(run.status, 1);
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix. What follows the bracket is left open.
  EXPECT_EQ(run.output.rfind(empty + ": no symbol (", 0), 0u) << run.output;
  EXPECT_EQ(run.output.back(), '\n');
  // One file without a symbol among decoded ones still fails the run; every file gets its line.
  run = RunScan({good, empty});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(good + ": raw="), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(empty + ": no symbol ("), std::string::npos) << run.output;
  // Two bytes are too few for an image header; an undecodable file fails the run just as a missing
  // symbol does.
  EXPECT_EQ(RunScan({Write("not-an-image.bmp", Bytes{'n', 'o'})}).status, 1);
}

// Large pictures full of finder-like runs reach the engine's run-length locator unreduced, whose
// squared sub-pixel distances pass 64 bits there; the sanitizer build runs this too.
TEST_F(GlyphScan, LargeNoisePicturesAreScannedWithoutOverflow) {
  // The fixed seed gives the same pixels in every run, so a failure can be repeated.
  std::mt19937 random(1400);
  for (const int side : {1400, 2048}) {
    std::vector<std::uint8_t> noise(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3);
    // One random bit sets all three channels, making each pixel fully black or white.
    for (std::size_t i = 0; i < noise.size(); i += 3) noise[i] = noise[i + 1] = noise[i + 2] = random() % 2 ? 255 : 0;
    const std::string file = Write("noise-" + std::to_string(side) + ".bmp", BmpFile24(noise, side, side));
    // Run directly rather than through RunScan because standard error must be seen: sanitizer
    // reports go there, and it has to be empty.
    const test_support::ProgramResult run =
        test_support::RunProgram({std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph", "scan", file});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(run.out.rfind(file + ": no symbol (", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(GlyphScan, FrameOptionReducesALargerImageToTheCameraFrame) {
  // Doubling gives 320 x 240, so the reduction to 160 x 120 has to halve each side to get back to
  // modules the size of those first rendered.
  const std::string large =
      Write("large.bmp", BmpFile24(Doubled(Frame("GLYPH SCAN 42", 1, 0), kW, kH), 2 * kW, 2 * kH));
  const ToolRun reduced = RunScan({"--frame", large});
  EXPECT_EQ(reduced.status, 0) << reduced.output;
  EXPECT_NE(reduced.output.find("\ntext1=GLYPH SCAN 42\n"), std::string::npos) << reduced.output;
}

// A phone photo's size, beyond what the engine is handed: a PNG is reduced before, a BMP refused.
TEST_F(GlyphScan, PicturesBeyondTheFrameCapAreReducedOrRefused) {
  constexpr int kFactor = 48;  // 7680 x 5760, 44 megapixels
  const editor_decoder::test::RenderedImage frame = Grey(Frame("GLYPH SCAN 42", 1, 0), kW, kH);
  editor_decoder::test::RenderedImage photo{Bytes(static_cast<std::size_t>(kW * kFactor) * kH * kFactor), kW * kFactor,
                                            kH * kFactor};
  for (int y = 0; y < photo.height; ++y) {
    for (int x = 0; x < photo.width; ++x) {
      // Each source pixel becomes a block of 48 x 48: photo columns 0 to 47 repeat frame column 0,
      // and column 48 begins frame column 1. Reduction by the same factor can therefore recover
      // the frame.
      photo.grey[static_cast<std::size_t>(y) * photo.width + x] =
          frame.grey[static_cast<std::size_t>(y / kFactor) * kW + x / kFactor];
    }
  }
  const ToolRun reduced = RunScan({"--frame", Write("photo.png", editor_decoder::test::PngFile(photo, false))});
  EXPECT_EQ(reduced.status, 0) << reduced.output;
  EXPECT_NE(reduced.output.find("\ntext1=GLYPH SCAN 42\n"), std::string::npos) << reduced.output;

  const std::string header = test_support::Bmp24(7680, 5760, 0);
  const std::string huge = Write("huge.bmp", Bytes(header.begin(), header.end()));
  const test_support::ProgramResult refused =
      test_support::RunProgram({std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph", "scan", huge});
  EXPECT_EQ(refused.exitStatus, 1);
  // The whole message is compared, since status 1 alone would also fit a file that failed for
  // another reason.
  EXPECT_EQ(refused.err, "glyph scan: " + huge + ": image too large\n");
}

TEST_F(GlyphScan, ClassifyPrintsTheResultTypeAndTheRecordFields) {
  const std::string url = Write("url.bmp", BmpFile24(Frame("http://example.org/a", 2, 0), kW, kH));
  const std::string tel = Write("tel.bmp", BmpFile24(Frame("TEL:0912345678", 2, 0), kW, kH));
  const std::string card = Write("card.bmp", BmpFile24(Frame("MECARD:N:Doe;TEL:1;\r\n;", 3, 0), kW, kH));
  const std::vector<std::uint8_t> blank(static_cast<std::size_t>(kW * kH * 3), 200);
  const std::string empty = Write("blank.bmp", BmpFile24(blank, kW, kH));
  ToolRun run = RunScan({"--classify", url, tel, card});
  EXPECT_EQ(run.status, 0) << run.output;
  // Only the telephone number loses its prefix; the address and the card keep their full text. The
  // line break inside the card is escaped, as in a plain scan. The blocks follow the order of the
  // arguments.
  EXPECT_EQ(run.output, url + ": TypeHttp (1)\ntext=http://example.org/a\n" + tel + ": TypeTel (3)\ntext=0912345678\n" +
                            card + ": TypeMecard (14)\ntext=MECARD:N:Doe;TEL:1;\\r\\n;\n");
  run = RunScan({"--classify", url, empty});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(empty + ": no symbol ("), std::string::npos) << run.output;
}

// What `glyph encode` writes, reduced to the camera frame, classifies as the reader's table says.
TEST_F(GlyphScan, EncodedContentsClassifyAsTheirTypes) {
  const std::string glyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";
  const struct {
    std::string content;
    std::string expected;
  } cases[] = {
      {"http://example.org/a", "TypeHttp (1)\ntext=http://example.org/a\n"},
      {"MECARD:N:Doe,John;TEL:0312345678;;", "TypeMecard (14)\ntext=MECARD:N:Doe,John;TEL:0312345678;;\n"},
      {"MATMSG:TO:a@b.test;SUB:Hi;BODY:Hello;;", "TypeMatmsg (13)\ntext=MATMSG:TO:a@b.test;SUB:Hi;BODY:Hello;;\n"},
      {"TEL:0912345678", "TypeTel (3)\ntext=0912345678\n"},
  };
  for (const auto& c : cases) {
    // Writing an empty file is a way to get a path inside the folder; the encode run below then
    // fills it. Its status is asserted because scanning the empty file would say nothing about
    // classification.
    const std::string file = Write("encoded.png", Bytes{});
    ASSERT_EQ(test_support::RunProgram({glyph, "encode", "-t", "png", "-s", "2", "-o", file, c.content}).exitStatus, 0);
    const ToolRun run = RunScan({"--frame", "--classify", file});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, file + ": " + c.expected);
  }
}

// The search resumes one character after each hit, so matches may overlap. For a part that begins
// and ends with a line break this matters: "\na\n" occurs twice in "\na\na\n", and skipping the
// whole match would miss the second.
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(GlyphScan, StreamKeepsTheAdaptationAcrossFilesAndReadsTheLargestSymbols) {
  // Versions 12 and 13 fill the frame with modules under two pixels wide; held in front of the
  // camera for four frames, each is read at every right angle.
  for (int version : {12, 13}) {
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
      const std::string text = test_frames::VersionFrameText(version);
      const std::string file = Write("large.bmp", BmpFile24(Frame(text, version, angle), kW, kH));
      // Naming one file four times stands for holding it still for four frames. One successful
      // read is enough, because the first frames may pass before the adaptation suits the picture.
      const ToolRun held = RunScan({"--frame", "--stream", file, file, file, file});
      EXPECT_GE(CountOf(held.output, "\ntext1=" + text + "\n"), 1) << version << " " << angle << ": " << held.output;
    }
  }
  // This photo is read only once the threshold has adapted, which a fresh work area per file
  // never reaches, whatever the engine's further attempts try.
  const auto grey = test_frames::ReadPgmFrame(std::string(GLYPH_TEST_FIXTURES) + "/reader_engine/q3-07.pgm");
  // Must stop the test here, since the loop below dereferences the result.
  ASSERT_TRUE(grey);
  std::vector<std::uint8_t> bgr;
  // Each grey value is repeated for blue, green and red.
  for (const std::uint8_t value : *grey) bgr.insert(bgr.end(), 3, value);
  const std::string file = Write("adapting.bmp", BmpFile24(bgr, kW, kH));
  const ToolRun held = RunScan({"--frame", "--stream", file, file, file, file});
  // Only the label is searched for, so a read with any text counts.
  EXPECT_GE(CountOf(held.output, "\ntext1="), 1) << held.output;
  // The counterpart without "--stream": all four scans of the same file must fail. Together with
  // the run above, this shows that the state kept between files makes the difference.
  const ToolRun fresh = RunScan({"--frame", file, file, file, file});
  EXPECT_EQ(CountOf(fresh.output, ": no symbol ("), 4) << fresh.output;
}

}  // namespace

// Stands after the unnamed namespace has closed, yet can use its fixture and helpers, as their
// names stay visible in the rest of this source file.
TEST_F(GlyphScan, LiteEngineReadsTheSameFramesWithItsOwnTypes) {
  const std::string tel = Write("tel.bmp", BmpFile24(Frame("TEL:0912345678", 2, 0), kW, kH));
  const std::string lower = Write("lower.bmp", BmpFile24(Frame("tel:0912345678", 2, 0), kW, kH));
  const std::string v13 = Write("v13.bmp", BmpFile24(Frame("GLYPH V13", 13, 0), kW, kH));
  ToolRun run = RunScan({"--engine", "lite", tel, lower});
  EXPECT_EQ(run.status, 0) << run.output;
  // Here a recognised prefix is removed and gives raw type 1. The match depends on case:
  // lower-case "tel:" stays in the text, which is reported as type 16.
  EXPECT_NE(run.output.find(tel + ": raw=1\ntext1=0912345678\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(lower + ": raw=16\ntext1=tel:0912345678\n"), std::string::npos) << run.output;
  // The earlier engine's matrix ends at 65 modules.
  run = RunScan({"--engine", "lite", v13});
  // A version 13 symbol has 4 * 13 + 17 = 69 modules a side, over that limit; version 12, with 65,
  // would just fit.
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(run.output.rfind(v13 + ": no symbol (", 0), 0u) << run.output;
  // Status 2 marks a refused command line. The file itself was read by this engine above, so the
  // option combination is what fails here, and the unknown engine name in the next check.
  EXPECT_EQ(RunScan({"--engine", "lite", "--classify", tel}).status, 2);
  EXPECT_EQ(RunScan({"--engine", "old", tel}).status, 2);
}
