#pragma once
// `glyph scan --symbology qr|card|both`: which decoder the engine tries on the first frame.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace glyph_cli {

// The engine's hint for the name: qr 1, card 2, both 0 (QR Code first, then the card code).
std::optional<std::int32_t> ParseSymbology(std::string_view name);

// Puts the hint into a fresh work area laid out for width x height, before its first frame; later
// frames follow the hint the engine leaves.
void SetFirstFrameHint(std::span<std::uint8_t> block, int width, int height, std::int32_t hint);

}  // namespace glyph_cli
