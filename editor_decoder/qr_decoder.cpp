/*
 * Decodes a symbol from a DIB or a grey picture by turning it into bilevel images at several
 * thresholds and trying each at full, half and quarter size until one reads. A DIB first becomes
 * grey, with its threshold midway between darkest and lightest. One CQrDecoder serves all the
 * attempts of a grey decode: each run borrows a bilevel image, searches it for finders and
 * symbols, and leaves text, facts and outline in the decoder, to be copied out on success. Only
 * DecodeNoSymbol lets the search go on; success or lack of memory ends it.
 */
#include "editor_decoder/qr_decoder.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/dib_conversion.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/further_attempts.h"
#include "editor_decoder/symbol_candidates.h"
#include "editor_decoder/symbol_reading.h"
#include "image_files/grey_reduction.h"

namespace editor_decoder {
namespace {

// Halving a side of 4 twice still leaves one pixel, so the scaled images are never empty.
constexpr int kMinimumSide = 4;
// Below 4 a quarter of the threshold is 0 in integers, and both shifted thresholds would equal the
// first.
constexpr int kMinimumShiftedThreshold = 4;
constexpr int kSmallTile = 16;
constexpr int kLargeTile = 32;

std::size_t PixelCount(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Widened before multiplying, so that large sides cannot overflow int.
bool TooLarge(int width, int height) { return std::int64_t{width} * height > kMaxDecodedPixels; }

// A clean picture often binarises alike at neighbouring thresholds; the attempt on a bilevel
// image is decided by its pixels alone, so one equal to an image already tried in vain is not
// tried again.
bool AlreadyTried(std::span<const std::uint8_t> bilevel, std::initializer_list<std::span<const std::uint8_t>> tried) {
  return std::any_of(tried.begin(), tried.end(),
                     [&](std::span<const std::uint8_t> earlier) { return std::ranges::equal(bilevel, earlier); });
}

}  // namespace

// The text ends at the first zero byte, or after text.length bytes when there is none.
std::string CQrDecoder::DecodedText() const {
  const auto length = static_cast<std::size_t>(text.length);
  return std::string(text.bytes.data(), strnlen(text.bytes.data(), length));
}

void CQrDecoder::ClearCandidates() {
  // The list is emptied but keeps its memory: up to 27 attempts per picture would otherwise
  // grow it anew each time.
  finderCount = 0;
  symbols.clear();
}

// Each level keeps its own buffer across attempts, replaced only when too small, which invalidates
// the pointer handed out before. After a failed allocation the recorded size is 0 and null is
// returned. The contents are left over from earlier use, so the caller has to fill them.
std::uint8_t* CQrDecoder::ScaledImage(int level, std::size_t bytes) {
  const auto slot = static_cast<std::size_t>(level);
  if (scaledBytes[slot] < bytes || !scaled[slot]) {
    scaled[slot] = AllocateImage(bytes);
    scaledBytes[slot] = scaled[slot] ? bytes : 0;
  }
  return scaled[slot].get();
}

// The bilevel pixels are borrowed for this call only, and the image pointer is reset before
// returning. The stages run in order and stop at the first that finds too little: three finders,
// then one candidate, then a symbol read. Text and outline stay in the decoder for the caller.
bool CQrDecoder::RunStages(const std::uint8_t* bilevel, int w, int h) {
  image = bilevel;
  width = w;
  height = h;
  ClearCandidates();
  const bool decoded = ScanFinders(*this) >= 3 && FindSymbols(*this) >= 1 && ReadSymbol(*this) == 1;
  ClearCandidates();
  image = nullptr;
  return decoded;
}

// Tries the image as given, then at half and quarter size. The side check comes first and also
// rejects negative sizes before PixelCount would turn them into huge unsigned numbers.
DecodeResult CQrDecoder::DecodeBilevelImage(std::span<const std::uint8_t> bilevel, int w, int h) {
  if (w < kMinimumSide || h < kMinimumSide) return DecodeNoSymbol;
  if (TooLarge(w, h)) return DecodeNoMemory;
  if (bilevel.size() < PixelCount(w, h)) return DecodeNoSymbol;
  if (RunStages(bilevel.data(), w, h)) return DecodeOk;

  // Blurred or noisy pictures often read better with fewer, cleaner pixels per module.
  std::span<const std::uint8_t> larger = bilevel;
  for (int level = 0; level < 2; ++level) {
    // Odd sides round down: 101 x 50 gives 50 x 25, then 25 x 12.
    const int halfW = w / 2;
    const int halfH = h / 2;
    std::uint8_t* const pixels = ScaledImage(level, PixelCount(halfW, halfH));
    if (!pixels) return DecodeNoMemory;
    const std::span<std::uint8_t> half(pixels, PixelCount(halfW, halfH));
    HalveBilevel(larger, w, h, half);
    if (RunStages(half.data(), halfW, halfH)) {
      // The outline was found in the smaller image, so it is scaled back to the caller's pixels: a
      // corner at (10, 7) becomes (20, 14) from the half-size image and (40, 28) from the
      // quarter-size one.
      const float scale = level == 0 ? 2.0F : 4.0F;
      for (PointF& corner : outline) corner = corner * scale;
      return DecodeOk;
    }
    // The quarter-size image is made from the half-size one, which stays intact because level 1
    // has a separate buffer.
    larger = half;
    w = halfW;
    h = halfH;
  }
  return DecodeNoSymbol;
}

DecodeResult DecodeGreyImage(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                             bool singleThreshold, std::string& text, SymbolOutline* outline) {
  const DecodeResult result =
      DecodeGreyImageAsDesigned(grey, width, height, startThreshold, singleThreshold, text, outline);
  // The further attempts read other pictures than the caller's, so they say nothing of where a
  // symbol lies in this one: a caller asking for the outline gets the designed decode alone.
  if (result != DecodeNoSymbol || outline != nullptr || width <= 0 || height <= 0) return result;
  // Taking the first width x height values is within bounds here: a shorter span would have given
  // DecodeBadContent above.
  return DecodeByFurtherAttempts(grey.first(PixelCount(width, height)), width, height, startThreshold, singleThreshold,
                                 text);
}

// Like DecodeGreyImage, but also fills facts, and it goes on to the further attempts although the
// facts include an outline.
DecodeResult DecodeGreyImageWithFacts(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                      bool singleThreshold, std::string& text, SymbolFacts& facts) {
  const DecodeResult result =
      DecodeGreyImageAsDesigned(grey, width, height, startThreshold, singleThreshold, text, nullptr, &facts);
  if (result != DecodeNoSymbol || width <= 0 || height <= 0) return result;
  return DecodeByFurtherAttempts(grey.first(PixelCount(width, height)), width, height, startThreshold, singleThreshold,
                                 text, &facts);
}

DecodeResult DecodeGreyImageAsDesigned(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                       bool singleThreshold, std::string& text, SymbolOutline* outline,
                                       SymbolFacts* facts) {
  return DecodeGreyImageWithJitter(grey, width, height, startThreshold, singleThreshold, kJitterOffsetCount, text,
                                   outline, facts);
}

// Tries up to nine bilevel images: one at the start threshold, two at shifted ones, and three for
// each of two tile sizes. At three scales each, that makes at most 27 runs. The caller's text,
// outline and facts are written only on success.
DecodeResult DecodeGreyImageWithJitter(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                       bool singleThreshold, int jitterOffsets, std::string& text,
                                       SymbolOutline* outline, SymbolFacts* facts) {
  if (width <= 0 || height <= 0) return DecodeNoSymbol;
  if (TooLarge(width, height)) return DecodeNoMemory;
  const std::size_t count = PixelCount(width, height);
  if (grey.size() < count) return DecodeBadContent;
  grey = grey.first(count);

  // Allocation failures show as null here rather than as exceptions, and are checked together
  // before any buffer is used.
  std::unique_ptr<CQrDecoder> decoder(new (std::nothrow) CQrDecoder());
  ImageBuffer buffers[3] = {AllocateImage(count), AllocateImage(count), AllocateImage(count)};
  if (!decoder || !buffers[0] || !buffers[1] || !buffers[2]) return DecodeNoMemory;
  // JitterSearch takes this many entries from the front of a fixed table, so the count must stay
  // within it. With 1, only the unmoved corner is tried.
  decoder->sampling.jitterOffsets = std::clamp(jitterOffsets, 1, kJitterOffsetCount);
  const std::span<std::uint8_t> i1(buffers[0].get(), count);
  const std::span<std::uint8_t> i2(buffers[1].get(), count);
  const std::span<std::uint8_t> i3(buffers[2].get(), count);

  DecodeResult result = DecodeNoSymbol;
  // True when the attempt settled the decode (a text, or memory ran out).
  auto attempt = [&](std::span<const std::uint8_t> bilevel) {
    // The candidate lists and the text grow as the image asks; running out is a result too.
    try {
      result = decoder->DecodeBilevelImage(bilevel, width, height);
      if (result == DecodeOk) text = decoder->DecodedText();
      if (result == DecodeOk && outline != nullptr) *outline = decoder->outline;
      if (result == DecodeOk && facts != nullptr) {
        *facts = decoder->facts;
        // Set after the facts are copied, since that assignment replaces the whole struct.
        facts->outline = decoder->outline;
      }
    } catch (const std::bad_alloc&) {
      result = DecodeNoMemory;
    }
    return result != DecodeNoSymbol;
  };
  auto attemptUnlessTried = [&](std::span<const std::uint8_t> bilevel,
                                std::initializer_list<std::span<const std::uint8_t>> tried) {
    // A repeated image counts as a failed attempt, so the caller moves on to the next one.
    return !AlreadyTried(bilevel, tried) && attempt(bilevel);
  };

  ThresholdGlobal(grey, startThreshold, i1);
  // With singleThreshold the first attempt is final, whatever its result.
  if (attempt(i1) || singleThreshold) return result;

  const int t = startThreshold;
  if (t >= kMinimumShiftedThreshold) {
    // A quarter below and a quarter above: a start of 128 gives 96 and 160. i1 is left untouched
    // so that both can be compared with it.
    ThresholdGlobal(grey, t - t / 4, i2);
    ThresholdGlobal(grey, t + t / 4, i3);
    if (attemptUnlessTried(i2, {i1}) || attemptUnlessTried(i3, {i1, i2})) return result;
  }
  for (const int tile : {kSmallTile, kLargeTile}) {
    // All three buffers are overwritten, so the first image of a tile size has nothing left to be
    // compared with and is tried unconditionally.
    ThresholdTiles(grey, width, height, tile, i1, i2, i3);
    if (attempt(i1) || attemptUnlessTried(i2, {i1}) || attemptUnlessTried(i3, {i1, i2})) return result;
  }
  return DecodeNoSymbol;
}

// Checks the header before any pixel is read, then takes the grey values directly or through a
// 24-bit conversion. singleThreshold is set for 1-bit pictures, whose two levels one threshold can
// part.
DecodeResult ReadDibAsGrey(std::span<const std::uint8_t> dib, std::span<const std::uint8_t> pixels, GreyImage& grey,
                           bool& singleThreshold) {
  DibHeader header;
  if (!ParseDibHeader(dib, header)) return DecodeBadContent;
  // A top-down DIB (negative height) counts as empty.
  if (header.width <= 0 || header.height <= 0) return DecodeNoSymbol;
  if (header.headerSize < static_cast<std::uint32_t>(kInfoHeaderSize)) return DecodeBadFormat;
  if (header.headerSize > dib.size()) return DecodeBadContent;

  singleThreshold = header.bitCount == 1;
  DecodeResult result = DecodeOk;
  if (IsDirectDib(header)) {
    result = ReadDibGrey(header, dib, pixels, grey);
  } else {
    Dib24 converted;
    result = ConvertDibTo24(header, dib, pixels, converted);
    if (result == DecodeOk) {
      // The converted pixels live only in this branch, so the grey is read from them here.
      result = ReadDibGrey(converted.header, dib, std::span(converted.pixels.get(), converted.byteCount), grey);
    }
  }
  // A picture over the limit is reduced rather than refused, as the grey decode would otherwise
  // return DecodeNoMemory for it.
  if (result == DecodeOk && std::int64_t{grey.width} * grey.height > kMaxDecodedPixels) {
    if (!image_files::ReduceGreyToFit(grey, kMaxDecodedPixels)) return DecodeNoMemory;
    singleThreshold = false;  // the means of black and white blocks are greys
  }
  return result;
}

DecodeResult DecodeDib(std::span<const std::uint8_t> dib, std::span<const std::uint8_t> pixels, std::string& text) {
  GreyImage grey;
  bool singleThreshold = false;
  if (const DecodeResult result = ReadDibAsGrey(dib, pixels, grey, singleThreshold); result != DecodeOk) return result;
  const std::span<const std::uint8_t> greyPixels(grey.pixels.get(), PixelCount(grey.width, grey.height));
  // The threshold follows the picture's own range: greys from 20 to 220 give 120.
  return DecodeGreyImage(greyPixels, grey.width, grey.height, (grey.darkest + grey.lightest) / 2, singleThreshold,
                         text);
}

}  // namespace editor_decoder
