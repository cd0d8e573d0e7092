/*
 * Turns a decoder name into the engine's hint number and stores a hint in a work area's header.
 */
#include "tools/glyph/scan_symbology.h"

#include <array>
#include <utility>

#include "reader_engine/engine_work_area.h"

namespace glyph_cli {

std::optional<std::int32_t> ParseSymbology(std::string_view name) {
  // clang-format off
  constexpr std::array<std::pair<std::string_view, std::int32_t>, 3> kNames{{
      {"qr", reader_engine::kHintQrCode},
      {"card", reader_engine::kHintCardCode},
      {"both", reader_engine::kHintNone},
  }};
  // clang-format on
  for (const auto& [known, hint] : kNames) {
    // The match is exact and case-sensitive, so "QR" gives nullopt.
    if (name == known) return hint;
  }
  return std::nullopt;
}

void SetFirstFrameHint(std::span<std::uint8_t> block, int width, int height, std::int32_t hint) {
  const std::optional<reader_engine::EngineWorkArea> area = reader_engine::LayOutWorkArea(block, width, height);
  // Without a layout for this block and size, no hint is set and the caller is not told.
  if (area) area->header->symbologyHint = hint;
}

}  // namespace glyph_cli
