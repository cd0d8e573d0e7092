#include "image_files/grey_reduction.h"

#include <gtest/gtest.h>

#include <vector>

namespace image_files {
namespace {

TEST(ReductionFactor, TheSmallestWholeFactorThatFits) {
  const struct {
    std::int64_t width, height, maxPixels;
    int factor;
  } cases[] = {
      {6000, 6000, 36'000'000, 1},    // fits as it is
      {6000, 6000, 35'999'999, 2},    // one pixel too many halves each side
      {8000, 6000, 33'554'432, 2},    // 48 megapixels
      {16330, 12247, 33'554'432, 3},  // 200 megapixels
      {7, 5, 6, 3},                   // partial blocks count whole: 4 x 3 at 2, 3 x 2 at 3
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReductionFactor(c.width, c.height, c.maxPixels), c.factor) << c.width << " x " << c.height;
  }
}

TEST(ReduceGreyToFit, BlocksBecomeTheirMeansWithTheRangeOfTheResult) {
  // 5 x 3, reduced by 2 into 3 x 2 blocks; the last column and row are cut short.
  const std::vector<std::uint8_t> pixels{
      0,   10,  100, 200, 50,  //
      20,  30,  100, 200, 50,  //
      255, 255, 0,   1,   7,   //
  };
  GreyImage grey;
  grey.width = 5;
  grey.height = 3;
  grey.pixels = AllocateImage(pixels.size());
  std::copy(pixels.begin(), pixels.end(), grey.pixels.get());
  ASSERT_TRUE(ReduceGreyToFit(grey, 6));
  ASSERT_EQ(grey.width, 3);
  ASSERT_EQ(grey.height, 2);
  const std::vector<std::uint8_t> means(grey.pixels.get(), grey.pixels.get() + 6);
  EXPECT_EQ(means, (std::vector<std::uint8_t>{15, 150, 50, 255, 1, 7}));  // 0.5 rounds up
  EXPECT_EQ(grey.darkest, 1);
  EXPECT_EQ(grey.lightest, 255);
  EXPECT_EQ(grey.reduction, 2.0);
}

TEST(ReduceGreyToFit, APictureThatFitsIsLeftAlone) {
  GreyImage grey;
  grey.width = 4;
  grey.height = 4;
  grey.pixels = AllocateImage(16);
  const std::uint8_t* before = grey.pixels.get();
  ASSERT_TRUE(ReduceGreyToFit(grey, 16));
  EXPECT_EQ(grey.pixels.get(), before);
  EXPECT_EQ(grey.width, 4);
  EXPECT_EQ(grey.reduction, 1.0);
}

}  // namespace
}  // namespace image_files
