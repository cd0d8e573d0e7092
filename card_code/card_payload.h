#pragma once
// The payload bits of a card code's data area, field by field, as the decoder reads them back.

#include <cstdint>
#include <string>
#include <vector>

#include "card_code/card_code_writer.h"

namespace card_code {

struct PayloadResult {
  std::vector<std::uint8_t> bits;  // one entry per data-area module, 1 = dark; empty on error
  std::string error;
};

// The data area's bits with the content type in its last six; the sizes and types that cannot
// carry the content are refused with a message.
PayloadResult BuildPayload(const CardCodeContent& content);

}  // namespace card_code
