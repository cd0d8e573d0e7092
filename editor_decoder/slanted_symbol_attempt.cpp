#include "editor_decoder/slanted_symbol_attempt.h"

#include <memory>

#include "editor_decoder/perspective_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/symbol_look.h"
#include "editor_decoder/symbol_reading.h"

namespace editor_decoder {
namespace {

// The finders, the symbol candidates and their perspective reading on one bilevel picture.
bool ReadsInPerspective(CQrDecoder& decoder, std::span<const std::uint8_t> bilevel, int width, int height) {
  decoder.image = bilevel.data();
  decoder.width = width;
  decoder.height = height;
  decoder.finderCount = 0;
  decoder.symbols.clear();
  const bool read = FindsSymbolCandidate(decoder) && ReadSymbolWith(decoder, SampleInPerspective) == 1;
  decoder.image = nullptr;
  return read;
}

}  // namespace

DecodeResult DecodeSlantedSymbol(std::span<const std::uint8_t> grey, std::span<const std::uint8_t> global, int width,
                                 int height, bool singleThreshold, std::string& text, SymbolFacts* facts) {
  const auto decoder = std::make_unique<CQrDecoder>();
  bool read = ReadsInPerspective(*decoder, global, width, height);
  if (!read && !singleThreshold && WorthLocalLook(width, height)) {
    // The middle cut of the tiles; the dark and light cuts have earned nothing here.
    read = ReadsInPerspective(*decoder, CutIntoLookTiles(grey, width, height).mid, width, height);
  }
  if (!read) return DecodeNoSymbol;
  text = decoder->DecodedText();
  if (facts != nullptr) {
    *facts = decoder->facts;
    facts->outline = decoder->outline;
  }
  return DecodeOk;
}

}  // namespace editor_decoder
