#include "reader_engine/local_threshold.h"

#include <algorithm>

namespace reader_engine {
namespace {

constexpr int kTileShift = 3;  // 8 x 8 working pixels: 4 x 4 frame pixels
constexpr int kTile = 1 << kTileShift;
// Below this spread of grey a tile holds no edge worth cutting at its own midpoint.
constexpr int kFlatSpread = 32;

int Tiles(int pixels) { return (pixels + kTile - 1) >> kTileShift; }

// The scratch, in four planes of one byte per tile.
struct TileGrid {
  int columns;
  int rows;
  std::span<std::uint8_t> darkest;  // per tile, as measured
  std::span<std::uint8_t> brightest;
  std::span<std::uint8_t> midpoint;  // per tile: its own cut, or its neighbours' when flat
  std::span<std::uint8_t> cut;       // per tile: the mean over the tiles within reach

  std::size_t At(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
  }
  // Below kFlatSpread of grey between its darkest and brightest pixel.
  bool flat(int column, int row) const { return brightest[At(column, row)] - darkest[At(column, row)] < kFlatSpread; }
};

// The full-width pieces of a tile, with a count the compiler can unroll.
void MinMaxOfTileRow(const std::uint8_t* piece, std::uint8_t& darkest, std::uint8_t& brightest) {
  std::uint8_t low = darkest;
  std::uint8_t high = brightest;
  for (int i = 0; i < kTile; ++i) {
    low = piece[i] < low ? piece[i] : low;
    high = piece[i] > high ? piece[i] : high;
  }
  darkest = low;
  brightest = high;
}

void CutTileRow(const std::uint8_t* piece, std::uint8_t* out, std::uint8_t cut) {
  for (int i = 0; i < kTile; ++i) out[i] = piece[i] < cut ? 0 : 255;
}

TileGrid GridOf(int width, int height, std::span<std::uint8_t> scratch) {
  const std::size_t tiles = static_cast<std::size_t>(Tiles(width)) * static_cast<std::size_t>(Tiles(height));
  return {Tiles(width),
          Tiles(height),
          scratch.first(tiles),
          scratch.subspan(tiles, tiles),
          scratch.subspan(2 * tiles, tiles),
          scratch.subspan(3 * tiles, tiles)};
}

// Darkest and brightest of each tile.
void MeasureTiles(std::span<const std::uint8_t> image, int width, int height, const TileGrid& grid) {
  for (int row = 0; row < grid.rows; ++row) {
    const int y0 = row << kTileShift;
    const int y1 = std::min(height, y0 + kTile);
    for (int column = 0; column < grid.columns; ++column) {
      const int x0 = column << kTileShift;
      const int span = std::min(width - x0, kTile);
      std::uint8_t darkest = 255;
      std::uint8_t brightest = 0;
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* piece = image.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x0;
        if (span == kTile) {
          MinMaxOfTileRow(piece, darkest, brightest);
          continue;
        }
        for (int i = 0; i < span; ++i) {
          darkest = std::min(darkest, piece[i]);
          brightest = std::max(brightest, piece[i]);
        }
      }
      grid.darkest[grid.At(column, row)] = darkest;
      grid.brightest[grid.At(column, row)] = brightest;
    }
  }
}

// Every pixel of one row against the cuts of its tiles, from `line` into `out` (which may be the
// same row).
void CutRow(const std::uint8_t* line, std::uint8_t* out, int width, const std::uint8_t* cuts) {
  for (int x0 = 0; x0 < width; x0 += kTile) {
    const std::uint8_t cut = cuts[x0 >> kTileShift];
    const int span = std::min(width - x0, kTile);
    if (span == kTile) {
      CutTileRow(line + x0, out + x0, cut);
      continue;
    }
    for (int i = 0; i < span; ++i) out[x0 + i] = line[x0 + i] < cut ? 0 : 255;
  }
}

void TakeMidpoints(const TileGrid& grid) {
  for (std::size_t i = 0; i < grid.midpoint.size(); ++i) {
    grid.midpoint[i] = static_cast<std::uint8_t>((grid.darkest[i] + grid.brightest[i] + 1) >> 1);
  }
}

// A flat tile takes the mean midpoint of the edge-holding tiles beside it, scanned in order, so
// that it falls in with the area it belongs to; with none beside it, its darkest grey is its cut
// (the whole tile reads as light).
void FillFlatTiles(const TileGrid& grid) {
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      if (!grid.flat(column, row)) continue;
      int sum = 0;
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int c = column + dx;
          const int r = row + dy;
          if (c < 0 || r < 0 || c >= grid.columns || r >= grid.rows || (dx == 0 && dy == 0)) continue;
          if (grid.flat(c, r)) continue;
          sum += grid.midpoint[grid.At(c, r)];
          ++count;
        }
      }
      grid.midpoint[grid.At(column, row)] =
          static_cast<std::uint8_t>(count > 0 ? sum / count : grid.darkest[grid.At(column, row)]);
    }
  }
}

void AverageAroundTiles(const TileGrid& grid, int reach) {
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      int sum = 0;
      int count = 0;
      for (int r = std::max(0, row - reach); r <= std::min(grid.rows - 1, row + reach); ++r) {
        for (int c = std::max(0, column - reach); c <= std::min(grid.columns - 1, column + reach); ++c) {
          sum += grid.midpoint[grid.At(c, r)];
          ++count;
        }
      }
      grid.cut[grid.At(column, row)] = static_cast<std::uint8_t>(sum / count);
    }
  }
}

}  // namespace

std::size_t LocalThresholdScratchBytes(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return 4 * static_cast<std::size_t>(Tiles(width)) * static_cast<std::size_t>(Tiles(height));
}

void MeasureLocalTiles(std::span<const std::uint8_t> image, int width, int height, std::span<std::uint8_t> scratch) {
  MeasureTiles(image, width, height, GridOf(width, height, scratch));
}

void InvertLocalTiles(int width, int height, std::span<std::uint8_t> scratch) {
  const TileGrid grid = GridOf(width, height, scratch);
  for (std::size_t i = 0; i < grid.darkest.size(); ++i) {
    const std::uint8_t darkest = grid.darkest[i];
    grid.darkest[i] = static_cast<std::uint8_t>(255 - grid.brightest[i]);
    grid.brightest[i] = static_cast<std::uint8_t>(255 - darkest);
  }
}

void CutByLocalThreshold(std::span<const std::uint8_t> image, std::span<std::uint8_t> cut, int width, int height,
                         int reach, std::span<std::uint8_t> scratch) {
  const TileGrid grid = GridOf(width, height, scratch);
  TakeMidpoints(grid);
  FillFlatTiles(grid);
  AverageAroundTiles(grid, reach);
  for (int y = 0; y < height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    CutRow(image.data() + start, cut.data() + start, width, grid.cut.data() + grid.At(0, y >> kTileShift));
  }
}

void BinariseByLocalThreshold(std::span<std::uint8_t> image, int width, int height, int reach,
                              std::span<std::uint8_t> scratch) {
  MeasureLocalTiles(image, width, height, scratch);
  CutByLocalThreshold(image, image, width, height, reach, scratch);
}

}  // namespace reader_engine
