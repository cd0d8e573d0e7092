// A coloured camera frame converted to preview pixels, byte for byte: each coefficient of the
// conversion shows in a channel that does not clamp, and each pair keeps its own chroma.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "camera/host/camera_frame_conversion.h"

namespace reader {
namespace {

TEST(ConvertFrame, ColouredPairsGiveTheirExactBlueGreenRed) {
  // Two rows of one pair each, as V, Y2, U, Y1.
  const std::array<std::uint8_t, 8> frame{150, 120, 100, 110,  //
                                          90,  140, 170, 130};
  std::vector<std::uint8_t> buffer(12, 0xEE);
  ASSERT_EQ(ConvertFrame(frame.data(), frame.size(), 2, 2, buffer.data(), buffer.size()), 1);
  // Blue Y + (U - 128) 1732/1000, green Y + (128 - V) 698/1000 + (128 - U) 336/1000, red
  // Y + (V - 128) 1371/1000, each product truncated: -48, -15 + 9, +30 in the first row,
  // +72, +26 - 14, -52 in the second.
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{62, 104, 140, 72, 114, 150,  //
                                               202, 142, 78, 212, 152, 88}));
}

}  // namespace
}  // namespace reader
