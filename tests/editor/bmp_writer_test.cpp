/*
 * Checks the 1-bit BMP made from a symbol bitmap, first in memory and then on disk. The header and
 * the pixels are compared with numbers worked out here from the known test pattern. The file tests
 * can then compare what is on disk with BmpFileBytes and need not repeat the layout. WriteBmpFile
 * must either put the complete file in place or leave the folder as it was, and it reports a
 * failure through the prompt.
 */
#include "editor/bmp_writer.h"

#include <gtest/gtest.h>

#include "editor/clipboard_dib.h"
#include "editor_test_support.h"
#include "support/scripted_prompt.h"

namespace {

using editor_test::Le16;
using editor_test::Le32;

// Bit of scaled pixel (x, y) in a bottom-up 1-bit file: 1 = white.
bool FileBitIsWhite(const std::vector<std::uint8_t>& file, int side, int x, int y) {
  const std::size_t stride = editor::DibRowStride(side);
  // The bottom row is stored first. With side 116 and 16 bytes a row, y = 0 is stored row 115 and
  // starts at 62 + 115 * 16 = 1902.
  const std::size_t row = editor::kBmpPixelOffset + static_cast<std::size_t>(side - 1 - y) * stride;
  // The leftmost pixel is the highest bit: x = 9 is bit 6 of byte 1.
  return (file[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
}

TEST(BmpWriterTest, Version1AtModuleSize4HasTheEditorsHeader) {
  const std::vector<std::uint8_t> file = editor::BmpFileBytes(editor_test::PatternBitmap(1), 4);
  // The side is 21 modules and a quiet zone of 4 on both sides, times 4 = 116 pixels. That takes
  // 15 bytes, padded to 16 because BMP rows end on a multiple of four.
  ASSERT_EQ(file.size(), 1918u);  // 62 + 16 x 116
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Le32(file, 2), 1918u);
  EXPECT_EQ(Le32(file, 6), 0u);
  EXPECT_EQ(Le32(file, 10), 62u);
  EXPECT_EQ(Le32(file, 14), 40u);
  EXPECT_EQ(Le32(file, 18), 116u);
  EXPECT_EQ(Le32(file, 22), 116u);
  EXPECT_EQ(Le16(file, 26), 1u);
  EXPECT_EQ(Le16(file, 28), 1u);
  EXPECT_EQ(Le32(file, 30), 0u);
  EXPECT_EQ(Le32(file, 34), 1856u);
  // 3780 pixels per metre is 96 dots per inch.
  EXPECT_EQ(Le32(file, 38), 3780u);
  EXPECT_EQ(Le32(file, 42), 3780u);
  EXPECT_EQ(Le32(file, 46), 0u);
  EXPECT_EQ(Le32(file, 50), 0u);
  // Colour 0 is black and colour 1 white, four bytes each, so a set bit means a light pixel.
  const std::vector<std::uint8_t> table(file.begin() + 54, file.begin() + 62);
  EXPECT_EQ(table, (std::vector<std::uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}));
}

TEST(BmpWriterTest, RowsAreBottomUpScaledAndZeroPadded) {
  const editor::SymbolBitmap bitmap = editor_test::PatternBitmap(1);
  const std::vector<std::uint8_t> file = editor::BmpFileBytes(bitmap, 4);
  const int side = 116;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Pixel 16 is the first of module 0, since 16 / 4 - 4 = 0; the quiet zone before it gives
      // negative numbers, which count as light.
      const int mx = x / 4 - editor::kQuietZoneModules;
      const int my = y / 4 - editor::kQuietZoneModules;
      const bool dark = mx >= 0 && my >= 0 && mx < 21 && my < 21 && (mx * 3 + my) % 5 == 0;
      ASSERT_EQ(FileBitIsWhite(file, side, x, y), !dark) << x << "," << y;
    }
    // 116 pixels leave 12 padding bits in the last of the 16 row bytes.
    const std::size_t rowEnd = editor::kBmpPixelOffset + static_cast<std::size_t>(y + 1) * 16;
    // 116 = 14 * 8 + 4, so the padding is the low half of byte 14 and all of byte 15.
    ASSERT_EQ(file[rowEnd - 1], 0);
    ASSERT_EQ(file[rowEnd - 2] & 0x0F, 0);
  }
}

TEST(BmpWriterTest, Version40AtModuleSize20Is3700Square) {
  const std::vector<std::uint8_t> file = editor::BmpFileBytes(editor_test::PatternBitmap(40), 20);
  EXPECT_EQ(Le32(file, 18), 3700u);
  EXPECT_EQ(Le32(file, 22), 3700u);
  // 3700 pixels need 463 bytes, padded to 464.
  EXPECT_EQ(editor::DibRowStride(3700), 464u);
  EXPECT_EQ(file.size(), 62u + 464u * 3700u);
}

TEST(BmpWriterTest, ClipboardDibIsTheFileWithoutItsFileHeader) {
  const editor::SymbolBitmap bitmap = editor_test::PatternBitmap(2);
  const std::vector<std::uint8_t> file = editor::BmpFileBytes(bitmap, 3);
  const std::vector<std::uint8_t> dib = editor::PackedSymbolDib(bitmap, 3);
  // 48 is the 40-byte info header and the two colours; the side is (25 + 8) * 3 = 99.
  EXPECT_EQ(dib.size(), 48u + editor::DibRowStride(99) * 99u);
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file.begin() + 14, file.end()));
}

TEST(BmpWriterTest, WritesTheFileAndLeavesNoTemporary) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("symbol.bmp");
  const editor::SymbolBitmap bitmap = editor_test::PatternBitmap(1);
  ASSERT_TRUE(editor::WriteBmpFile(path, bitmap, 4, prompt));
  EXPECT_EQ(editor_test::ReadBytes(path), editor::BmpFileBytes(bitmap, 4));
  // The one entry left is the symbol file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

TEST(BmpWriterTest, AWriteThatFailsHalfWayKeepsThePreviousFile) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("symbol.bmp");
  // At module size 1 the file is only 62 + 4 * 29 = 178 bytes, well below the limit set next.
  ASSERT_TRUE(editor::WriteBmpFile(path, editor_test::PatternBitmap(1), 1, prompt));
  const std::vector<std::uint8_t> before = editor_test::ReadBytes(path);
  {
    // The limit holds for this block only and is lifted before the file is read back.
    editor_test::FileSizeLimit limit(1000);  // the new file needs 1918 bytes
    EXPECT_FALSE(editor::WriteBmpFile(path, editor_test::PatternBitmap(1), 4, prompt));
  }
  EXPECT_EQ(editor_test::ReadBytes(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

TEST(BmpWriterTest, AnUncreatableFileFails) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  EXPECT_FALSE(editor::WriteBmpFile(folder.File("missing/symbol.bmp"), editor_test::PatternBitmap(1), 4, prompt));
  // One failure gives one message, not one for each step that could not go on.
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0].message, "ファイル保存中にエラーが発生しました。");
  EXPECT_EQ(prompt.shown()[0].icon, editor::PromptIcon::kStop);
}

}  // namespace
