/*
 * Writes symbols and plain RGB pixels to image files in a scratch folder and checks what arrived
 * on disk. Decoding a file shows whether the pixels survived, while two small marker scanners read
 * the raw JPEG bytes for what a decoder would hide: frame type, component count and quantisation
 * steps. The remaining tests cover the choice of format by extension and the calls that must fail.
 * A failed call has to leave the folder as it was, with the earlier file intact and no temporary
 * beside it.
 */
#include "editor/image_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "editor/jpeg_writer.h"
#include "editor_test_support.h"
#include "image_files/jpeg_reader.h"
#include "support/scripted_prompt.h"
#include "support/stream_targets.h"

namespace {

using editor_test::ReadBytes;

// Component count and baseline flag of the frame header: SOF0 (FF C0) is the baseline frame.
struct JpegFrame {
  // The defaults double as the answer for a file without a frame header, and fail the tests'
  // expectations.
  bool baseline = false;
  int components = 0;
};

JpegFrame FrameOf(const std::vector<std::uint8_t>& file) {
  // Starts behind the two bytes of the start marker. The component count lies nine bytes after the
  // FF: marker 2, length 2, precision 1, height 2, width 2.
  for (std::size_t i = 2; i + 9 < file.size(); ++i) {
    // C4, C8 and CC fall inside the range of frame markers but are not frame headers; C4, for one,
    // starts the Huffman tables.
    if (file[i] == 0xFF && file[i + 1] >= 0xC0 && file[i + 1] <= 0xCF && file[i + 1] != 0xC4 && file[i + 1] != 0xC8 &&
        file[i + 1] != 0xCC) {
      return {file[i + 1] == 0xC0, file[i + 9]};
    }
  }
  return {};
}

// Every quantisation value of the file's DQT segments (FF DB); quality 100 makes them all 1.
std::vector<int> QuantisationValues(const std::vector<std::uint8_t>& file) {
  std::vector<int> values;
  for (std::size_t i = 2; i + 4 < file.size(); ++i) {
    if (file[i] != 0xFF || file[i + 1] != 0xDB) continue;
    // The stored length counts its own two bytes but not the marker. One 8-bit table has length
    // 67, so the end is i + 69: the info byte at i + 4, then 64 values.
    const std::size_t end = i + 2 + (static_cast<std::size_t>(file[i + 2]) << 8 | file[i + 3]);
    // One segment may carry several tables, hence the loop. A segment that claims to run past the
    // end of the file adds no values.
    for (std::size_t at = i + 4; at < end && end <= file.size();) {
      // The high half of the info byte gives the precision; the low half, the table number, is not
      // needed here.
      const bool sixteenBit = (file[at] >> 4) != 0;
      ++at;
      for (int k = 0; k < 64 && at < end; ++k, at += sixteenBit ? 2 : 1) {
        values.push_back(sixteenBit ? file[at] << 8 | file[at + 1] : file[at]);
      }
    }
    // The loop's own increment then lands on the byte after the segment, so table bytes are not
    // scanned for markers.
    i = end - 1;
  }
  return values;
}

TEST(JpegWriterTest, TheSymbolReadsBackAsItsScaledBitmapInGrey) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("symbol.jpg");
  const editor::SymbolBitmap bitmap = editor_test::PatternBitmap(1);
  ASSERT_TRUE(editor::WriteJpegFile(path, bitmap, 4, prompt));

  const JpegFrame frame = FrameOf(ReadBytes(path));
  EXPECT_TRUE(frame.baseline);
  EXPECT_EQ(frame.components, 1);

  image_files::RgbImage image;
  ASSERT_TRUE(image_files::JpegReadRgb(path, image).ok());
  // A version 1 symbol has 21 modules a side and a margin of 4 on both sides: 29 modules at 4
  // pixels make 116.
  ASSERT_EQ(image.width, 116);
  ASSERT_EQ(image.height, 116);
  int worst = 0;
  for (int y = 0; y < 116; ++y) {
    for (int x = 0; x < 116; ++x) {
      const std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y * 116 + x) * 3];
      ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;  // one component: equal R, G, B
      const int expected = editor::ScaledIsDark(bitmap, 4, x, y) ? 0 : 255;
      // Keeps the largest deviation, so that one check after the loops judges the whole picture.
      worst = std::max(worst, std::abs(p[0] - expected));
    }
  }
  EXPECT_LE(worst, 8);  // quality 100 leaves only rounding at the module edges
  EXPECT_TRUE(prompt.shown().empty());

  // Quality 100, not merely a high one: every quantisation step is 1.
  const std::vector<int> steps = QuantisationValues(ReadBytes(path));
  ASSERT_EQ(steps.size(), 64u);  // one table for the one component
  EXPECT_TRUE(std::ranges::all_of(steps, [](int step) { return step == 1; }));
}

TEST(JpegWriterTest, ColourImagesKeepThreeComponents) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("colour.jpg");
  // One flat colour leaves chroma subsampling no neighbours to blend, so the first pixel can stand
  // for the picture.
  std::vector<std::uint8_t> rgb(16 * 8 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 200;
    rgb[i + 1] = 40;
    rgb[i + 2] = 90;
  }
  ASSERT_TRUE(editor::JpegWriteRgb(path, rgb, 16, 8, editor::kJpegRgb, 95, prompt));
  EXPECT_EQ(FrameOf(ReadBytes(path)).components, 3);
  image_files::RgbImage image;
  ASSERT_TRUE(image_files::JpegReadRgb(path, image).ok());
  // The tolerance allows for the losses of colour conversion and of quantisation at quality 95.
  EXPECT_NEAR(image.pixels[0], 200, 6);
  EXPECT_NEAR(image.pixels[1], 40, 6);
  EXPECT_NEAR(image.pixels[2], 90, 6);
}

TEST(JpegWriterTest, GreyIsTheWeightedSumTruncated) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("grey.jpg");
  // One flat colour per file so that the coder reproduces it exactly; 8, 8, 8 sums to just under 8.
  struct Case {
    std::uint8_t r, g, b;
    int grey;
  };
  // The usual weights 0.299, 0.587 and 0.114 give 76.245 for full red, 149.685 for full green and
  // 29.07 for full blue. Green tells truncation from rounding: 149 is expected, not 150.
  for (const Case c : {Case{255, 255, 255, 255}, Case{0, 0, 0, 0}, Case{8, 8, 8, 7}, Case{1, 1, 1, 0},
                       Case{255, 0, 0, 76}, Case{0, 255, 0, 149}, Case{0, 0, 255, 29}}) {
    std::vector<std::uint8_t> rgb(8 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      rgb[i] = c.r;
      rgb[i + 1] = c.g;
      rgb[i + 2] = c.b;
    }
    ASSERT_TRUE(editor::JpegWriteRgb(path, rgb, 8, 8, editor::kJpegGreyscale, 100, prompt));
    image_files::RgbImage image;
    ASSERT_TRUE(image_files::JpegReadRgb(path, image).ok());
    EXPECT_EQ(image.pixels[0], c.grey) << int{c.r} << " " << int{c.g} << " " << int{c.b};
  }
}

TEST(JpegWriterTest, MissingOrEmptyImagesWriteNothing) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("none.jpg");
  // Twelve bytes are exactly a 2 by 2 picture, so each call below has a single reason to fail: no
  // pixels, no width, 48 bytes needed, or a missing folder.
  const std::vector<std::uint8_t> rgb(12, 0);
  EXPECT_FALSE(editor::JpegWriteRgb(path, {}, 2, 2, editor::kJpegGreyscale, 100, prompt));
  EXPECT_FALSE(editor::JpegWriteRgb(path, rgb, 0, 2, editor::kJpegGreyscale, 100, prompt));
  EXPECT_FALSE(editor::JpegWriteRgb(path, rgb, 4, 4, editor::kJpegGreyscale, 100, prompt));  // too short
  EXPECT_FALSE(editor::JpegWriteRgb(folder.File("no/such/folder.jpg"), rgb, 2, 2, editor::kJpegGreyscale, 100, prompt));
  EXPECT_FALSE(std::filesystem::exists(path));
  // These failures are told by the return value alone, with no message to the user.
  EXPECT_TRUE(prompt.shown().empty());
}

TEST(JpegWriterTest, AWriteThatFailsHalfWayKeepsThePreviousFile) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("symbol.jpg");
  ASSERT_TRUE(editor::WriteJpegFile(path, editor_test::PatternBitmap(1), 1, prompt));
  const std::vector<std::uint8_t> before = ReadBytes(path);
  {
    // The cap lies 100 bytes above the small file's size, while the new picture is 1300 pixels a
    // side (57 + 8 modules at 20). The block lifts the cap again before the checks.
    editor_test::FileSizeLimit limit(before.size() + 100);
    EXPECT_FALSE(editor::WriteJpegFile(path, editor_test::PatternBitmap(10), 20, prompt));
  }
  EXPECT_EQ(ReadBytes(path), before);
  // The earlier file is the folder's one entry, so the broken-off write left no temporary.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

TEST(ImageFilesTest, TheExtensionChoosesTheFormat) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::vector<std::uint8_t> kJpeg{0xFF, 0xD8}, kBmp{'B', 'M'}, kPng{0x89, 'P', 'N', 'G'};
  struct Case {
    const char* extension;
    // A reference, which holds because the three signature vectors outlive the loop.
    const std::vector<std::uint8_t>& signature;
  };
  // Case does not matter, and whatever is not jpg, jpeg or png becomes a BMP, including the empty
  // extension and the JPEG aliases jpe and jfif.
  for (const Case& c :
       {Case{"jpg", kJpeg}, Case{"jpeg", kJpeg}, Case{"JPEG", kJpeg}, Case{"JpG", kJpeg}, Case{"jpe", kBmp},
        Case{"jfif", kBmp}, Case{"bmp", kBmp}, Case{"", kBmp}, Case{"png", kPng}, Case{"PNG", kPng}}) {
    const std::string path = folder.File(std::string("symbol.") + c.extension);
    ASSERT_TRUE(editor::WriteImageFile(path, c.extension, editor_test::PatternBitmap(1), 2, prompt)) << c.extension;
    const std::vector<std::uint8_t> file = ReadBytes(path);
    // Must come before the comparison, which reads as many bytes from the file as the signature
    // has.
    ASSERT_GE(file.size(), c.signature.size());
    EXPECT_TRUE(std::equal(c.signature.begin(), c.signature.end(), file.begin())) << c.extension;
  }
}

TEST(ImageFilesTest, NothingIsWrittenWithoutASymbolOrWithABadModuleSize) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const std::string path = folder.File("symbol.bmp");
  // A default-constructed bitmap holds no symbol.
  EXPECT_FALSE(editor::WriteImageFile(path, "bmp", editor::SymbolBitmap(), 4, prompt));
  EXPECT_FALSE(editor::WriteImageFile(path, "bmp", editor_test::PatternBitmap(1), 0, prompt));
  // Module sizes are bounded above as well as below: 21 is refused just as 0 is.
  EXPECT_FALSE(editor::WriteImageFile(path, "bmp", editor_test::PatternBitmap(1), 21, prompt));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A save of the editor replaces files only: a FIFO would hold the window until a reader came, a
// device is no picture the user keeps.
TEST(ImageFilesTest, ASaveRefusesEveryTargetButAFileAndSaysWhy) {
  editor_test::ScratchFolder folder;
  editor::ScriptedPrompt prompt;
  const test_support::DeviceNodes devices(folder.path());
  test_support::OpenFifo fifo(folder.File("pipe.bmp"));
  ASSERT_TRUE(fifo.ready());
  std::filesystem::create_directory(folder.File("folder.png"));
  // A folder has its own error, EISDIR. It is refused as a folder although its name ends like a
  // picture's.
  const std::pair<std::string, int> refusals[] = {
      {devices.null, ENOTSUP}, {fifo.path(), ENOTSUP}, {folder.File("folder.png"), EISDIR}};
  for (const auto& [path, error] : refusals) {
    SCOPED_TRACE(path);
    // Cleared so that the value checked below must come from this call.
    errno = 0;
    EXPECT_FALSE(editor::WriteImageFile(path, "bmp", editor_test::PatternBitmap(1), 4, prompt));
    EXPECT_EQ(errno, error);
  }
  // The nodes must still be what they were, as a save that renamed a file over them would have
  // changed their type.
  EXPECT_TRUE(test_support::IsCharacterDevice(devices.null));
  EXPECT_TRUE(test_support::IsFifo(fifo.path()));
  EXPECT_EQ(fifo.Drain(), "");
}

}  // namespace
