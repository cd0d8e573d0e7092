#pragma once
// The earlier engine's raw types of decoded QR Code text: exact, case-sensitive prefix tests.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader_engine/engine_result.h"

namespace reader_lite {

struct LiteRawType {
  reader_engine::RawType code;
  std::size_t removedBytes;  // taken off the front of the text ("TEL:", "SMTP:")
};

LiteRawType ClassifyLiteRawType(std::string_view text);

}  // namespace reader_lite
