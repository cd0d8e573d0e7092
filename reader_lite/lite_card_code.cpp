#include "reader_lite/lite_card_code.h"

namespace reader_lite {

bool DecodeLiteCardCode(LiteEngineContext& context) {
  context.cardLocated = false;
  if (context.header.barCount < kMinCardBars) return false;
  // The card-code locator and decoder join here once the card symbology is part of the engine;
  // until then a frame of bars holds nothing this engine can read.
  return false;
}

}  // namespace reader_lite
