/*
 * Collects the symbol pictures for the clips from three sources: the test encoder, libqrencode,
 * and shared photos cut around the code located in them. Each picture carries its expected text,
 * its grey pixels, and the symbol's centre and side in picture pixels, which the clip renderer
 * uses to scale and place it. An item that cannot be encoded, loaded or located is skipped, so a
 * list may be shorter than its input or empty.
 */
#include "webcam_pictures.h"

#include <qrencode.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine_frames.h"
#include "qr_peers.h"
#include "tests/reader_engine/frame_generator.h"

namespace webcam_bench {
namespace {

constexpr int kQuietModules = 4;
constexpr int kPictureSide = 1024;  // fine enough that no clip magnifies a module's edge much
constexpr std::uint8_t kInk = 30;
constexpr std::uint8_t kPaper = 215;
constexpr double kPhotoMargin = 0.3;  // of the symbol's side, on each side

// A square symbol of `size` modules drawn with `isDark(column, row)`.
template <typename IsDark>
SymbolPicture DrawSymbol(std::string source, std::string expected, int size, IsDark isDark) {
  // Whole pixels per module keep the edges sharp and the modules equal. Version 1 has 21 modules,
  // 29 with the margins, so each gets 35 pixels and the picture is 1015 wide, of which the symbol
  // takes 735.
  const int modulePixels = std::max(2, kPictureSide / (size + 2 * kQuietModules));
  const int side = (size + 2 * kQuietModules) * modulePixels;
  SymbolPicture picture{std::move(source),
                        std::move(expected),
                        std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, kPaper),
                        side,
                        side,
                        side / 2.0,
                        side / 2.0,
                        static_cast<double>(size * modulePixels)};
  for (int y = 0; y < side; ++y) {
    const int row = y / modulePixels - kQuietModules;
    for (int x = 0; x < side; ++x) {
      const int column = x / modulePixels - kQuietModules;
      // Inside the margins row or column is negative or at least `size`; testing that first means
      // isDark is asked only about real modules.
      if (row >= 0 && column >= 0 && row < size && column < size && isDark(column, row)) {
        picture.grey[static_cast<std::size_t>(y) * side + x] = kInk;
      }
    }
  }
  return picture;
}

// Byte-mode texts that fill most of each version at level M.
std::string QrencodeText(int version) {
  // Indexed by version - 1, so it serves versions 1 to 10 only; a higher last version needs more
  // entries here.
  static constexpr int kByteCapacityM[] = {14, 26, 42, 62, 84, 106, 122, 152, 180, 213};
  std::string text = "https://example.org/w/" + std::to_string(version) + "?";
  // Stays two bytes below the capacity. Version 1 gets 12 bytes, so the final resize cuts the
  // 24-byte prefix; version 2 gets exactly 24 and no letters; version 3 gets 40, of which 16 are
  // letters.
  const auto length = static_cast<std::size_t>(kByteCapacityM[version - 1] - 2);
  for (char next = 'a'; text.size() < length; next = next == 'z' ? 'a' : static_cast<char>(next + 1)) {
    text.push_back(next);
  }
  text.resize(std::min(text.size(), length));
  return text;
}

std::vector<std::uint8_t> GreyOf(const std::vector<std::uint8_t>& bgr) {
  std::vector<std::uint8_t> grey(bgr.size() / 3);
  for (std::size_t i = 0; i < grey.size(); ++i) {
    // Green counts twice: blue 40, green 100 and red 80 give 320 >> 2 = 80. The sum is an int of
    // at most 1020, so the result fits a byte.
    grey[i] = static_cast<std::uint8_t>((bgr[3 * i] + 2 * bgr[3 * i + 1] + bgr[3 * i + 2]) >> 2);
  }
  return grey;
}

std::optional<SymbolPicture> CutAroundSymbol(std::string source, std::string expected,
                                             const std::vector<std::uint8_t>& grey, int width, int height) {
  const std::optional<QrBox> box = ZxingLocateQr(grey.data(), width, height);
  if (!box) return std::nullopt;
  // The longer edge of the box stands for the symbol's side, so a box of 200 x 180 counts as 200
  // and gets a margin of 60 pixels.
  const int side = std::max(box->right - box->left, box->bottom - box->top);
  if (side <= 0) return std::nullopt;
  const int margin = static_cast<int>(side * kPhotoMargin);
  // The cut stops at the photo's borders, so the margins may differ from side to side; this is why
  // the centre is worked out from the box and not taken as the middle of the cut.
  const int left = std::max(0, box->left - margin);
  const int top = std::max(0, box->top - margin);
  const int right = std::min(width, box->right + margin);
  const int bottom = std::min(height, box->bottom + margin);
  SymbolPicture picture{std::move(source),
                        std::move(expected),
                        {},
                        right - left,
                        bottom - top,
                        (box->left + box->right) / 2.0 - left,
                        (box->top + box->bottom) / 2.0 - top,
                        static_cast<double>(side)};
  picture.grey.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = top; y < bottom; ++y) {
    const auto row = grey.begin() + static_cast<std::ptrdiff_t>(y) * width;
    picture.grey.insert(picture.grey.end(), row + left, row + right);
  }
  return picture;
}

}  // namespace

std::vector<SymbolPicture> OurSymbols() {
  std::vector<SymbolPicture> pictures;
  for (int version = kFirstVersion; version <= kLastVersion; ++version) {
    const std::string text = test_frames::VersionFrameText(version);
    const std::optional<test_frames::EncodedSymbol> symbol = test_frames::EncodeSymbol(text, version, symbol::kLevelM);
    if (!symbol) continue;
    pictures.push_back(DrawSymbol("ours v" + std::to_string(version), text, symbol->size,
                                  [&](int column, int row) { return symbol->modules.at(column, row) != 0; }));
  }
  return pictures;
}

std::vector<SymbolPicture> QrencodeSymbols() {
  std::vector<SymbolPicture> pictures;
  for (int version = kFirstVersion; version <= kLastVersion; ++version) {
    const std::string text = QrencodeText(version);
    QRcode* code = QRcode_encodeString(text.c_str(), version, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (code == nullptr) continue;
    // libqrencode treats the version as a minimum and moves to a larger one when the text does not
    // fit; such a symbol would carry the wrong label, so it is left out but still freed below.
    if (code->version == version) {
      const int size = code->width;
      pictures.push_back(DrawSymbol("qrencode v" + std::to_string(version), text, size, [&](int column, int row) {
        // The lowest bit of each byte says whether the module is dark; the other bits describe its
        // role and are masked off.
        return (code->data[static_cast<std::size_t>(row) * size + column] & 1) != 0;
      }));
    }
    QRcode_free(code);
  }
  return pictures;
}

std::vector<SymbolPicture> SharedPhotos(const std::filesystem::path& root) {
  std::vector<SymbolPicture> pictures;
  for (auto& image : editor_decoder::test::SharedImages(root)) {
    if (!image.set.starts_with("photos-jpg/")) continue;
    const std::optional<glyph_cli::ScanFrame> frame = engine_frames::SharedImageFrame(image);
    if (!frame) continue;
    // The label drops the set's first folder: set photos-jpg/desk with file a.jpg becomes "photo
    // desk/a".
    std::optional<SymbolPicture> picture =
        CutAroundSymbol("photo " + image.set.substr(image.set.find('/') + 1) + "/" + image.file.stem().string(),
                        std::move(image.expected), GreyOf(frame->bgr), frame->width, frame->height);
    if (picture) pictures.push_back(std::move(*picture));
  }
  return pictures;
}

}  // namespace webcam_bench
