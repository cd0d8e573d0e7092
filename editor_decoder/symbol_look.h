#pragma once
// The cheap looks at one bilevel picture that decide whether a further attempt is worth its
// cost: how many finder candidates it shows, and whether three of them, with readable format
// information, make a symbol candidate.

#include <cstdint>
#include <span>

namespace editor_decoder {

// A picture of finder-like texture holds more finders than any symbol; further attempts would
// find them all again in vain.
inline constexpr int kMostFindersWorthRetrying = 8;

// A local binarisation (the cuts of small tiles) costs a pass over the picture that a large one
// feels: pictures above this many pixels (3 megapixels) get the looks at the global threshold
// only.
inline constexpr std::int64_t kMostPixelsLookedLocally = std::int64_t{2048} * 1536;

inline bool WorthLocalLook(int width, int height) { return std::int64_t{width} * height <= kMostPixelsLookedLocally; }

// The finder candidates of `bilevel` (1 dark), at full scale.
int CountFinders(std::span<const std::uint8_t> bilevel, int width, int height);

// Whether `bilevel` shows three to kMostFindersWorthRetrying finder candidates of which at least
// one triple is a symbol candidate.
bool ShowsSymbolCandidate(std::span<const std::uint8_t> bilevel, int width, int height);

}  // namespace editor_decoder
