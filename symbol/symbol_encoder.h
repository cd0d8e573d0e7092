#pragma once
// CSymbolEncoder turns a Shift_JIS content and the editor's three parameters (level, requested
// version, auto extent) into a QR Code Model 2 symbol. One object serves one request; every
// buffer is a fixed array sized for version 40-L, so encoding allocates nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "symbol/data_modes.h"
#include "symbol/module_matrix.h"
#include "symbol/version_table.h"

namespace symbol {

inline constexpr int kDataBitBudget = kMaxDataCodewords * 8;           // 23648
inline constexpr int kBlockWorkAreaSize = kMaxBlockDataCodewords + 1;  // 124: k = 123, E <= 30

// The header that makes a symbol one part of a structured-append series: its 0-based position,
// the position of the last symbol (both 0 to 15) and the parity of the whole message (the XOR of
// all its data bytes).
struct StructuredAppendHeader {
  int position = 0;
  int lastPosition = 0;
  std::uint8_t parity = 0;
};
inline constexpr int kMaxSeriesSymbols = 16;

class CSymbolEncoder {
 public:
  // Encodes `text` (Shift_JIS bytes; it ends at its first NUL) at `level`; requested
  // version 0 chooses the smallest version that holds it. With `autoExtent` a larger version than
  // the requested one is taken when needed. Returns the version used, or 0 when the text does
  // not fit under these parameters or they are out of range; then there is no symbol.
  int Encode(EcLevel level, int requestedVersion, bool autoExtent, std::string_view text);

  // Makes the following Encode calls write `header` ahead of the data segments (none: a plain
  // symbol, the default). Positions outside 0 to 15 make Encode fail.
  void SetStructuredAppend(std::optional<StructuredAppendHeader> header) { structuredAppend_ = header; }

  // Makes the following Encode calls put the whole text in one 8-bit byte segment, NUL bytes
  // included, in place of the mode segmentation: for binary data, which the segmentation would
  // cut into costly short runs. Off by default.
  void SetSingleByteSegment(bool on) { singleByteSegment_ = on; }

  int version() const { return version_; }
  int size() const { return symbolSize_; }
  int mask() const { return mask_; }
  const ModuleMatrix& modules() const { return modules_; }

  // The stages of Encode, open to tests.

  // Smallest version that holds the text, searching the VersionGroups from the requested
  // version's group on; 0 when none does. Leaves the bit stream of the group that fitted.
  int SelectVersion(int requestedVersion, std::string_view text);

  // Writes the bit stream of all segments with the widths and thresholds of `group`, from a
  // zeroed buffer; false when it exceeds the bit budget.
  bool EncodeSegments(std::string_view text, VersionGroup group);

  // Appends the low `width` bits of `value` to the data bit stream at `position`; returns the
  // new position, or -1 once the budget is exceeded (and for every write after that).
  int PutBits(int position, unsigned value, int width);

  // Replaces the first `ecCount` bytes of the block work area with the error-correction
  // codewords of the `dataCount` data codewords it starts with.
  bool ComputeEcBlock(int dataCount, int ecCount);

  // Builds the matrix from the codeword sequence: function patterns, data, mask choice, format
  // information, then 1/0 cells.
  void BuildMatrix();

  // Penalty score of the matrix as it stands.
  int EvaluatePenalty() const;

  int dataBitCount() const { return dataBitCount_; }
  std::span<const std::uint8_t> dataCodewords() const { return dataCodewords_; }
  std::span<const std::uint8_t> codewordSequence() const {
    return std::span<const std::uint8_t>(codewordSequence_).first(static_cast<std::size_t>(totalCodewords_));
  }
  std::span<std::uint8_t> blockWorkArea() { return blockWorkArea_; }

 private:
  int PutSegment(int position, std::string_view segment, DataMode mode, VersionGroup group);
  int PutSegmentData(int position, std::string_view segment, DataMode mode);
  int ChooseVersion(int requestedVersion, bool autoExtent, std::string_view text);
  void CompleteDataCodewords();
  void BuildCodewordSequence();

  EcLevel level_ = kLevelL;
  std::optional<StructuredAppendHeader> structuredAppend_;
  bool singleByteSegment_ = false;
  int version_ = 0;
  int mask_ = 0;
  int dataBitCount_ = 0;
  std::array<std::uint8_t, kMaxDataCodewords> dataCodewords_{};
  int totalCodewords_ = 0;
  std::array<std::uint8_t, kMaxTotalCodewords> codewordSequence_{};
  std::array<std::uint8_t, kBlockWorkAreaSize> blockWorkArea_{};
  int symbolSize_ = 0;
  ModuleMatrix modules_{};
};

}  // namespace symbol
