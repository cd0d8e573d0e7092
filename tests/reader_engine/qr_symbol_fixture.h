/*
 * Builds symbols for decoder tests without rendering an image. EncodeSampled runs the encoder and
 * copies its modules into a zeroed matrix, while DecoderBuffers owns the storage that the engine's
 * text views write to, so it must outlive them.
 */
#pragma once
// Symbols from the project's encoder, laid into the engine's 70 x 70 module matrix the way the
// sampler leaves them (row-major, row = y, 1 = dark), and the buffers a decoding call needs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "reader_engine/engine_result.h"
#include "reader_engine/engine_work_area.h"
#include "symbol/symbol_encoder.h"

namespace reader_engine_test {

using reader_engine::kModuleMatrixBytes;
using reader_engine::kModuleMatrixStride;

struct SampledSymbol {
  int version = 0;
  int dimension = 0;
  std::array<std::uint8_t, kModuleMatrixBytes> modules{};

  // Rows lie kModuleMatrixStride apart whatever the symbol's size: in a 57-module symbol, (2, 1)
  // is index 1 * 70 + 2 = 72, not 59.
  std::uint8_t& at(int x, int y) { return modules[static_cast<std::size_t>(y * kModuleMatrixStride + x)]; }
};

inline std::optional<SampledSymbol> EncodeSampled(symbol::CSymbolEncoder& encoder, symbol::EcLevel level, int version,
                                                  std::string_view text) {
  // A symbol wider than one matrix row would spill into the next, so it is refused like a failed
  // encoding.
  if (encoder.Encode(level, version, false, text) == 0 || encoder.size() > kModuleMatrixStride) return std::nullopt;
  SampledSymbol sampled;
  sampled.version = encoder.version();
  sampled.dimension = encoder.size();
  for (int y = 0; y < encoder.size(); ++y) {
    for (int x = 0; x < encoder.size(); ++x) sampled.at(x, y) = encoder.modules().at(x, y) != 0 ? 1 : 0;
  }
  return sampled;
}

struct DecoderBuffers {
  alignas(8) std::array<std::byte, reader_engine::kQrDecoderBytes> records{};
  std::array<char, reader_engine::kEngineTextSize> text1{};
  std::array<char, reader_engine::kEngineTextSize> text2{};

  reader_engine::EngineText Text1() { return reader_engine::EngineText(text1); }
  reader_engine::EngineText Text2() { return reader_engine::EngineText(text2); }
  // Reads up to the first zero byte; since the arrays start zeroed, an unwritten text reads as
  // empty.
  std::string_view Text1View() const { return std::string_view(text1.data()); }
  std::string_view Text2View() const { return std::string_view(text2.data()); }
};

}  // namespace reader_engine_test
