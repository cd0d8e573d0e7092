#pragma once
// The card code's payload fields: bytes, 4-bit digits, 6-bit text and the business card, read
// from the data area's bits into the EngineResult's texts.

#include <cstdint>
#include <span>
#include <string_view>

#include "card_code/card_code_table.h"
#include "reader_engine/engine_result.h"

namespace reader_engine {

// The payload bits, one byte per data-area module in reading order (1 = dark).
using CardPayload = std::span<const std::uint8_t>;

// Fills the texts that `type` carries at `size` from the payload; 6-bit text is read through
// `textAlphabet`.
void ReadCardPayload(const card_code::CardCodeSize& size, std::uint32_t type, CardPayload payload, EngineResult& result,
                     std::string_view textAlphabet = card_code::kCardTextAlphabet);

}  // namespace reader_engine
