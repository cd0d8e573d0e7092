#include "editor_decoder/further_attempts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/inverted_picture.h"
#include "editor_decoder/picture_upscaling.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/slanted_symbol_attempt.h"
#include "editor_decoder/symbol_look.h"

namespace editor_decoder {
namespace {

constexpr int kLightGrey = 255;
// The margin is an eighth of the shorter side, at least 8 pixels: about 2.6 modules around a
// version 1 symbol cropped to its edge, more around larger ones.
constexpr int kMarginShare = 8;
constexpr int kMinimumMargin = 8;

std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// The picture turned over left to right; empty when the memory is not there.
std::vector<std::uint8_t> Mirrored(std::span<const std::uint8_t> grey, int width, int height) {
  std::vector<std::uint8_t> mirrored;
  mirrored.resize(grey.size());
  for (int y = 0; y < height; ++y) {
    const auto row = grey.subspan(Index(0, y, width), static_cast<std::size_t>(width));
    std::reverse_copy(row.begin(), row.end(), mirrored.begin() + static_cast<std::ptrdiff_t>(Index(0, y, width)));
  }
  return mirrored;
}

struct Framed {
  std::vector<std::uint8_t> grey;
  int width = 0;
  int height = 0;
};

// The picture inside a margin of `light` grey.
Framed WithMargin(std::span<const std::uint8_t> grey, int width, int height, std::uint8_t light) {
  const int margin = std::max(kMinimumMargin, std::min(width, height) / kMarginShare);
  Framed framed{{}, width + 2 * margin, height + 2 * margin};
  framed.grey.assign(Index(0, framed.height, framed.width), light);
  for (int y = 0; y < height; ++y) {
    const auto row = grey.subspan(Index(0, y, width), static_cast<std::size_t>(width));
    std::copy(row.begin(), row.end(),
              framed.grey.begin() + static_cast<std::ptrdiff_t>(Index(margin, y + margin, framed.width)));
  }
  return framed;
}

// Pictures up to this many pixels (a small camera frame, a thumbnail) are read once more at
// twice their size, where modules of under 3 pixels become wide enough to find and sample.
constexpr std::int64_t kMostPixelsUpscaled = std::int64_t{320} * 240;

bool IsUpscaled(int width, int height) { return std::int64_t{width} * height <= kMostPixelsUpscaled; }

// The picture mirrored, inside a light margin, and, when small, at twice its size; the first
// that reads settles it.
DecodeResult DecodeVariantPictures(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                   bool singleThreshold, std::string& text, SymbolFacts* facts) {
  const std::vector<std::uint8_t> mirrored = Mirrored(grey, width, height);
  DecodeResult result = DecodeGreyImageAsDesigned(mirrored, width, height, startThreshold, true, text, nullptr, facts);
  if (result != DecodeNoSymbol) return result;
  const std::uint8_t light =
      std::max<std::uint8_t>(*std::max_element(grey.begin(), grey.end()),
                             static_cast<std::uint8_t>(std::clamp(startThreshold + 1, 0, kLightGrey)));
  const Framed framed = WithMargin(grey, width, height, light);
  result =
      DecodeGreyImageAsDesigned(framed.grey, framed.width, framed.height, startThreshold, true, text, nullptr, facts);
  if (result != DecodeNoSymbol || !IsUpscaled(width, height)) return result;
  const std::vector<std::uint8_t> doubled = UpscaledTwice(grey, width, height);
  return DecodeGreyImageWithJitter(doubled, 2 * width, 2 * height, startThreshold, singleThreshold,
                                   kNearJitterOffsetCount, text, nullptr, facts);
}

DecodeResult DecodeVariants(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                            bool singleThreshold, std::string& text, SymbolFacts* facts) {
  const DecodeResult result = DecodeVariantPictures(grey, width, height, startThreshold, singleThreshold, text, facts);
  if (result == DecodeOk && facts != nullptr) facts->outline.reset();
  return result;
}

// Whether the picture shows a symbol candidate at the dark cut of small tiles, where light falls
// unevenly and the global threshold shows none. On the light-on-dark photos tried, the dark cut
// showed every symbol the middle and light cuts showed.
bool ShowsSymbolLocally(std::span<const std::uint8_t> grey, int width, int height) {
  if (!WorthLocalLook(width, height)) return false;
  return ShowsSymbolCandidate(CutIntoLookTiles(grey, width, height).dark, width, height);
}

// The light-on-dark reading: the inverted picture as designed and then in its variants, tried
// only where the inverted picture shows a symbol candidate (globally or locally; a small one
// also locally at twice its size), so that a picture without a light-on-dark symbol pays for
// the looks alone. `global` holds the picture's global binarisation at `startThreshold`; turned
// over, it is the inverted picture's at the inverted threshold, so that a large picture needs
// no inverted picture for its look.
DecodeResult DecodeInvertedPicture(std::span<const std::uint8_t> grey, std::vector<std::uint8_t>& global, int width,
                                   int height, int startThreshold, bool singleThreshold, std::string& text,
                                   SymbolFacts* facts) {
  for (std::uint8_t& pixel : global) pixel ^= 1;
  bool shows = ShowsSymbolCandidate(global, width, height);
  if (!shows && !WorthLocalLook(width, height)) return DecodeNoSymbol;
  const std::vector<std::uint8_t> inverted = Inverted(grey);
  const int threshold = InvertedThreshold(startThreshold);
  shows =
      shows || ShowsSymbolLocally(inverted, width, height) ||
      (IsUpscaled(width, height) && ShowsSymbolLocally(UpscaledTwice(inverted, width, height), 2 * width, 2 * height));
  if (!shows) return DecodeNoSymbol;
  const DecodeResult result =
      DecodeGreyImageAsDesigned(inverted, width, height, threshold, singleThreshold, text, nullptr, facts);
  if (result != DecodeNoSymbol) return result;
  return DecodeVariants(inverted, width, height, threshold, singleThreshold, text, facts);
}

}  // namespace

DecodeResult DecodeByFurtherAttempts(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                     bool singleThreshold, std::string& text, SymbolFacts* facts) {
  try {
    std::vector<std::uint8_t> global(grey.size());
    ThresholdGlobal(grey, startThreshold, global);
    if (CountFinders(global, width, height) > kMostFindersWorthRetrying) return DecodeNoSymbol;
    DecodeResult result = DecodeVariants(grey, width, height, startThreshold, singleThreshold, text, facts);
    if (result != DecodeNoSymbol) return result;
    result = DecodeSlantedSymbol(grey, global, width, height, singleThreshold, text, facts);
    if (result != DecodeNoSymbol) return result;
    return DecodeInvertedPicture(grey, global, width, height, startThreshold, singleThreshold, text, facts);
  } catch (const std::bad_alloc&) {
    return DecodeNoMemory;
  }
}

}  // namespace editor_decoder
