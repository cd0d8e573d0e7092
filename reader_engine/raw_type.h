#pragma once
// The raw type code of decoded QR Code content: what text1 and text2 look like (telephone number,
// web address, name card, ...), read by the result classifier.

#include <cstdint>
#include <span>

#include "reader_engine/engine_result.h"

namespace reader_engine {

// Raw type of text1 / text2 (NUL-terminated). For the telephone and SMTP prefixes, removes the
// prefix from text1 as the classifier expects the bare number or address.
RawType ClassifyRawType(EngineText text1, std::span<const char, kEngineTextSize> text2);

}  // namespace reader_engine
