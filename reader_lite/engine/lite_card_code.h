#pragma once
// The earlier engine's card-code decoder: the reader's locator, sampler and decoder, with the
// earlier 6-bit alphabet and without any attempt when fewer than six bars were found.

#include <string_view>

#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

inline constexpr int kMinCardBars = 6;

// The reader's 6-bit alphabet with code 42 the reverse solidus (not the apostrophe) and code 59
// the letter A (not a space).
inline constexpr std::string_view kLiteCardTextAlphabet =
    "0123456789abcdefghijklmnopqrstuvwxyz!\"#$%&\\()*+,-./:;=?@\\_~A";

// True when a card-code symbol was decoded into the result (its raw type the content type).
// Clears the card-located flag and sets it once a symbol has been located and sampled.
bool DecodeLiteCardCode(LiteEngineContext& context);

}  // namespace reader_lite
