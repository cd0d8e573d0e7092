#pragma once
// The editor's symbol decoder: one CQrDecoder per decode call, holding the current bilevel
// image, the candidate lists of the location stage, the sampling grid, the module matrix,
// the codewords and the result text that the later stages share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor_decoder/codeword_correction.h"
#include "editor_decoder/data_decoding.h"
#include "editor_decoder/decode_result.h"
#include "editor_decoder/decoder_types.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/sampling_state.h"
#include "editor_decoder/symbol_facts.h"
#include "image_files/image_limits.h"
#include "symbol/module_matrix.h"

namespace editor_decoder {

// Images beyond the pixel cap are refused with DecodeNoMemory before anything is allocated;
// the decoders take pictures of up to kMaxDecodedPixels, larger ones are reduced before them.
using image_files::kMaxDecodedPixels;
using image_files::kMaxImagePixels;

inline constexpr int kMaxFinderCandidates = 64;

class CQrDecoder {
 public:
  // The current bilevel image (1 dark, 0 light), row-major, not owned.
  const std::uint8_t* image = nullptr;
  int width = 0;
  int height = 0;

  int finderCount = 0;
  std::array<FinderCandidate, kMaxFinderCandidates> finders{};

  std::vector<SymbolCandidate> symbols;  // its size is the symbol candidate count

  SamplingState sampling;

  symbol::ModuleMatrix modules;  // [x][y]; bit 0 the module, kFunctionFlag on function patterns
  CodewordBuffer codewords;

  ResultText text;          // Shift_JIS bytes, NUL-ended
  SymbolOutline outline{};  // of the symbol read, once DecodeBilevelImage returns DecodeOk
  SymbolFacts facts;        // of the symbol read, all but its outline

  // Runs location, sampling and decoding on `bilevel` (w x h, 1 dark) at full, half and
  // quarter scale. DecodeOk with the text in `text`, DecodeNoSymbol, or DecodeNoMemory.
  DecodeResult DecodeBilevelImage(std::span<const std::uint8_t> bilevel, int w, int h);

  // The current image's pixel, 0 (light) anywhere outside it.
  int PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return image[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }

  // The decoded text up to its first NUL, as the editor's cores see it.
  std::string DecodedText() const;

 private:
  // One attempt on the current image: finders, symbol candidates, sampling and decoding.
  bool RunStages(const std::uint8_t* bilevel, int w, int h);
  void ClearCandidates();
  // The half- (level 0) or quarter-scale (level 1) image with room for `bytes`; null when the
  // memory is not there.
  std::uint8_t* ScaledImage(int level, std::size_t bytes);

  // Kept from one binarisation to the next, which all have the same size.
  std::array<ImageBuffer, 2> scaled;
  std::array<std::size_t, 2> scaledBytes{};
};

// Decodes a packed DIB. `dib` starts at the BITMAPINFOHEADER and runs to the end of the bytes
// available (header, colour table, and possibly more); `pixels` are the pixel bytes available.
// Uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel and 16- and 32-bit bit-field DIBs are read;
// other compressions give DecodeBadFormat. On DecodeOk `text` holds the decoded bytes.
DecodeResult DecodeDib(std::span<const std::uint8_t> dib, std::span<const std::uint8_t> pixels, std::string& text);

// Decodes a grey image (width x height bytes, row 0 at the top, 0 black) with up to nine
// binarisations starting from `startThreshold`; a set `singleThreshold` tries the global one only.
// On DecodeOk a given `outline` receives where the symbol lies; with one, the further attempts
// are not made.
DecodeResult DecodeGreyImage(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                             bool singleThreshold, std::string& text, SymbolOutline* outline = nullptr);

// DecodeGreyImage with all its attempts, and on DecodeOk what the decoder knew of the symbol.
DecodeResult DecodeGreyImageWithFacts(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                      bool singleThreshold, std::string& text, SymbolFacts& facts);

// The grey image of a packed DIB, as DecodeDib reads it, reduced to kMaxDecodedPixels when it
// is larger: DecodeOk, or the code DecodeDib gives for a DIB it cannot read. `singleThreshold` is set for a 1-bit DIB,
// which needs no other.
DecodeResult ReadDibAsGrey(std::span<const std::uint8_t> dib, std::span<const std::uint8_t> pixels, GreyImage& grey,
                           bool& singleThreshold);

// The designed decode alone, without the further attempts DecodeGreyImage makes when it finds
// nothing (the picture mirrored, inside a light margin, and a small one at twice its size).
DecodeResult DecodeGreyImageAsDesigned(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                       bool singleThreshold, std::string& text, SymbolOutline* outline = nullptr,
                                       SymbolFacts* facts = nullptr);

// The designed decode with the corner jitter of versions 1 to 6 cut to the first `jitterOffsets`
// offsets each way (1 to kJitterOffsetCount): a further attempt's decode of a picture made from
// the caller's, where the designed decode tries them all.
DecodeResult DecodeGreyImageWithJitter(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                       bool singleThreshold, int jitterOffsets, std::string& text,
                                       SymbolOutline* outline = nullptr, SymbolFacts* facts = nullptr);

}  // namespace editor_decoder
