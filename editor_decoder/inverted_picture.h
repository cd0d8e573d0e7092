#pragma once
// The picture with its greys turned over: a light-on-dark symbol (a phone in dark mode, a lit
// display, a symbol printed in negative) becomes an ordinary dark-on-light one.

#include <cstdint>
#include <span>
#include <vector>

namespace editor_decoder {

// 255 - g for every grey g. Throws std::bad_alloc when the memory is not there.
std::vector<std::uint8_t> Inverted(std::span<const std::uint8_t> grey);

// The threshold at which the inverted picture binarises globally to the exact complement of the
// picture at `threshold` (dark where g <= threshold).
int InvertedThreshold(int threshold);

}  // namespace editor_decoder
