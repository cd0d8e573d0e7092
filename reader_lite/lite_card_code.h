#pragma once
// The earlier engine's card-code decoder.

#include "reader_lite/lite_engine_context.h"

namespace reader_lite {

inline constexpr int kMinCardBars = 6;

// True when a card-code symbol was decoded into the result. Clears the card-located flag and
// sets it once a symbol has been located and sampled.
bool DecodeLiteCardCode(LiteEngineContext& context);

}  // namespace reader_lite
