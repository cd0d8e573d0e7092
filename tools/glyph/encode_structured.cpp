/*
 * Splits one content over several linked symbols and writes one file for each.
 * WriteStructuredSeries gets the part ends from SplitByCapacity for an automatic series or from
 * SplitEvenly for a given count, both cutting only where CharacterBoundaries allows. The parts are
 * encoded with the same parity and last position, and writing starts only after every encode has
 * succeeded, so a capacity error leaves no partial series. The request must already hold
 * structuredSymbols and outputPath, which are used unchecked.
 */
#include "tools/glyph/encode_structured.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "editor/replace_file.h"
#include "symbol/symbol_encoder.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/encode_image_outputs.h"
#include "tools/glyph/encode_output_kinds.h"

namespace glyph_cli {
namespace {

constexpr int kFewestSymbols = 2;

// The bytes 0xA1 to 0xDF between the two ranges are single-byte half-width katakana in Shift_JIS.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Positions at which a character starts, and the content's end: a cut at one of them never
// separates the two bytes of a Shift_JIS character.
std::vector<std::size_t> CharacterBoundaries(std::string_view content) {
  std::vector<std::size_t> boundaries;
  for (std::size_t i = 0; i < content.size();) {
    boundaries.push_back(i);
    // A lead byte at the very end has no partner and counts as one byte. For the bytes 41 82 A0
    // the boundaries are 0, 1 and 3.
    i += IsLeadByte(static_cast<unsigned char>(content[i])) && i + 1 < content.size() ? 2 : 1;
  }
  boundaries.push_back(content.size());
  return boundaries;
}

std::uint8_t SeriesParity(std::string_view content) {
  std::uint8_t parity = 0;
  for (const char byte : content) parity ^= static_cast<std::uint8_t>(byte);
  return parity;
}

bool Fits(symbol::CSymbolEncoder& encoder, const EncodeRequest& request, std::string_view piece) {
  // The header's fields have fixed widths, so these trial values take the same room as the real
  // ones.
  encoder.SetStructuredAppend(symbol::StructuredAppendHeader{0, symbol::kMaxSeriesSymbols - 1, 0});
  encoder.SetSingleByteSegment(request.singleByteSegment);
  // Passing false here matches the final encode of an automatic series, so a piece measured by
  // this trial is encoded under the same setting.
  return encoder.Encode(request.level, request.version, false, piece) != 0;
}

// The fewest parts at the request's version: each takes the longest run of characters that still
// fits one symbol. Nothing when a single character does not fit or more than 16 symbols are needed.
std::optional<std::vector<std::size_t>> SplitByCapacity(std::string_view content, const EncodeRequest& request) {
  const std::vector<std::size_t> boundaries = CharacterBoundaries(content);
  auto encoder = std::make_unique<symbol::CSymbolEncoder>();
  std::vector<std::size_t> ends;
  std::size_t startIndex = 0;  // index into boundaries
  // Empty content does not enter the loop and gives an empty list.
  while (boundaries[startIndex] < content.size()) {
    if (static_cast<int>(ends.size()) == symbol::kMaxSeriesSymbols) return std::nullopt;
    const std::size_t start = boundaries[startIndex];
    std::size_t fitting = startIndex;  // the furthest boundary known to fit
    std::size_t high = boundaries.size() - 1;
    // Binary search between the furthest end known to fit and the last one not ruled out; it
    // relies on a shorter run fitting whenever a longer one does.
    while (fitting < high) {
      // Rounding up guarantees progress when two candidates remain: with fitting 3 and high 4 the
      // middle is 4, while rounding down would test 3 for ever.
      const std::size_t middle = fitting + (high - fitting + 1) / 2;
      if (Fits(*encoder, request, content.substr(start, boundaries[middle] - start))) {
        fitting = middle;
      } else {
        high = middle - 1;
      }
    }
    if (fitting == startIndex) return std::nullopt;
    ends.push_back(boundaries[fitting]);
    startIndex = fitting;
  }
  return ends;
}

std::string SymbolCount(int count) { return std::to_string(count) + (count == 1 ? " symbol" : " symbols"); }

bool WriteSymbol(const symbol::CSymbolEncoder& encoder, const EncodeRequest& request, const std::string& path) {
  // The request's outputKind must already be known to name a listed kind, as the pointer is used
  // directly.
  const EncodeOutputKind* kind = FindEncodeOutputKind(request.outputKind);
  if (kind->writeFile != nullptr) return kind->writeFile(encoder, request, path);
  errno = 0;
  return ReportWrite(editor::WriteWholeFile(path, kind->render(encoder, request)), path);
}

}  // namespace

std::optional<int> ParseStructuredCount(std::string_view value) {
  if (value == "auto") return kStructuredAuto;
  int count = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  // A literal "0" is refused here, so the value 0 comes only from "auto".
  if (count < kFewestSymbols || count > symbol::kMaxSeriesSymbols) return std::nullopt;
  return count;
}

std::optional<std::vector<std::size_t>> SplitEvenly(std::string_view content, int count) {
  const std::vector<std::size_t> boundaries = CharacterBoundaries(content);
  if (boundaries.size() - 1 < static_cast<std::size_t>(count)) return std::nullopt;
  std::vector<std::size_t> ends;
  std::size_t previous = 0;
  for (int k = 1; k <= count; ++k) {
    // Multiplying before dividing makes the last target the full size: 10 single-byte characters
    // in 3 parts give the targets 3, 6 and 10.
    const std::size_t target = content.size() * static_cast<std::size_t>(k) / static_cast<std::size_t>(count);
    // The first boundary at or after the target, and always past the previous cut.
    std::size_t index = previous + 1;
    while (boundaries[index] < target && index + 1 < boundaries.size()) ++index;
    const std::size_t left = boundaries.size() - 1 - index;  // characters still to share
    // Each later part needs at least one character. With characters of 1, 1, 2 and 2 bytes in 4
    // parts, part 2 aims at byte 3 and lands on 4, leaving one character for two parts, so its cut
    // moves back to 2.
    if (left < static_cast<std::size_t>(count - k)) index = boundaries.size() - 1 - static_cast<std::size_t>(count - k);
    ends.push_back(boundaries[index]);
    previous = index;
  }
  return ends;
}

std::string SeriesFileName(const std::string& path, int number) {
  const std::filesystem::path file(path);
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, "-%02d", number);
  // Only the last extension is set apart: "a.b.png" with number 7 becomes "a.b-07.png".
  std::filesystem::path named = file.parent_path() / (file.stem().string() + suffix + file.extension().string());
  return named.string();
}

int WriteStructuredSeries(const EncodeRequest& request, std::string_view content) {
  const bool automatic = *request.structuredSymbols == kStructuredAuto;
  const std::optional<std::vector<std::size_t>> ends =
      automatic ? SplitByCapacity(content, request) : SplitEvenly(content, *request.structuredSymbols);
  if (!ends) {
    std::fprintf(stderr,
                 automatic ? "glyph encode: capacity exceeded: the content needs more than %s at this version\n"
                           : "glyph encode: the content is too short for %s\n",
                 SymbolCount(automatic ? symbol::kMaxSeriesSymbols : *request.structuredSymbols).c_str());
    return kExitFailure;
  }
  const int last = static_cast<int>(ends->size()) - 1;
  const std::uint8_t parity = SeriesParity(content);
  std::vector<std::unique_ptr<symbol::CSymbolEncoder>> symbols;
  std::size_t start = 0;
  for (int position = 0; position <= last; ++position) {
    const std::size_t end = (*ends)[static_cast<std::size_t>(position)];
    auto encoder = std::make_unique<symbol::CSymbolEncoder>();
    encoder->SetStructuredAppend(symbol::StructuredAppendHeader{position, last, parity});
    encoder->SetSingleByteSegment(request.singleByteSegment);
    if (encoder->Encode(request.level, request.version, request.autoExtent && !automatic,
                        content.substr(start, end - start)) == 0) {
      std::fprintf(stderr, "glyph encode: capacity exceeded (symbol %d of %d)\n", position + 1, last + 1);
      return kExitFailure;
    }
    symbols.push_back(std::move(encoder));
    start = end;
  }
  // A failed write stops the series, and the files written before it stay in place.
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (!WriteSymbol(*symbols[i], request, SeriesFileName(*request.outputPath, static_cast<int>(i) + 1))) {
      return kExitFailure;
    }
  }
  return kExitOk;
}

}  // namespace glyph_cli
