/*
 * Keeps the engine's raw result as bytes in the decode thread's record and prints it on dispatch.
 * Classify builds a RawRecord and copies it in; Dispatch copies it out again and skips empty
 * texts. Both do nothing when the record is too small.
 */
#include "reader/decode_loop_raw_results.h"

#include <cstring>

namespace reader {
namespace {

struct RawRecord {
  std::uint32_t rawType;
  std::int32_t symbologyHint;
  char texts[reader_engine::kEngineTextCount][reader_engine::kEngineTextSize];
};

void CopyText(char (&to)[reader_engine::kEngineTextSize], const reader_engine::EngineText& from) {
  // The search stops one short of the source's size, so a text without a terminator loses its last
  // character to the one added below.
  const std::size_t length = ::strnlen(from.data(), from.size() - 1);
  std::memcpy(to, from.data(), length);
  to[length] = '\0';
}

}  // namespace

std::size_t RawResultPrinter::RecordSize() const { return sizeof(RawRecord); }

void RawResultPrinter::Classify(std::span<std::uint8_t> record, reader_engine::EngineResult& result,
                                std::int32_t symbologyHint) {
  if (record.size() < sizeof(RawRecord)) return;
  RawRecord raw{};
  raw.rawType = result.rawType;
  raw.symbologyHint = symbologyHint;
  const reader_engine::EngineText* texts[] = {&result.text1, &result.text2, &result.text3, &result.text4,
                                              &result.text5};
  for (int i = 0; i < reader_engine::kEngineTextCount; ++i) CopyText(raw.texts[i], *texts[i]);
  // Copying bytes avoids treating the raw storage as a RawRecord object, and works because the
  // struct is trivially copyable.
  std::memcpy(record.data(), &raw, sizeof raw);
}

void RawResultPrinter::Dispatch(std::span<std::uint8_t> record) {
  if (record.size() < sizeof(RawRecord)) return;
  RawRecord raw;
  std::memcpy(&raw, record.data(), sizeof raw);
  std::fprintf(out_, "symbol type=%u hint=%d\n", raw.rawType, raw.symbologyHint);
  for (int i = 0; i < reader_engine::kEngineTextCount; ++i) {
    if (raw.texts[i][0] != '\0') std::fprintf(out_, "text%d=%s\n", i + 1, raw.texts[i]);
  }
  std::fflush(out_);
}

}  // namespace reader
