/*
 * Turns a text into a finished QR Code module matrix and returns the version used, or 0 on
 * failure. Encode first picks the version, which already writes the segment bits into
 * dataCodewords_, then pads them, interleaves them with their error correction into
 * codewordSequence_, and draws and masks modules_. The steps pass their results through member
 * fields, so each depends on the one before it. A bit position is threaded through the writing
 * functions, with kBitStreamOverflow marking data that did not fit.
 */
#include "symbol/symbol_encoder.h"

#include <algorithm>

#include "symbol/alphanumeric.h"
#include "symbol/bit_stream.h"
#include "symbol/function_patterns.h"
#include "symbol/interleaving.h"
#include "symbol/kanji_values.h"
#include "symbol/mask_penalty.h"
#include "symbol/matrix_builder.h"
#include "symbol/reed_solomon.h"
#include "symbol/segmentation.h"

namespace symbol {
namespace {

constexpr int kTerminatorBits = 4;
constexpr unsigned kStructuredAppendIndicator = 0b0011;
constexpr int kSeriesPositionBits = 4;
constexpr int kSeriesParityBits = 8;
constexpr std::array<std::uint8_t, 2> kPadCodewords{0xEC, 0x11};

// Goes through unsigned char so that bytes from 0x80 up, as in Shift_JIS pairs, do not turn
// negative where char is signed.
unsigned char ByteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

unsigned DigitValue(std::string_view digits, std::size_t i) { return ByteAt(digits, i) - unsigned{'0'}; }

// Positions count from 0: position 0 with lastPosition 2 is the first of three symbols.
bool IsValidSeriesHeader(const StructuredAppendHeader& header) {
  return header.position >= 0 && header.position <= header.lastPosition && header.lastPosition < kMaxSeriesSymbols;
}

// Request 0, meaning automatic, is raised to 1 and so starts the search at the lowest group.
int GroupStartOf(int requestedVersion) { return VersionGroupOf(std::max(requestedVersion, 1)); }

}  // namespace

// The three results are cleared first, so a rejected call leaves them at 0. level_ must be set
// before ChooseVersion, which measures capacity with it.
int CSymbolEncoder::Encode(EcLevel level, int requestedVersion, bool autoExtent, std::string_view text) {
  version_ = 0;
  symbolSize_ = 0;
  totalCodewords_ = 0;
  if (!IsValidLevel(level) || requestedVersion < 0 || requestedVersion > kMaxVersion) return 0;
  if (structuredAppend_ && !IsValidSeriesHeader(*structuredAppend_)) return 0;
  level_ = level;
  // Text ends at its first NUL unless it is written as a single byte segment, which keeps NUL
  // bytes as data.
  if (!singleByteSegment_) text = text.substr(0, std::min(text.find('\0'), text.size()));
  const int version = ChooseVersion(requestedVersion, autoExtent, text);
  if (version == 0) return 0;
  version_ = version;
  CompleteDataCodewords();
  BuildCodewordSequence();
  BuildMatrix();
  symbolSize_ = SymbolSize(version_);
  return version_;
}

// The search starts at the first version of the requested group, so it can find less than was
// asked for. With 12 requested and 10 found, 12 is used; the bits stay valid because both share
// one group's count widths. A larger find is accepted only with autoExtent.
int CSymbolEncoder::ChooseVersion(int requestedVersion, bool autoExtent, std::string_view text) {
  const int found = SelectVersion(requestedVersion, text);
  if (found == 0 || requestedVersion == 0) return found;
  if (found <= requestedVersion) return requestedVersion;
  return autoExtent ? found : 0;
}

// Count-indicator widths and mode thresholds depend on the group, so the text is encoded afresh
// for each one. On success dataCodewords_ and dataBitCount_ hold the encoding for the returned
// version's group.
int CSymbolEncoder::SelectVersion(int requestedVersion, std::string_view text) {
  for (int g = GroupStartOf(requestedVersion); g < kVersionGroupCount; ++g) {
    const auto group = static_cast<VersionGroup>(g);
    if (!EncodeSegments(text, group)) continue;
    // Rounded up to whole codewords: 41 bits need 6.
    const int needed = (dataBitCount_ + 7) / 8;
    for (int v = FirstVersionOf(group); v <= LastVersionOf(group); ++v) {
      if (DataCodewords(v, level_) >= needed) return v;
    }
  }
  return 0;
}

// Clearing the buffer matters beyond dropping an earlier group's attempt: the bits after the
// terminator, up to the next byte boundary, are never written and must read 0. Empty text succeeds
// with no segment at all.
bool CSymbolEncoder::EncodeSegments(std::string_view text, VersionGroup group) {
  dataCodewords_.fill(0);
  int position = 0;
  if (structuredAppend_) {
    position = PutBits(position, kStructuredAppendIndicator, kModeIndicatorBits);
    position = PutBits(position, static_cast<unsigned>(structuredAppend_->position), kSeriesPositionBits);
    position = PutBits(position, static_cast<unsigned>(structuredAppend_->lastPosition), kSeriesPositionBits);
    position = PutBits(position, structuredAppend_->parity, kSeriesParityBits);
  }
  if (singleByteSegment_ && !text.empty()) {
    position = PutSegment(position, text, kModeByte, group);
    dataBitCount_ = position;
    return position != kBitStreamOverflow;
  }
  std::size_t start = 0;
  while (start < text.size() && position != kBitStreamOverflow) {
    const std::string_view rest = text.substr(start);
    const DataMode mode = ChooseMode(rest, group);
    const auto length = static_cast<std::size_t>(SegmentLength(rest, mode, group));
    position = PutSegment(position, rest.substr(0, length), mode, group);
    start += length;
  }
  dataBitCount_ = position;
  return position != kBitStreamOverflow;
}

int CSymbolEncoder::PutSegment(int position, std::string_view segment, DataMode mode, VersionGroup group) {
  // Kanji are counted in characters of two bytes, the other modes in bytes.
  const auto characters = static_cast<unsigned>(mode == kModeKanji ? segment.size() / 2 : segment.size());
  position = PutBits(position, ModeIndicator(mode), kModeIndicatorBits);
  position = PutBits(position, characters, CountIndicatorWidth(mode, group));
  return PutSegmentData(position, segment, mode);
}

int CSymbolEncoder::PutSegmentData(int position, std::string_view segment, DataMode mode) {
  const std::size_t n = segment.size();
  std::size_t i = 0;
  switch (mode) {
    case kModeNumeric:
      // Three digits take 10 bits (at most 999), a remaining pair 7 and a single digit 4.
      for (; i + 3 <= n; i += 3) {
        position = PutBits(
            position, DigitValue(segment, i) * 100 + DigitValue(segment, i + 1) * 10 + DigitValue(segment, i + 2), 10);
      }
      if (n - i == 2) position = PutBits(position, DigitValue(segment, i) * 10 + DigitValue(segment, i + 1), 7);
      if (n - i == 1) position = PutBits(position, DigitValue(segment, i), 4);
      break;
    case kModeAlphanumeric:
      // A pair is packed in base kAlphanumericCount into 11 bits; a last odd character takes 6.
      for (; i + 2 <= n; i += 2) {
        const auto first = static_cast<unsigned>(AlphanumericValue(ByteAt(segment, i)));
        const auto second = static_cast<unsigned>(AlphanumericValue(ByteAt(segment, i + 1)));
        position = PutBits(position, first * kAlphanumericCount + second, 11);
      }
      if (i < n) position = PutBits(position, static_cast<unsigned>(AlphanumericValue(ByteAt(segment, i))), 6);
      break;
    case kModeByte:
      for (; i < n; ++i) position = PutBits(position, ByteAt(segment, i), 8);
      break;
    case kModeKanji:
      // For example, 0x935F less 0x8140 is 0x121F, giving 0x12 * 0xC0 + 0x1F = 3487.
      for (; i + 2 <= n; i += 2)
        position = PutBits(position, KanjiValue(ByteAt(segment, i) * 0x100u + ByteAt(segment, i + 1)), 13);
      break;
  }
  return position;
}

int CSymbolEncoder::PutBits(int position, unsigned value, int width) {
  return symbol::PutBits(dataCodewords_, position, static_cast<std::uint16_t>(value), width);
}

// Terminator (up to 4 zero bits, as many as fit) and the alternating pad codewords.
void CSymbolEncoder::CompleteDataCodewords() {
  const int dataCount = DataCodewords(version_, level_);
  // Not negative, since SelectVersion accepted only versions that hold the data.
  const int freeBits = 8 * dataCount - dataBitCount_;
  dataBitCount_ = PutBits(dataBitCount_, 0, std::min(freeBits, kTerminatorBits));
  // With 41 data bits and room to spare, the terminator ends at bit 45 and padding starts at
  // codeword 6.
  for (int i = (dataBitCount_ + 7) / 8, k = 0; i < dataCount; ++i, ++k) {
    dataCodewords_[static_cast<std::size_t>(i)] = kPadCodewords[static_cast<std::size_t>(k % 2)];
  }
}

void CSymbolEncoder::BuildCodewordSequence() {
  const CodewordLayout layout = CodewordLayoutOf(version_, level_);
  totalCodewords_ = layout.totalCodewords;
  std::fill_n(codewordSequence_.begin(), totalCodewords_, std::uint8_t{0});
  for (int b = 0; b < layout.blockCount; ++b) {
    const int k = BlockDataCount(layout, b);
    const int offset = BlockDataOffset(layout, b);
    // ComputeEcBlock needs zeros after the data, and the previous block left its bytes here.
    blockWorkArea_.fill(0);
    for (int i = 0; i < k; ++i) {
      const std::uint8_t codeword = dataCodewords_[static_cast<std::size_t>(offset + i)];
      // With four blocks, two of 15 and two of 16 codewords, codeword 1 of block 0 lands at 4, and
      // codeword 15 of block 2 at 60.
      codewordSequence_[static_cast<std::size_t>(DataCodewordPosition(layout, b, i))] = codeword;
      blockWorkArea_[static_cast<std::size_t>(i)] = codeword;
    }
    // Overwrites the work area's data from the start, so the data codewords must already be in the
    // sequence.
    ComputeEcBlock(k, layout.ecPerBlock);
    for (int i = 0; i < layout.ecPerBlock; ++i) {
      codewordSequence_[static_cast<std::size_t>(EcCodewordPosition(layout, b, i))] =
          blockWorkArea_[static_cast<std::size_t>(i)];
    }
  }
}

bool CSymbolEncoder::ComputeEcBlock(int dataCount, int ecCount) {
  return symbol::ComputeEcBlock(blockWorkArea_, dataCount, ecCount);
}

// Function patterns come first because placement skips their cells. ChooseMask leaves the matrix
// unmasked, hence the separate ApplyMask, and the format word needs the chosen mask. FinishModules
// goes last, as it erases the flags the other steps read.
void CSymbolEncoder::BuildMatrix() {
  const int size = SymbolSize(version_);
  LayFunctionPatterns(modules_, version_);
  PlaceCodewords(modules_, size, codewordSequence());
  mask_ = ChooseMask(modules_, size);
  ApplyMask(modules_, size, mask_);
  WriteFormatInformation(modules_, size, level_, mask_);
  FinishModules(modules_, size);
}

// Works on the finished matrix too, because its dark value 1 equals kCellMaskedDark.
int CSymbolEncoder::EvaluatePenalty() const { return symbol::EvaluatePenalty(modules_, SymbolSize(version_)); }

}  // namespace symbol
