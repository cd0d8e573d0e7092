#pragma once
// What the editor's decoder tries on a picture in which its designed decode found nothing: the
// picture mirrored (a symbol seen through the back of a sheet or in a mirrored screenshot), and
// the picture inside a light margin (a screenshot cropped to the symbol, a photo whose symbol
// touches the border), each at the global threshold only, so that a picture without any symbol
// costs little more than before; a picture of finder-like texture (more finders than a few
// symbols hold) gets neither.

#include <cstdint>
#include <span>
#include <string>

#include "editor_decoder/decode_result.h"

namespace editor_decoder {

// DecodeOk with `text` set, DecodeNoSymbol, or DecodeNoMemory, as DecodeGreyImage.
DecodeResult DecodeByFurtherAttempts(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                            std::string& text);

}  // namespace editor_decoder
