/*
 * Builds the JSON record of one decoded symbol, handing the text, the QR facts and the optional
 * parts to the shared Add helpers in turn.
 */
#include "tools/glyph/decode_json_record.h"

#include "platform/text_codec.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/json_output.h"

namespace glyph_cli {

nlohmann::ordered_json DecodeRecord(std::string_view file, const DecodedSymbol& symbol) {
  nlohmann::ordered_json record{{"file", file}, {"symbology", "QR Code"}};
  // The display rule of `glyph decode`: UTF-8 as it stands, anything else as Shift_JIS.
  if (platform::IsValidUtf8(symbol.text)) {
    // The decoded bytes go along unchanged beside the display text, which differs from them in the
    // Shift_JIS case.
    AddText(record, symbol.text, symbol.text, "UTF-8");
  } else {
    AddText(record, ShiftJisToUtf8ForDisplay(symbol.text), symbol.text, "Shift_JIS");
  }
  const editor_decoder::SymbolFacts& facts = symbol.facts;
  AddQrFacts(record, facts.version, facts.level, facts.mask, facts.correctedCodewords);
  // A symbol outside a structured append series adds nothing here.
  if (facts.structuredAppend) {
    AddStructuredAppend(record, facts.structuredAppend->index, facts.structuredAppend->total,
                        facts.structuredAppend->parity);
  }
  if (facts.outline) {
    CornerPoints corners{};
    // Corners keep the outline's order and are not scaled here, since PlaceInFile has already
    // multiplied them by the reduction: 100 in a picture reduced by 2 arrives as 200.
    for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = {(*facts.outline)[i].x, (*facts.outline)[i].y};
    AddCorners(record, corners);
  }
  return record;
}

}  // namespace glyph_cli
