#pragma once
// The cheap looks at one bilevel picture that decide whether a further attempt is worth its
// cost: how many finder candidates it shows, and whether three of them, with readable format
// information, make a symbol candidate.

#include <cstdint>
#include <span>
#include <vector>

namespace editor_decoder {

class CQrDecoder;

// A picture of finder-like texture holds more finders than any symbol; further attempts would
// find them all again in vain.
inline constexpr int kMostFindersWorthRetrying = 8;

// A local binarisation (the cuts of small tiles) costs a pass over the picture that a large one
// feels: pictures above this many pixels (3 megapixels) get the looks at the global threshold
// only.
inline constexpr std::int64_t kMostPixelsLookedLocally = std::int64_t{2048} * 1536;

inline bool WorthLocalLook(int width, int height) { return std::int64_t{width} * height <= kMostPixelsLookedLocally; }

// The tile of the local looks: the designed decode's smaller tile.
inline constexpr int kLookTile = 16;

// The three cuts of a picture over tiles of kLookTile (see ThresholdTiles); the partial strips
// at the right and bottom edges stay light.
struct LookTileCuts {
  std::vector<std::uint8_t> mid;
  std::vector<std::uint8_t> dark;
  std::vector<std::uint8_t> light;
};
LookTileCuts CutIntoLookTiles(std::span<const std::uint8_t> grey, int width, int height);

// The finder candidates of `bilevel` (1 dark), at full scale.
int CountFinders(std::span<const std::uint8_t> bilevel, int width, int height);

// Whether the picture `decoder` is set on shows three to kMostFindersWorthRetrying finder
// candidates of which at least one triple is a symbol candidate; leaves them in `decoder`.
bool FindsSymbolCandidate(CQrDecoder& decoder);

// The same on `bilevel` (1 dark).
bool ShowsSymbolCandidate(std::span<const std::uint8_t> bilevel, int width, int height);

}  // namespace editor_decoder
