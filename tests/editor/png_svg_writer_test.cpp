#include <gtest/gtest.h>

#include <regex>

#include "editor/png_writer.h"
#include "editor/svg_writer.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/png_reader.h"
#include "editor_test_support.h"

namespace {

TEST(PngWriterTest, IsA1BitGreyImageOfTheScaledSymbol) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File("symbol.png");
  const editor::SymbolBitmap bitmap = editor_test::PatternBitmap(1);
  ASSERT_TRUE(editor::WritePngFile(path, bitmap, 3));

  const std::vector<std::uint8_t> file = editor_test::ReadBytes(path);
  ASSERT_GT(file.size(), 26u);
  EXPECT_EQ(file[24], 1);  // IHDR bit depth
  EXPECT_EQ(file[25], 0);  // colour type grey

  editor_decoder::GreyImage grey;
  ASSERT_EQ(editor_decoder::PngReadGrey(path, grey), editor_decoder::DecodeOk);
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
  const std::regex run("M(\\d+),(\\d+)h(\\d+)v1h-(\\d+)z");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), run); it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), n = std::stoi((*it)[3]);
    ASSERT_EQ(n, std::stoi((*it)[4]));
    for (int i = 0; i < n; ++i) ++covered[static_cast<std::size_t>(y * 33 + x + i)];
  }
  for (int y = 0; y < 33; ++y) {
    for (int x = 0; x < 33; ++x) {
      ASSERT_EQ(covered[static_cast<std::size_t>(y * 33 + x)], bitmap.IsDark(x, y) ? 1 : 0) << x << "," << y;
    }
  }
}

}  // namespace
