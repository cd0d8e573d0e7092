// `glyph decode` on GIF, WebP and TIFF files, which it reads beside the editor's formats: symbols
// written by ImageMagick read back, and files claiming more than the pixel cap, or far more than
// they hold, refused as the other formats are.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

// Checks that glyph decode reads GIF, WebP and TIFF files and refuses oversized or nearly empty
// ones without using much memory. ImageMagick converts a symbol written by glyph into each
// variant. For the refusals, the size fields in a file's header are overwritten while its small
// amount of pixel data stays as it was. One table then runs every file through the same checks of
// status, output, error text and peak memory.
const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";
const std::string kText = "Hello 世界";
const std::string kCapMessage = "image too large: more than 200 megapixels (code -5)";
const std::string kBombMessage = "the file's contents are invalid (code -4)";

// Only the low 16 bits are stored, low byte first: 15000 is 0x3A98 and becomes 98 3A. Callers with
// a wider value must write its upper half separately.
void PutLe16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Reads from the highest byte down, so each step shifts the earlier ones up. The result holds 32
  // bits, so size may be at most 4.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A GIF of one image of width x height that holds a few pixels' worth of data.
std::string GifClaiming(int width, int height) {
  // Signature (6 bytes), screen descriptor (7), a comma at 13 with the image descriptor after it,
  // then the LZW code size, one two-byte data block, its terminator and the trailer.
  std::string gif =
      "GIF89a" + std::string(7, '\0') + "," + std::string(9, '\0') + "\x02\x02\x4C\x01" + std::string(1, '\0') + ";";
  // The size stands twice, for the screen at 6 and 8 and for the image at 18 and 20. Both are set
  // alike, so the image fills the screen it claims.
  PutLe16(gif, 6, static_cast<std::uint32_t>(width));
  PutLe16(gif, 8, static_cast<std::uint32_t>(height));
  PutLe16(gif, 18, static_cast<std::uint32_t>(width));
  PutLe16(gif, 20, static_cast<std::uint32_t>(height));
  return gif;
}

// A lossless WebP file with the size in its header changed (14 bits each, less one).
std::string WebpClaiming(std::string webp, int width, int height) {
  // The offsets below hold only when the lossless chunk comes first: its name is at 12, its length
  // at 16, a signature byte at 20 and the packed size at 21.
  EXPECT_EQ(webp.substr(12, 4), "VP8L");
  const std::uint32_t bits = Le(webp, 21, 4);
  const std::uint32_t size = static_cast<std::uint32_t>(width - 1) | static_cast<std::uint32_t>(height - 1) << 14;
  // The top four bits hold the alpha flag and the version and are kept. The low 28 are replaced:
  // 16384 is stored as 16383, the largest value 14 bits can hold.
  const std::uint32_t patched = (bits & ~((1u << 28) - 1)) | size;
  for (int i = 0; i < 4; ++i) webp[21 + static_cast<std::size_t>(i)] = static_cast<char>(patched >> (8 * i));
  return webp;
}

// A little-endian TIFF with the width and length of its first directory changed.
std::string TiffClaiming(std::string tiff, int width, int height) {
  EXPECT_EQ(tiff.substr(0, 2), "II");
  // Bytes 4 to 7 of a TIFF header give the offset of the first directory.
  const std::size_t directory = Le(tiff, 4, 4);
  const std::uint32_t entries = Le(tiff, directory, 2);
  for (std::uint32_t i = 0; i < entries; ++i) {
    // A two-byte entry count is followed by 12-byte entries: tag, type, count, and the value at 8.
    // Tags 256 and 257 are the width and the length.
    const std::size_t entry = directory + 2 + 12 * i;
    const std::uint32_t tag = Le(tiff, entry, 2);
    if (tag != 256 && tag != 257) continue;
    const std::uint32_t value = static_cast<std::uint32_t>(tag == 256 ? width : height);
    PutLe16(tiff, entry + 8, value);
    if (Le(tiff, entry + 2, 2) == 4) PutLe16(tiff, entry + 10, value >> 16);  // a LONG field
  }
  return tiff;
}

class GlyphImageFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyph-formats-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string File(const std::string& name) const { return folder_ + "/" + name; }

  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
    return File(name);
  }

  // The symbol of kText converted by ImageMagick with `options` into `name`.
  std::string Converted(const std::string& name, const std::vector<std::string>& options) const {
    const std::string png = File("symbol.png");
    // The source symbol is encoded once per test and shared by all the conversions that follow.
    if (!std::filesystem::exists(png)) {
      EXPECT_EQ(test_support::RunProgram({kGlyph, "encode", "-t", "png", "-o", png, kText}).exitStatus, 0);
    }
    // ImageMagick applies the options between reading the input and writing the output, and picks
    // the output format from the extension of the name.
    std::vector<std::string> args{"convert", png};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(File(name));
    EXPECT_EQ(test_support::RunProgram(args).exitStatus, 0) << name;
    return File(name);
  }

  std::string folder_;
};

TEST_F(GlyphImageFormatsTest, SymbolsReadBackAndHugeOrHollowFilesAreRefused) {
  const std::string lossless =
      test_support::ReadWholeFile(Converted("lossless.webp", {"-define", "webp:lossless=true"}));
  const std::string tiff = test_support::ReadWholeFile(Converted("plain.tiff", {}));
  // Braced initializers are evaluated in order, so s.gif already exists when the named.png row
  // reads it. The huge files claim 225 or 268 million pixels, over the cap; the hollow ones claim
  // 100 or 144 million, under it, so their missing data has to be noticed.
  const struct {
    std::string file;
    std::string out;
    std::string err;
  } cases[] = {
      {Converted("s.gif", {}), kText + "\n", ""},
      {Converted("interlaced.gif", {"-interlace", "GIF"}), kText + "\n", ""},
      {Converted("transparent.gif", {"-transparent", "white"}), kText + "\n", ""},
      {Converted("lossy.webp", {"-quality", "90"}), kText + "\n", ""},
      {Converted("transparent.webp", {"-transparent", "white", "-define", "webp:lossless=true"}), kText + "\n", ""},
      {Converted("lzw.tiff", {"-compress", "lzw"}), kText + "\n", ""},
      {Converted("transparent.tiff", {"-transparent", "white", "-compress", "zip"}), kText + "\n", ""},
      {Write("named.png", test_support::ReadWholeFile(File("s.gif"))), kText + "\n", ""},  // by content
      {Write("huge.gif", GifClaiming(15000, 15000)), "", kCapMessage},
      {Write("hollow.gif", GifClaiming(10000, 10000)), "", kBombMessage},
      {Write("huge.webp", WebpClaiming(lossless, 16384, 16384)), "", kCapMessage},
      {Write("hollow.webp", WebpClaiming(lossless, 12000, 12000)), "", kBombMessage},
      {Write("huge.tiff", TiffClaiming(tiff, 15000, 15000)), "", kCapMessage},
      {Write("hollow.tiff", TiffClaiming(tiff, 12000, 12000)), "", kBombMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const test_support::ProgramResult result = test_support::RunProgram({kGlyph, "decode", c.file});
    EXPECT_EQ(result.exitStatus, c.out.empty() ? 1 : 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err.empty() ? "" : c.file + ": " + c.err + "\n");
    // The limit is 102400 KB. Filling even one byte for each of 12000 x 12000 pixels would take
    // 140625 KB, so a hollow file must be refused before a full picture is filled in.
    EXPECT_LT(result.peakMemoryKb, 100 * 1024);
  }
}

}  // namespace
