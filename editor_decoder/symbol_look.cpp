/*
 * Answers whether a picture is worth a further attempt by scanning it for finders and, for the
 * fuller look, pairing them into candidates. Looks given bare pixels run on a temporary decoder
 * that is dropped on return.
 */
#include "editor_decoder/symbol_look.h"

#include <memory>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/symbol_candidates.h"

namespace editor_decoder {
namespace {

// Stores only a pointer to the pixels, so `bilevel` must outlive the returned decoder.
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

LookTileCuts CutIntoLookTiles(std::span<const std::uint8_t> grey, int width, int height) {
  LookTileCuts cuts{std::vector<std::uint8_t>(grey.size()), std::vector<std::uint8_t>(grey.size()),
                    std::vector<std::uint8_t>(grey.size())};
  ThresholdTiles(grey, width, height, kLookTile, cuts.mid, cuts.dark, cuts.light);
  return cuts;
}

bool FindsSymbolCandidate(CQrDecoder& decoder) {
  const int finders = ScanFinders(decoder);
  // With 2 or 9 finders the pairing is skipped. FindSymbols appends, so a reused decoder needs its
  // symbols cleared beforehand.
  return finders >= 3 && finders <= kMostFindersWorthRetrying && FindSymbols(decoder) >= 1;
}

bool ShowsSymbolCandidate(std::span<const std::uint8_t> bilevel, int width, int height) {
  return FindsSymbolCandidate(*DecoderOn(bilevel, width, height));
}

}  // namespace editor_decoder
