#include "editor_decoder/symbol_look.h"

#include <memory>

#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/symbol_candidates.h"

namespace editor_decoder {
namespace {

std::unique_ptr<CQrDecoder> DecoderOn(std::span<const std::uint8_t> bilevel, int width, int height) {
  auto decoder = std::make_unique<CQrDecoder>();
  decoder->image = bilevel.data();
  decoder->width = width;
  decoder->height = height;
  return decoder;
}

}  // namespace

int CountFinders(std::span<const std::uint8_t> bilevel, int width, int height) {
  return ScanFinders(*DecoderOn(bilevel, width, height));
}

bool ShowsSymbolCandidate(std::span<const std::uint8_t> bilevel, int width, int height) {
  const std::unique_ptr<CQrDecoder> decoder = DecoderOn(bilevel, width, height);
  const int finders = ScanFinders(*decoder);
  return finders >= 3 && finders <= kMostFindersWorthRetrying && FindSymbols(*decoder) >= 1;
}

}  // namespace editor_decoder
