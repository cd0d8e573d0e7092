/*
 * Runs the reader's card-code decoder on a frame that the earlier engine has already labelled. The
 * labelled image, blob records and counts are copied into a separate work area, the decoder works
 * there, and the texts it finds are widened into the context's result. The labelling must
 * therefore have run first.
 */
#include "reader_lite/engine/lite_card_code.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "card_code/card_code_table.h"
#include "reader_engine/card_locator.h"
#include "reader_engine/engine_work_area.h"

namespace reader_lite {
namespace {

// The escapes in the literal make its positions hard to count by eye, so the length and the two
// differing codes are checked at compile time.
static_assert(kLiteCardTextAlphabet.size() == card_code::kCardTextAlphabet.size() + 1);
static_assert(kLiteCardTextAlphabet[42] == '\\' && kLiteCardTextAlphabet[59] == 'A');

// Bounded by the field's size, so a text without a terminating 0 is read no further than its end.
std::string_view BytesOf(std::span<const char> text) {
  return std::string_view(text.data(), ::strnlen(text.data(), text.size()));
}

// The labelled image, the blob records and the counts the card stages read.
bool CopyLabelling(const LiteEngineContext& context, const reader_engine::EngineWorkArea& area) {
  const std::size_t pixels =
      static_cast<std::size_t>(context.workingWidth) * static_cast<std::size_t>(context.workingHeight);
  if (pixels > area.imagePlane.size()) return false;
  std::copy_n(context.buffers->imagePlane.begin(), pixels, area.imagePlane.begin());
  // The whole table is cleared first, so that no record beyond the copied ones keeps values of an
  // earlier frame.
  std::fill(area.blobTable.begin(), area.blobTable.end(), reader_engine::BlobRecord{});
  std::copy(context.buffers->blobs.begin(), context.buffers->blobs.end(), area.blobTable.begin());
  reader_engine::EngineHeader& header = *area.header;
  header.workingWidth = context.workingWidth;
  header.workingHeight = context.workingHeight;
  header.blobCount = std::min(context.header.blobCount, kLiteBlobRecords);
  header.barCount = context.header.barCount;
  header.threshold = context.header.threshold;
  // Reset here because DecodeLiteCardCode reads the hint after the decoding to learn whether a
  // symbol was located.
  header.symbologyHint = reader_engine::kHintNone;
  return true;
}

void StoreCardResult(const reader_engine::EngineResult& found, LiteEngineResult& result) {
  ClearLiteResult(result);
  result.rawType = found.rawType;
  StoreBytes(result.text1, BytesOf(found.text1));
  StoreBytes(result.text2, BytesOf(found.text2));
  StoreBytes(result.text3, BytesOf(found.text3));
  StoreBytes(result.text4, BytesOf(found.text4));
  StoreBytes(result.text5, BytesOf(found.text5));
}

}  // namespace

bool DecodeLiteCardCode(LiteEngineContext& context) {
  context.cardLocated = false;
  if (context.header.barCount < kMinCardBars) return false;
  const std::optional<reader_engine::EngineWorkArea> area =
      reader_engine::LayOutWorkArea(context.buffers->cardWorkArea, context.frameWidth, context.frameHeight);
  if (!area || !CopyLabelling(context, *area)) return false;
  reader_engine::ClearEngineResult(*area);
  const bool decoded = reader_engine::DecodeCardCodeFrame(*area, kLiteCardTextAlphabet);
  // Taken whether or not the decoding succeeded: a located but unread symbol still makes the card
  // code go first in the next frame.
  context.cardLocated = area->header->symbologyHint == reader_engine::kHintCardCode;
  // On failure the context's result stays untouched.
  if (decoded) StoreCardResult(*area->result, context.buffers->result);
  return decoded;
}

}  // namespace reader_lite
