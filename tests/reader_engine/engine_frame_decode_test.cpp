// Our own symbols rendered as camera frames and read back through the whole engine: frames that
// must decode, the orientation of the sampled matrix, and the decode rate per version.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine_test_support.h"
#include "frame_generator.h"

namespace test_frames {
namespace {

std::string ContentFor(int version) { return VersionFrameText(version); }

struct FrameCase {
  int version;
  double angle;
  double blur = 0.0;
  double noise = 0.0;
  double perspective = 0.0;
  double lightFalloff = 0.0;
  double scaleShare = 1.0;   // of the largest module size that fits
  bool lightOnDark = false;  // a negative symbol, as a screen or a dark label shows it
};

FrameParams ParamsFor(const EncodedSymbol& symbol, const FrameCase& c) {
  FrameParams params = FittedFrameParams(symbol, c.angle, c.scaleShare, c.blur, c.noise);
  params.perspectiveX = c.perspective;
  params.perspectiveY = c.perspective / 2;
  params.lightFalloff = c.lightFalloff;
  if (c.lightOnDark) std::swap(params.dark, params.light);
  return params;
}

bool Decodes(const FrameCase& c, EngineRunner& runner, EncodedSymbol* rendered = nullptr) {
  const auto symbol = EncodeSymbol(ContentFor(c.version), c.version, symbol::kLevelM);
  if (!symbol) return false;
  if (rendered != nullptr) *rendered = *symbol;
  return runner.Decode(RenderFrame(*symbol, ParamsFor(*symbol, c))) == 1 &&
         runner.recorded().text1 == ContentFor(c.version);
}

std::string Describe(const FrameCase& c) {
  char text[160];
  std::snprintf(text, sizeof text, "version %d at %.0f degrees, blur %.1f, noise %.0f, perspective %.4f, falloff %.2f",
                c.version, c.angle, c.blur, c.noise, c.perspective, c.lightFalloff);
  return text;
}

// Frames of one work area, as a camera held on the symbol delivers them, until the engine reads
// the symbol: 1 when the first frame decodes, 0 when none of `limit` frames does.
int FramesUntilDecoded(const FrameCase& c, int limit) {
  const auto symbol = EncodeSymbol(ContentFor(c.version), c.version, symbol::kLevelM);
  if (!symbol) return 0;
  const auto frame = RenderFrame(*symbol, ParamsFor(*symbol, c));
  EngineRunner runner(kFrameWidth, kFrameHeight);
  for (int frames = 1; frames <= limit; ++frames) {
    if (runner.Decode(frame) == 1) return runner.recorded().text1 == ContentFor(c.version) ? frames : 0;
  }
  return 0;
}

TEST(EngineFrameDecode, RightAnglesOfVersionsOneToThirteen) {
  // Includes the frames whose fourth corner needed the rounded step vector (version 7 at 90,
  // 180 and 270 degrees among them) and those of versions 12 and 13, whose timing walks come out
  // short and whose size comes from their version information. Version 13 at 90 degrees needs
  // the threshold the adaptation reaches a few frames on.
  for (int version = 1; version <= 13; ++version) {
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
      const int limit = version == 13 ? 8 : 1;
      const int frames = FramesUntilDecoded({version, angle}, limit);
      EXPECT_TRUE(frames >= 1 && frames <= limit) << Describe({version, angle}) << ": " << frames;
    }
  }
}

TEST(EngineFrameDecode, OddAnglesAndDamage) {
  // clang-format off
  const FrameCase cases[] = {
      {1, 45},   {3, 45},   {4, 45},   {5, 45},   {6, 45},   {1, 17},   {3, 17},   {5, 17},
      {7, 17},   {1, 333},  {4, 333},  {6, 333},  {3, 135},  {5, 200},  {7, 200},  {2, 200},
      {3, 0, 0.7},         {4, 30, 0.6},          {4, 30, 0.0, 8.0},     {5, 60, 0.0, 6.0},
      {3, 0, 0.0, 0.0, 0.002},                    {5, 90, 0.0, 0.0, -0.002},
      {2, 10, 0.0, 0.0, 0.0, 0.3},                {4, 250, 0.5, 4.0, 0.0, 0.25},
      {3, 0, 0.0, 0.0, 0.0, 0.0, 0.6},            {1, 30, 0.0, 0.0, 0.0, 0.0, 0.6},
  };
  // clang-format on
  for (const FrameCase& c : cases) {
    EngineRunner runner(kFrameWidth, kFrameHeight);
    EXPECT_TRUE(Decodes(c, runner)) << Describe(c);
  }
}

TEST(EngineFrameDecode, LightOnDarkSymbolsAreRead) {
  // clang-format off
  const FrameCase cases[] = {
      {.version = 1, .angle = 0,  .lightOnDark = true},  {.version = 3, .angle = 30, .lightOnDark = true},
      {.version = 5, .angle = 90, .lightOnDark = true},  {.version = 7, .angle = 10, .blur = 0.5, .noise = 3,
                                                          .lightOnDark = true},
  };
  // clang-format on
  for (const FrameCase& c : cases) {
    EngineRunner runner(kFrameWidth, kFrameHeight);
    EXPECT_TRUE(Decodes(c, runner)) << Describe(c) << ", light on dark";
  }
}

TEST(EngineFrameDecode, AlignmentDotOfTheRoundCompactClassIsAccepted) {
  // Frames in which the alignment pattern's centre dot comes out as class 200.
  int seen = 0;
  for (double angle : {105.0, 195.0, 255.0, 345.0}) {
    EngineRunner runner(kFrameWidth, kFrameHeight);
    ASSERT_TRUE(Decodes({3, angle}, runner)) << angle;
    const auto area = runner.area();
    seen += area.blobTable[static_cast<std::size_t>(area.qrGeometry->alignmentLabel)].shapeClass == 200 ? 1 : 0;
  }
  EXPECT_GT(seen, 0);
}

// Mismatches of the sampled matrix against the symbol, read straight and mirrored.
struct MatrixComparison {
  int straight = 0;
  int mirrored = 0;
};

MatrixComparison CompareSampled(EngineRunner& runner, const EncodedSymbol& symbol) {
  const auto area = runner.area();
  MatrixComparison result;
  for (int row = 0; row < symbol.size; ++row) {
    for (int column = 0; column < symbol.size; ++column) {
      const int sampled = area.module(row, column);
      result.straight += sampled != symbol.modules.at(column, row) ? 1 : 0;
      result.mirrored += sampled != symbol.modules.at(row, column) ? 1 : 0;
    }
  }
  return result;
}

TEST(EngineFrameDecode, SampledMatrixHasAAtTheOriginAndBAlongRowZero) {
  for (int version : {1, 3}) {
    for (double angle : {0.0, 90.0, 180.0, 270.0, 45.0}) {
      EngineRunner runner(kFrameWidth, kFrameHeight);
      EncodedSymbol symbol;
      ASSERT_TRUE(Decodes({version, angle}, runner, &symbol)) << version << " " << angle;
      const MatrixComparison comparison = CompareSampled(runner, symbol);
      const int modules = symbol.size * symbol.size;
      EXPECT_LT(comparison.straight, modules / 30) << version << " " << angle;
      EXPECT_GT(comparison.mirrored, modules / 5) << version << " " << angle;
      // Finder B's top row runs along matrix row 0 at the far end.
      const auto area = runner.area();
      for (int column = symbol.size - 7; column < symbol.size; ++column) EXPECT_EQ(area.module(0, column), 1);
    }
  }
}

TEST(EngineFrameDecode, TwoSymbolsInViewAreNotDecoded) {
  const auto symbol = EncodeSymbol(ContentFor(1), 1, symbol::kLevelM);
  ASSERT_TRUE(symbol);
  FrameParams left;
  left.modulePixels = 2.5;
  left.centreX = 40;
  FrameParams right = left;
  right.centreX = 120;
  auto frame = RenderFrame(*symbol, left);
  const auto other = RenderFrame(*symbol, right);
  std::transform(frame.begin(), frame.end(), other.begin(), frame.begin(),
                 [](auto a, auto b) { return std::min(a, b); });
  EngineRunner runner(kFrameWidth, kFrameHeight);
  EXPECT_LT(runner.Decode(frame), 1);
  EXPECT_EQ(runner.recorded().calls, 0);
  // Either symbol alone decodes.
  EngineRunner single(kFrameWidth, kFrameHeight);
  EXPECT_EQ(single.Decode(RenderFrame(*symbol, left)), 1);
}

TEST(EngineFrameDecode, SymbolsCutByTheFrameEdgeAreReadSafely) {
  // The corner search and the ring refinement reach past the image here; what lies outside
  // counts as light. Run under the sanitizers, this test guards the reads.
  const auto symbol = EncodeSymbol(ContentFor(1), 1, symbol::kLevelM);
  const auto larger = EncodeSymbol(ContentFor(4), 4, symbol::kLevelM);
  ASSERT_TRUE(symbol && larger);
  int decoded = 0;
  for (const EncodedSymbol* s : {&*symbol, &*larger}) {
    for (double cx : {8.0, 30.0, 80.0, 130.0, 152.0}) {
      for (double cy : {6.0, 25.0, 60.0, 95.0, 114.0}) {
        for (double angle : {0.0, 30.0, 200.0}) {
          FrameParams params;
          params.modulePixels = 3.0;
          params.centreX = cx;
          params.centreY = cy;
          params.rotationDegrees = angle;
          EngineRunner runner(kFrameWidth, kFrameHeight);
          const std::int32_t value = runner.Decode(RenderFrame(*s, params));
          EXPECT_LE(value, 1);
          decoded += value == 1 ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(decoded, 0);
}

TEST(EngineFrameDecode, DecodeRatePerVersion) {
  // Frames of 48 decoded per version on a fresh work area, as the engine reaches them today with
  // its further attempts (zxing-cpp reads 47 48 48 46 46 42 23 27 30 16 13 5 4 of the same frames).
  const int floor[14] = {0, 48, 48, 48, 48, 48, 48, 39, 36, 33, 16, 16, 8, 4};
  for (int version = 1; version <= 13; ++version) {
    int decoded = 0;
    int total = 0;
    for (int angle = 0; angle < 360; angle += 15) {
      for (double scaleShare : {1.0, 0.85}) {
        EngineRunner runner(kFrameWidth, kFrameHeight);
        decoded += Decodes({version, double(angle), 0.5, 3.0, 0.0, 0.0, scaleShare}, runner) ? 1 : 0;
        ++total;
      }
    }
    std::printf("version %2d: %2d of %d frames decoded\n", version, decoded, total);
    EXPECT_GE(decoded, floor[version]) << version << " of " << total;
  }
}

}  // namespace
}  // namespace test_frames
