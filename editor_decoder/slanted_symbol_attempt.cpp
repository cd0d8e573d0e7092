#include "editor_decoder/slanted_symbol_attempt.h"

#include <memory>
#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/perspective_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/symbol_candidates.h"
#include "editor_decoder/symbol_look.h"
#include "editor_decoder/symbol_reading.h"

namespace editor_decoder {
namespace {

// The designed decode's smaller tile.
constexpr int kTile = 16;

// The finders, the symbol candidates and their perspective reading on one bilevel picture.
bool ReadsInPerspective(CQrDecoder& decoder, std::span<const std::uint8_t> bilevel, int width, int height) {
  decoder.image = bilevel.data();
  decoder.width = width;
  decoder.height = height;
  decoder.finderCount = 0;
  decoder.symbols.clear();
  const int finders = ScanFinders(decoder);
  const bool read = finders >= 3 && finders <= kMostFindersWorthRetrying && FindSymbols(decoder) >= 1 &&
                    ReadSymbolWith(decoder, SampleInPerspective) == 1;
  decoder.image = nullptr;
  return read;
}

}  // namespace

DecodeResult DecodeSlantedSymbol(std::span<const std::uint8_t> grey, std::span<const std::uint8_t> global, int width,
                                 int height, bool singleThreshold, std::string& text) {
  const auto decoder = std::make_unique<CQrDecoder>();
  bool read = ReadsInPerspective(*decoder, global, width, height);
  if (!read && !singleThreshold && WorthLocalLook(width, height)) {
    // The middle cut of the tiles; the dark and light cuts have earned nothing here. The partial
    // strips at the right and bottom edges stay light.
    std::vector<std::uint8_t> mid(grey.size());
    std::vector<std::uint8_t> dark(grey.size());
    std::vector<std::uint8_t> light(grey.size());
    ThresholdTiles(grey, width, height, kTile, mid, dark, light);
    read = ReadsInPerspective(*decoder, mid, width, height);
  }
  if (!read) return DecodeNoSymbol;
  text = decoder->DecodedText();
  return DecodeOk;
}

}  // namespace editor_decoder
