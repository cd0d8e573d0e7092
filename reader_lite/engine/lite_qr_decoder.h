#pragma once
// The earlier engine's QR Code decoder: locate, cross-check the dimension, sample, check the
// finders, decode; re-sampled with the whole grid shifted by a pixel when an attempt fails.

#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

// Decodes the modules in the context's matrix (dimension up to 65) into the context's decoded
// bytes; false when the format, a block or the data stream cannot be read.
bool DecodeLiteMatrix(LiteEngineContext& context, int dimension);

// True when a symbol was decoded: the result holds its raw type and text1. Clears and sets the
// context's QR-located flag.
bool DecodeLiteQrCode(LiteEngineContext& context);

}  // namespace reader_lite
