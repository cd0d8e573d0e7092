/*
 * Shrinks a grey picture to a pixel cap by replacing square blocks with their rounded mean.
 * ReductionFactor picks the block side, ReduceGreyToFit builds the smaller picture and swaps it
 * in, and FinishGreyRead runs this only after a successful decode.
 */
#include "image_files/grey_reduction.h"

#include <algorithm>
#include <vector>

namespace image_files {

int ReductionFactor(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
  // Sides are rounded up, as cut-short blocks count too: 5 x 4 with a cap of 6 gives 20 pixels at
  // factor 1 and 3 x 2 = 6 at factor 2. The cap must be at least 1, since a non-empty picture
  // never falls below one block.
  int factor = 1;
  while (((width + factor - 1) / factor) * ((height + factor - 1) / factor) > maxPixels) ++factor;
  return factor;
}

bool ReduceGreyToFit(GreyImage& grey, std::int64_t maxPixels) {
  const int factor = ReductionFactor(grey.width, grey.height, maxPixels);
  if (factor == 1) return true;
  GreyImage reduced;
  reduced.width = (grey.width + factor - 1) / factor;
  reduced.height = (grey.height + factor - 1) / factor;
  reduced.pixels = AllocateImage(static_cast<std::size_t>(reduced.width) * static_cast<std::size_t>(reduced.height));
  if (!reduced.pixels) return false;
  // One row of block sums at a time, so that the source is read in order.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(reduced.width));
  for (int by = 0; by < reduced.height; ++by) {
    std::fill(sums.begin(), sums.end(), 0U);
    const int top = by * factor;
    // The last blocks may have fewer rows: with height 5 and factor 2, block row 2 starts at 4 and
    // has one.
    const int rows = std::min(factor, grey.height - top);
    for (int y = top; y < top + rows; ++y) {
      const std::uint8_t* row = grey.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(grey.width);
      for (int x = 0; x < grey.width; ++x) sums[static_cast<std::size_t>(x / factor)] += row[x];
    }
    std::uint8_t* out = reduced.pixels.get() + static_cast<std::size_t>(by) * static_cast<std::size_t>(reduced.width);
    for (int bx = 0; bx < reduced.width; ++bx) {
      const int columns = std::min(factor, grey.width - bx * factor);
      const std::uint32_t count = static_cast<std::uint32_t>(rows * columns);
      // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2.
      const auto mean = static_cast<std::uint8_t>((sums[static_cast<std::size_t>(bx)] + count / 2) / count);
      out[bx] = mean;
      reduced.darkest = std::min<int>(reduced.darkest, mean);
      reduced.lightest = std::max<int>(reduced.lightest, mean);
    }
  }
  // Multiplied, so that the value still refers to the file's pixels if `grey` was reduced before.
  reduced.reduction = grey.reduction * factor;
  grey = std::move(reduced);
  return true;
}

ImageRead FinishGreyRead(ReadStatus status, GreyImage& grey, std::int64_t maxPixels) {
  if (status == ReadStatus::kOk && !ReduceGreyToFit(grey, maxPixels)) status = ReadStatus::kNoMemory;
  if (status != ReadStatus::kOk) grey = GreyImage{};
  return ReadOf(status);
}

}  // namespace image_files
