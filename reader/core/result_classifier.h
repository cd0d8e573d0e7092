#pragma once
// Turns the engine's decoded result into the reader's ResultRecord, inside the engine call that
// decoded it. Allocates nothing: prefix tests over byte strings and copies into fixed fields.

#include <cstdint>

#include "reader/core/result_record.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_result.h"
#include "reader_text/text_conversion.h"

namespace reader {

// Clears `record` and fills it by the raw type code of `result` (the same table for QR Code and
// the card code). May rewrite result.text1 and result.text4, which serve as scratch.
void ClassifyResult(std::int32_t symbologyHint, reader_engine::EngineResult& result, ResultRecord& record,
                    const reader_text::TextConversionContext& conversion);

// What the decode thread plugs into the engine: the record to fill and how texts are converted.
struct ResultClassification {
  ResultRecord* record = nullptr;
  reader_text::TextConversionContext conversion;
};

// The engine's classifier seam bound to `target`, which must outlive the engine calls.
reader_engine::ResultClassifier ClassifierFor(ResultClassification& target);

}  // namespace reader
