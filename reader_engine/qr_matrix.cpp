/*
 * Derives a symbol's layout from its dimension and tells function modules from data modules.
 * SetUpQrMatrix must succeed before IsFunctionModule is asked, since the latter relies on the
 * width, version and alignment coordinates stored there. The matrix only points at the caller's
 * modules, so that buffer must outlive it.
 */
#include "reader_engine/qr_matrix.h"

#include <cstdlib>

#include "symbol/format_version_info.h"
#include "symbol/function_patterns.h"
#include "symbol/version_table.h"

namespace reader_engine {
namespace {

constexpr int kFinderZone = 8;         // finder, separator and format strip
constexpr int kVersionInfoDepth = 11;  // the version blocks end 11 modules from the far edge
constexpr int kVersionInfoWidth = 5;   // and span rows (or columns) 0 to 5

// Index of the alignment coordinate within two modules of `position`, or -1.
int NearAlignmentCoordinate(const QrMatrix& m, int position) {
  for (int i = 0; i < m.alignmentCount; ++i) {
    // The patterns are 5 modules wide, so a distance of up to 2 from the centre line belongs to
    // them.
    if (std::abs(position - m.alignmentCoordinates[static_cast<std::size_t>(i)]) < 3) return i;
  }
  return -1;
}

// Patterns sit at every pair of coordinates but the three grid corners the finders occupy.
bool InAlignmentPattern(const QrMatrix& m, int x, int y) {
  const int column = NearAlignmentCoordinate(m, x);
  if (column < 0) return false;
  const int row = NearAlignmentCoordinate(m, y);
  if (row < 0) return false;
  const int last = m.alignmentCount - 1;
  // With coordinates 6, 22 and 38, the pairs (6,6), (38,6) and (6,38) are finder corners, while
  // (38,38) holds a pattern. Without any coordinates the function has returned before this.
  const bool finderCorner = (row == 0 && column == 0) || (row == 0 && column == last) || (row == last && column == 0);
  return !finderCorner;
}

}  // namespace

bool SetUpQrMatrix(QrMatrix& matrix, std::span<const std::uint8_t, kModuleMatrixBytes> modules, int dimension) {
  return SetUpQrMatrix(matrix, modules, kModuleMatrixStride, dimension);
}

bool SetUpQrMatrix(QrMatrix& matrix, std::span<const std::uint8_t> modules, int stride, int dimension) {
  // All checks come before the first write, so a refused dimension leaves `matrix` as it was.
  if (dimension < symbol::SymbolSize(1) || dimension > symbol::SymbolSize(kMaxReaderVersion) ||
      (dimension - symbol::SymbolSize(1)) % 4 != 0 || dimension > stride ||
      modules.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(dimension)) {
    return false;
  }
  matrix.stride = stride;
  // Dimension 25 gives (25 - 17) / 4 = 2, and 69 gives 13.
  matrix.version = (dimension - 17) / 4;
  matrix.ecLevel = 0;
  matrix.mask = 0;
  matrix.totalCodewords = symbol::TotalCodewords(matrix.version);
  matrix.width = dimension;
  matrix.height = dimension;
  matrix.modules = modules.data();
  const symbol::AlignmentAxis axis = symbol::AlignmentAxisOf(matrix.version);
  matrix.alignmentCount = axis.count;
  matrix.alignmentCoordinates = {};
  for (int i = 0; i < axis.count && i < static_cast<int>(matrix.alignmentCoordinates.size()); ++i) {
    matrix.alignmentCoordinates[static_cast<std::size_t>(i)] = axis.coordinates[static_cast<std::size_t>(i)];
  }
  return true;
}

bool IsFunctionModule(const QrMatrix& m, int x, int y) {
  const int n = m.width;
  // The low side covers 0 to 8, nine modules, but the high side only eight: at n = 21 columns 13
  // to 20.
  if (y <= kFinderZone && (x <= kFinderZone || x >= n - kFinderZone)) return true;
  if (x <= kFinderZone && y >= n - kFinderZone) return true;
  if (m.version >= symbol::kFirstVersionWithVersionInfo) {
    // At n = 45 this starts at column 34; columns 34 to 36 are the version block and the rest is
    // finder zone.
    if (x >= n - kVersionInfoDepth && y <= kVersionInfoWidth) return true;
    if (x <= kVersionInfoWidth && y >= n - kVersionInfoDepth) return true;
  }
  if (x == symbol::kTimingLine || y == symbol::kTimingLine) return true;
  return InAlignmentPattern(m, x, y);
}

}  // namespace reader_engine
