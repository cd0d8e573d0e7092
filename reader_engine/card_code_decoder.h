#pragma once
// Checking and reading a sampled card code: its edge patterns, its content type, its checksum and
// its payload, into the EngineResult's texts.

#include <cstdint>
#include <span>
#include <string_view>

#include "card_code/card_code_table.h"

#include "reader_engine/engine_result.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// The n x n card code in `moduleMatrix` (stride 70, 1 = dark). True when every check passes.
// The five texts are cleared first; `contentType` is set as soon as it is read, also when a later
// check fails. The raw type is left to the caller.
bool DecodeCardCode(int n, std::uint32_t& contentType, std::span<const std::uint8_t, kModuleMatrixBytes> moduleMatrix,
                    EngineResult& result, std::string_view textAlphabet = card_code::kCardTextAlphabet);

}  // namespace reader_engine
