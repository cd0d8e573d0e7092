/*
 * Checks the PNG and SVG writers against the bitmap they were given, module by module. The PNG is
 * decoded again and compared pixel by pixel, while the SVG path is parsed back into runs that are
 * painted onto a grid.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "editor/png_writer.h"
#include "editor/svg_writer.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_test_support.h"
#include "image_files/png_reader.h"

namespace {

TEST(PngWriterTest, IsA1BitGreyImageOfTheScaledSymbol) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File("symbol.png");
  const editor::SymbolBitmap bitmap = editor_test::PatternBitmap(1);
  ASSERT_TRUE(editor::WritePngFile(path, bitmap, 3));

  const std::vector<std::uint8_t> file = editor_test::ReadBytes(path);
  ASSERT_GT(file.size(), 26u);
  // The 8-byte signature, the chunk's length and type, then width and height, 4 bytes each, put
  // the bit depth at offset 24.
  EXPECT_EQ(file[24], 1);  // IHDR bit depth
  EXPECT_EQ(file[25], 0);  // colour type grey

  image_files::GreyImage grey;
  ASSERT_TRUE(image_files::PngReadGrey(path, grey).ok());
  // 29 modules with the margin, at 3 pixels each.
  ASSERT_EQ(grey.width, 87);
  ASSERT_EQ(grey.height, 87);
  for (int y = 0; y < 87; ++y) {
    for (int x = 0; x < 87; ++x) {
      ASSERT_EQ(grey.pixels[static_cast<std::size_t>(y * 87 + x)], editor::ScaledIsDark(bitmap, 3, x, y) ? 0 : 255)
          << x << "," << y;
    }
  }
  EXPECT_FALSE(editor::WritePngFile(folder.File("no/folder.png"), bitmap, 3));
}

TEST(SvgWriterTest, ItsRunsCoverExactlyTheDarkModules) {
  const editor::SymbolBitmap bitmap = editor_test::PatternBitmap(2);
  const std::string svg = editor::SymbolSvg(bitmap, 5);
  EXPECT_NE(svg.find("width=\"165\" height=\"165\" viewBox=\"0 0 33 33\""), std::string::npos);

  std::vector<int> covered(33 * 33, 0);
  const std::size_t pathStart = svg.find(" d=\"");
  ASSERT_NE(pathStart, std::string::npos);
  const char* p = svg.c_str() + pathStart + 4;
  int runX = 0, runY = 0, n = 0, back = 0, used = 0;
  // The position stored by %n does not count in the result, so a complete run returns 4.
  while (std::sscanf(p, "M%d,%dh%dv1h-%dz%n", &runX, &runY, &n, &back, &used) == 4) {
    ASSERT_EQ(n, back);
    // Counting, not marking, makes overlapping runs show up as 2.
    for (int i = 0; i < n; ++i) ++covered[static_cast<std::size_t>(runY * 33 + runX + i)];
    p += used;
  }
  EXPECT_EQ(*p, '"');  // the whole path was runs
  for (int y = 0; y < 33; ++y) {
    for (int x = 0; x < 33; ++x) {
      ASSERT_EQ(covered[static_cast<std::size_t>(y * 33 + x)], bitmap.IsDark(x, y) ? 1 : 0) << x << "," << y;
    }
  }
}

}  // namespace
