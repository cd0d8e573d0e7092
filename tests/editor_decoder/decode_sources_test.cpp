/*
 * Writes small BMP, JPEG and PNG files to a temporary folder and checks what the decoder's file
 * readers make of them. Valid files start as a symbol from the test encoder, are rendered to grey
 * pixels and wrapped in a file format, and must give the encoded text back. Damaged, mislabelled
 * or oversized files must give the exact result code of their fault. The last tests go through
 * DecodeImageFile, where a recording DecodeOutcome shows which text or message reaches the caller.
 */
#include "editor_decoder/decode_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor_decoder/decode_messages.h"
#include "editor_decoder/qr_decoder.h"
#include "support/hostile_images.h"
#include "symbol/module_matrix.h"
#include "tests/editor_decoder/image_files.h"

namespace editor_decoder {
namespace {

using test::Bytes;

// Copies through iterators, so zero bytes inside binary data such as a PNG are kept.
Bytes BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The space after \x5F also ends that hex escape.
constexpr std::string_view kText = "\x93\x5F QR 42";  // with a kanji pair; fits version 1-H

// Our encoder's symbol, drawn with a quiet zone of 4 modules.
test::RenderedImage Picture(std::string_view text, symbol::EcLevel level, int version, int moduleSize) {
  const test::EncodedSymbol symbol = test::EncodeForTest(text, level, version);
  // An ASSERT needs a function returning void, so a failed encoding is only reported here and the
  // code runs on. Callers may pass version 0; the symbol must still come back with a real version.
  EXPECT_GT(symbol.version, 0);
  test::RenderOptions options;
  options.moduleSize = static_cast<float>(moduleSize);
  return test::RenderMatrix(symbol.modules, symbol.size, options);
}

struct RoundTrip {
  int version;
  symbol::EcLevel level;
  // Pixels per module. A picture's side is (4 * version + 17 + 8) * moduleSize, so the cases run
  // from 29 pixels (version 1 at 1) to 370 (version 40 at 2).
  int moduleSize;
};

// Every image file kind the sources read, from small to large symbols and module sizes.
TEST(DecodeSources, ReadBackEncodedSymbolsFromEveryFileKind) {
  // clang-format off
  constexpr RoundTrip kCases[] = {
      {1, symbol::kLevelL, 1},  {1, symbol::kLevelH, 4},  {2, symbol::kLevelM, 3},  {6, symbol::kLevelQ, 2},
      {7, symbol::kLevelH, 5},  {10, symbol::kLevelL, 3}, {27, symbol::kLevelM, 2}, {40, symbol::kLevelH, 2},
  };
  // clang-format on
  const test::TempFolder folder;
  for (const RoundTrip& c : kCases) {
    const test::RenderedImage picture = Picture(kText, c.level, c.version, c.moduleSize);
    ASSERT_GT(picture.width, 0);
    const std::string label = "version " + std::to_string(c.version) + " level " + std::to_string(c.level);
    std::string text;
    EXPECT_EQ(DecodeBmpFile(folder.Write("s.bmp", test::BmpFile1Bit(picture)), text), DecodeOk) << label;
    EXPECT_EQ(text, kText) << label;
    // Without clearing, the text left by the previous reader would satisfy the next comparison
    // even if that reader stored nothing.
    text.clear();
    EXPECT_EQ(DecodeJpegFile(folder.Write("s.jpg", test::JpegFile(picture, 1)), text), DecodeOk) << label;
    EXPECT_EQ(text, kText) << label;
    text.clear();
    EXPECT_EQ(DecodePngFile(folder.Write("s.png", test::PngFile(picture, false)), text), DecodeOk) << label;
    EXPECT_EQ(text, kText) << label;
  }
}

TEST(DecodeSources, TransparentPngReadsAsLaidOverWhite) {
  const test::TempFolder folder;
  const test::RenderedImage picture = Picture(kText, symbol::kLevelM, 0, 4);
  std::string text;
  EXPECT_EQ(DecodePngFile(folder.Write("t.png", test::PngFile(picture, true)), text), DecodeOk);
  EXPECT_EQ(text, kText);
}

// A 1-bit BMP of a symbol with header fields replaced.
Bytes PatchedBmp(std::size_t offset, std::uint32_t value) {
  // The value is stored low byte first, as BMP headers keep it: 1u << 30 becomes 00 00 00 40.
  // Offset 10 is the file header's pixel offset and offset 22 the height in the info header that
  // follows it.
  Bytes file = test::BmpFile1Bit(Picture("A", symbol::kLevelL, 1, 2));
  for (int i = 0; i < 4; ++i) file[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

struct FileCase {
  const char* name;
  std::string path;
  DecodeResult expected;
};

// The two headers take 14 + 40 = 54 bytes, so 53 is one short. The height -58 is the picture's own
// height, (21 + 8) * 2, negated: the amount of data still fits and only the row order differs,
// which gives DecodeNoSymbol rather than an error about the file.
TEST(DecodeBmpFile, BadFilesGetTheirCodes) {
  const test::TempFolder folder;
  const Bytes bmp = test::BmpFile1Bit(Picture("A", symbol::kLevelL, 1, 2));
  const Bytes jpeg = test::JpegFile(Picture("A", symbol::kLevelL, 1, 2), 1);
  // clang-format off
  const FileCase cases[] = {
      {"missing", (folder.path() / "missing.bmp").string(), DecodeFileError},
      {"a folder", folder.path().string(), DecodeFileError},
      {"empty", folder.Write("empty.bmp", {}), DecodeBadContent},
      {"shorter than the two headers", folder.Write("short.bmp", Bytes(bmp.begin(), bmp.begin() + 53)),
       DecodeBadContent},
      {"a JPEG file", folder.Write("jpeg.bmp", jpeg), DecodeBadFormat},
      {"pixel offset past the end", folder.Write("offset.bmp", PatchedBmp(10, 1u << 30)), DecodeBadContent},
      {"pixel rows cut short", folder.Write("cut.bmp", Bytes(bmp.begin(), bmp.end() - 1)), DecodeBadContent},
      {"height far beyond the data", folder.Write("tall.bmp", PatchedBmp(22, 1u << 20)), DecodeBadContent},
      {"stored top-down", folder.Write("topdown.bmp", PatchedBmp(22, static_cast<std::uint32_t>(-58))),
       DecodeNoSymbol},
  };
  // clang-format on
  for (const FileCase& c : cases) {
    std::string text;
    EXPECT_EQ(DecodeBmpFile(c.path, text), c.expected) << c.name;
  }
}

TEST(DecodeJpegFile, BadFilesGetTheirCodes) {
  const test::TempFolder folder;
  const test::RenderedImage picture = Picture("A", symbol::kLevelL, 1, 2);
  Bytes huge = test::JpegFile(picture, 1);
  // Looks for the baseline frame header, FF C0. After the marker come two length bytes and one
  // precision byte, so the height starts at i + 5 and the width at i + 7, high byte first. Only
  // the high bytes are replaced: 0x50 adds 20480 to whatever the low bytes hold. The bound keeps i
  // + 7 inside the file.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0x50;  // 20480 x 20480
      break;
    }
  }
  // clang-format off
  const FileCase cases[] = {
      {"missing", (folder.path() / "missing.jpg").string(), DecodeFileError},
      {"a BMP file", folder.Write("bmp.jpg", test::BmpFile1Bit(picture)), DecodeBadContent},
      {"CMYK", folder.Write("cmyk.jpg", test::JpegFile(picture, 4)), DecodeBadFormat},
      {"20480 x 20480", folder.Write("huge.jpg", huge), DecodeNoMemory},
      {"no symbol", folder.Write("blank.jpg", test::JpegFile({Bytes(64 * 64, 200), 64, 64}, 3)), DecodeNoSymbol},
  };
  // clang-format on
  for (const FileCase& c : cases) {
    std::string text;
    EXPECT_EQ(DecodeJpegFile(c.path, text), c.expected) << c.name;
  }
}

// A BMP given to the PNG reader is DecodeBadFormat, while the JPEG reader answers DecodeBadContent
// for the same mistake.
TEST(DecodePngFile, RefusesFilesThatAreNotPng) {
  const test::TempFolder folder;
  std::string text;
  EXPECT_EQ(DecodePngFile((folder.path() / "missing.png").string(), text), DecodeFileError);
  EXPECT_EQ(DecodePngFile(folder.Write("bmp.png", test::BmpFile1Bit(Picture("A", symbol::kLevelL, 1, 2))), text),
            DecodeBadFormat);
  Bytes cut = test::PngFile(Picture("A", symbol::kLevelL, 1, 2), false);
  // The signature (8 bytes) and the IHDR chunk (25) stay whole, and the file breaks off 7 bytes
  // into the next chunk. It is still recognisable as a PNG, hence bad content and not bad format.
  cut.resize(40);
  EXPECT_EQ(DecodePngFile(folder.Write("cut.png", cut), text), DecodeBadContent);
}

// A phone photo's size: more than the decoders take, so the sources reduce it before them.
TEST(DecodeSources, PicturesBeyondWhatTheDecodersTakeAreReducedFirst) {
  constexpr int kSide = 6000;  // 36 megapixels
  const test::RenderedImage symbol = Picture(kText, symbol::kLevelM, 1, 24);
  test::RenderedImage photo{Bytes(static_cast<std::size_t>(kSide) * kSide, 255), kSide, kSide};
  for (int y = 0; y < symbol.height; ++y) {
    // The symbol is 29 * 24 = 696 pixels wide and lands with its corner at column 2500, row 2000,
    // well inside the white photo.
    std::copy_n(&symbol.grey[static_cast<std::size_t>(y) * symbol.width], symbol.width,
                &photo.grey[static_cast<std::size_t>(y + 2000) * kSide + 2500]);
  }
  // Guards the premise: if the cap rose to 36 million pixels or more, the picture would no longer
  // need reducing and the test would prove nothing.
  ASSERT_GT(std::int64_t{kSide} * kSide, kMaxDecodedPixels);
  const test::TempFolder folder;
  std::string text;
  EXPECT_EQ(DecodePngFile(folder.Write("photo.png", test::PngFile(photo, false)), text), DecodeOk);
  EXPECT_EQ(text, kText);
  text.clear();
  EXPECT_EQ(DecodeJpegFile(folder.Write("photo.jpg", test::JpegFile(photo, 1)), text), DecodeOk);
  EXPECT_EQ(text, kText);
}

// Keeps copies of what DecodeImageFile reports, since the string views need not outlive the call.
// Entries of shown and details with the same index belong to one failure.
class RecordingOutcome final : public DecodeOutcome {
 public:
  // The answer RecognizeContent gives; false plays a form that declines the text.
  bool fillsForm = true;
  std::vector<std::string> recognised;
  std::vector<std::string> shown;
  std::vector<std::string> details;

  bool RecognizeContent(std::string_view text) override {
    recognised.emplace_back(text);
    return fillsForm;
  }
  void ShowFailure(std::string_view message, std::string_view detail) override {
    shown.emplace_back(message);
    details.emplace_back(detail);
  }
};

TEST(DecodeImageFile, ExtensionChoosesTheReader) {
  const test::TempFolder folder;
  const Bytes jpeg = test::JpegFile(Picture(kText, symbol::kLevelM, 0, 3), 1);
  // The file's own name has no extension, so only the argument can select the JPEG reader, in
  // either letter case.
  for (const char* extension : {"jpg", "JPEG", "jfif", "JPE"}) {
    RecordingOutcome outcome;
    EXPECT_TRUE(DecodeImageFile(folder.Write("a", jpeg), extension, outcome)) << extension;
    ASSERT_EQ(outcome.recognised.size(), 1u) << extension;
    EXPECT_EQ(outcome.recognised[0], kText);
    EXPECT_TRUE(outcome.shown.empty());
  }

  RecordingOutcome asBmp;
  const std::string path = folder.Write("a.bmp", jpeg);
  EXPECT_FALSE(DecodeImageFile(path, "bmp", asBmp));
  EXPECT_TRUE(asBmp.recognised.empty());
  EXPECT_EQ(asBmp.shown, std::vector<std::string>{"読み取りできないファイル形式です。"});
  // A format failure has the bare path as its detail, with no system reason after it.
  EXPECT_EQ(asBmp.details, std::vector<std::string>{path});

  // The editor reads the formats of its design only: a GIF is a file of another format to it.
  RecordingOutcome gif;
  Bytes gifFile(64, 0);
  std::copy_n("GIF89a", 6, gifFile.begin());
  EXPECT_FALSE(DecodeImageFile(folder.Write("a.gif", gifFile), "gif", gif));
  EXPECT_EQ(gif.shown, std::vector<std::string>{"読み取りできないファイル形式です。"});
}

TEST(DecodeImageFile, FailuresShowTheirMessageAndDeclinedTextsFillNothing) {
  const test::TempFolder folder;
  // The design's messages stand as they are; the file and the system's reason are the details.
  for (const char* extension : {"bmp", "jpg", "png"}) {
    const std::string gone = (folder.path() / "gone.").string() + extension;
    RecordingOutcome missing;
    EXPECT_FALSE(DecodeImageFile(gone, extension, missing));
    EXPECT_EQ(missing.shown, std::vector<std::string>{"ファイル読込中にエラーが発生しました。"});
    EXPECT_EQ(missing.details, std::vector<std::string>{gone + "\nNo such file or directory"});
    // On Linux a folder can be opened for reading and only the read fails, so this reason arises
    // at a later step than the missing file's.
    RecordingOutcome folderRead;
    EXPECT_FALSE(DecodeImageFile(folder.path().string(), extension, folderRead));
    EXPECT_EQ(folderRead.details, std::vector<std::string>{folder.path().string() + "\nIs a directory"});
  }

  // Beyond the pixel cap the design's out-of-memory message stands, and the detail names the cap.
  RecordingOutcome huge;
  // 15000 x 15000 is 225 million pixels.
  const std::string hugePath = folder.Write("huge.png", BytesOf(test_support::WhitePng(15000, 15000, 1)));
  EXPECT_FALSE(DecodeImageFile(hugePath, "png", huge));
  EXPECT_EQ(huge.shown, std::vector<std::string>{"メモリが不足しています。"});
  EXPECT_EQ(huge.details, std::vector<std::string>{hugePath + "\n" + std::string(kPixelCapDetail)});

  RecordingOutcome blank;
  EXPECT_FALSE(
      DecodeImageFile(folder.Write("blank.jpg", test::JpegFile({Bytes(64 * 64, 255), 64, 64}, 1)), "jpg", blank));
  EXPECT_EQ(blank.shown,
            std::vector<std::string>{"ＱＲコードシンボルが検出できない、または\r\n読み取ることができませんでした。"});

  RecordingOutcome declined;
  // The text is decoded and handed over once, yet the result is false and no message appears:
  // declining is not a decoding failure.
  declined.fillsForm = false;
  const Bytes bmp = test::BmpFile1Bit(Picture(kText, symbol::kLevelM, 0, 3));
  EXPECT_FALSE(DecodeImageFile(folder.Write("ok.bmp", bmp), "bmp", declined));
  EXPECT_EQ(declined.recognised.size(), 1u);
  EXPECT_TRUE(declined.shown.empty());
}

TEST(DecodeMessageFor, EveryFailureCodeHasItsMessage) {
  EXPECT_TRUE(DecodeMessageFor(DecodeOk).empty());
  // The codes are listed by hand, so a new failure code has to be added here to be covered.
  for (const DecodeResult code : {DecodeNoSymbol, DecodeFileError, DecodeBadFormat, DecodeBadContent, DecodeNoMemory}) {
    EXPECT_FALSE(DecodeMessageFor(code).empty()) << static_cast<int>(code);
  }
  EXPECT_EQ(DecodeMessageFor(DecodeBadContent), "ファイル内容に誤りがあります。");
}

}  // namespace
}  // namespace editor_decoder
