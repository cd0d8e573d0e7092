#pragma once
// The sampled symbol as the matrix decoder sees it: version and layout derived from the
// dimension alone (the reader reads no version information), and which modules carry data.

#include <array>
#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

inline constexpr int kMaxReaderVersion = 13;     // 69 modules, the largest that fits the 70 x 70 matrix
inline constexpr int kMaxReaderCodewords = 532;  // version 13

struct QrMatrix {
  int version;
  int ecLevel;  // EcLevel code, set by the format reading
  int mask;     // 0-7, set by the format reading
  int totalCodewords;
  int alignmentCount;  // alignment coordinates including 6: 0, 2 or 3
  int width;           // both the dimension
  int height;
  const std::uint8_t* modules;  // row-major, `stride` bytes a row, non-zero = dark
  int stride;
  std::array<int, 3> alignmentCoordinates;

  bool dark(int x, int y) const { return modules[static_cast<std::size_t>(y * stride + x)] != 0; }
};

// Fills everything but the level and the mask for a symbol of `dimension` modules a side.
// False when the dimension is not 21, 25, ... 69.
bool SetUpQrMatrix(QrMatrix& matrix, std::span<const std::uint8_t, kModuleMatrixBytes> modules, int dimension);

// The same over a matrix of `stride` columns a row (at least `dimension` rows of it).
bool SetUpQrMatrix(QrMatrix& matrix, std::span<const std::uint8_t> modules, int stride, int dimension);

// True for the modules of finders, separators, format and version information, timing lines and
// alignment patterns: those the codeword reading passes over. x is the column, y the row.
bool IsFunctionModule(const QrMatrix& matrix, int x, int y);

}  // namespace reader_engine
