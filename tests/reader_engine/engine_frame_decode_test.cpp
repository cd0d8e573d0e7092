// Our own symbols rendered as camera frames and read back through the whole engine.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine_test_support.h"
#include "frame_generator.h"

namespace test_frames {
namespace {

std::string ContentFor(int version) { return "GLYPH V" + std::to_string(version) + " 0123456789"; }

TEST(EngineFrameDecode, DecodeRatePerVersion) {
  const double angles[] = {0, 90, 180, 270, 45, 135, 17, 333, 200};
  for (int version = 1; version <= 13; ++version) {
    const auto symbol = EncodeSymbol(ContentFor(version), version, symbol::kLevelM);
    ASSERT_TRUE(symbol);
    int decoded = 0;
    std::string failures;
    for (double angle : angles) {
      FrameParams params;
      params.rotationDegrees = angle;
      params.modulePixels = FittingModulePixels(symbol->size, angle);
      EngineRunner runner(kFrameWidth, kFrameHeight);
      const auto frame = RenderFrame(*symbol, params);
      if (runner.Decode(frame) == 1 && runner.recorded().text1 == ContentFor(version)) {
        ++decoded;
      } else {
        failures += " " + std::to_string(static_cast<int>(angle));
      }
    }
    std::printf("version %2d: %d/%zu%s\n", version, decoded, std::size(angles), failures.c_str());
  }
}

}  // namespace
}  // namespace test_frames
