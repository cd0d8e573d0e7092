#pragma once
// The engine's entry: one camera frame in, a decoded symbol or "no symbol" out. All state lives
// in the caller's work area (EngineWorkSize bytes, reused frame after frame).

#include <cstdint>
#include <span>

#include "reader_engine/engine_result.h"

namespace reader_engine {

// Turns a decoded EngineResult into the caller's result record. The engine knows neither the
// record nor the classification; the reader plugs its classifier in here. The classifier may
// write into the result's text buffers (it builds texts there).
struct ResultClassifier {
  void (*classify)(void* resultRecord, EngineResult& result, std::int32_t symbologyHint) = nullptr;
  void* resultRecord = nullptr;
};

// Decodes one frame of width x height pixels (rows top down, no padding) at 8, 16, 24 or 32 bits
// per pixel. Returns 1 when a symbol was decoded (the classifier has filled the record), 0 for
// invalid arguments, a pixel format not listed or a frame or work area smaller than its size, and
// otherwise a value <= 0: no symbol, the negated mean brightness of the thresholded image.
std::int32_t EngineDecodeFrame(std::span<const std::uint8_t> pixels, std::span<std::uint8_t> workArea, int width,
                               int height, int bitsPerPixel, const ResultClassifier& classifier);

}  // namespace reader_engine
