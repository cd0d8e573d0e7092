// The earlier engine's own rules on small fixtures: raw types, the finder check of the sampled
// matrix, the choice of the corner finder, the dimension snapping and the text capacities.

#include <gtest/gtest.h>

#include <string>

#include "reader_lite/engine/lite_qr_locator.h"
#include "reader_lite/engine/lite_qr_sampler.h"
#include "reader_lite/engine/lite_raw_type.h"

namespace reader_lite {
namespace {

TEST(LiteRawType, ExactCaseSensitivePrefixes) {
  struct Case {
    const char* text;
    std::uint32_t code;
    std::size_t removed;
  };
  // clang-format off
  const Case cases[] = {
      {"TEL:0912345678", 1, 4},  {"tel:0912345678", 16, 0},   {"wtai://wp/mc;0912", 17, 0},
      {"http://x", 2, 0},        {"https://x", 2, 0},         {"httpx", 0, 0},
      {"HTTP://x", 16, 0},       {"SMS:0912:hi", 18, 0},      {"SMTP:a@b", 19, 5},
      {"a@b.tw", 19, 0},         {"@ab", 16, 0},              {"TEL", 16, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const LiteRawType type = ClassifyLiteRawType(c.text);
    EXPECT_EQ(type.code, c.code) << c.text;
    EXPECT_EQ(type.removedBytes, c.removed) << c.text;
  }
}

// A context whose matrix holds three perfect finders of a 21-module symbol.
class FinderCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.PrepareFor(8, 8);
    for (const auto& [row, column] : kFinders) {
      for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
          const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
          const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
          context_.module(row + r, column + c) = (ring || core) ? 1 : 0;
        }
      }
    }
  }
  static constexpr std::pair<int, int> kFinders[3] = {{0, 0}, {0, 14}, {14, 0}};
  LiteEngineContext context_;
};

TEST_F(FinderCheck, OuterRingCornersCountTwice) {
  EXPECT_TRUE(FindersLookRight(context_, 21));
  context_.module(0, 0) = 0;  // one light corner: two errors
  EXPECT_TRUE(FindersLookRight(context_, 21));
  context_.module(0, 6) = 0;  // two light corners: four errors
  EXPECT_FALSE(FindersLookRight(context_, 21));
}

TEST_F(FinderCheck, FourLightSideModulesRejectTheSymbol) {
  for (int c = 1; c <= 3; ++c) context_.module(14, c) = 0;
  EXPECT_TRUE(FindersLookRight(context_, 21));
  context_.module(20, 3) = 0;
  EXPECT_FALSE(FindersLookRight(context_, 21));
}

TEST_F(FinderCheck, RingAndCentreErrorsAddUp) {
  context_.module(0, 15) = 0;                                   // outer ring: 1
  for (int c = 1; c <= 5; ++c) context_.module(1, 14 + c) = 1;  // second ring: 5 (two corners twice -> 7)
  EXPECT_FALSE(FindersLookRight(context_, 21));
  for (int c = 1; c <= 5; ++c) context_.module(1, 14 + c) = 0;
  context_.module(1, 16) = 1;  // 1 + 1
  context_.module(3, 17) = 0;  // centre: 3 in all
  EXPECT_TRUE(FindersLookRight(context_, 21));
}

TEST(LiteCornerFinder, LegsWithinFourPixelsMakeTheMiddlePairTheCorner) {
  LiteEngineContext context;
  context.PrepareFor(8, 8);
  auto place = [&context](int label, int x, int y) {
    context.blob(label).cx = x;
    context.blob(label).cy = y;
  };
  place(1, 10, 10);
  place(2, 10, 50);
  place(3, 53, 50);  // legs 40 and 43
  CornerChoice choice = ChooseCornerFinder(context, {1, 2, 3});
  EXPECT_EQ(choice.a, 2);
  EXPECT_EQ(choice.b, 1);
  EXPECT_EQ(choice.c, 3);
  EXPECT_EQ(choice.leg, 40);
  place(3, 60, 50);  // legs 40 and 50: the shorter leg's first end
  choice = ChooseCornerFinder(context, {1, 2, 3});
  EXPECT_EQ(choice.a, 1);
  EXPECT_EQ(choice.leg, 40);
}

TEST(LiteDimension, SnapsToSymbolSizes) {
  const std::pair<int, int> cases[] = {{17, 0}, {18, 21}, {20, 21}, {22, 21}, {23, 25}, {27, 29}, {66, 65}, {67, 69}};
  for (const auto& [estimate, snapped] : cases) EXPECT_EQ(SnapDimension(estimate), snapped) << estimate;
}

TEST(LiteTexts, OneByteAUnitCutAtTheirCapacity) {
  LiteEngineResult result;
  const std::string longText(2000, 'x');
  StoreBytes(result.text1, longText);
  EXPECT_EQ(std::u16string(result.text1.data()).size(), kLongTextUnits - 1);
  StoreBytes(result.text2, std::string("\xE5\x8F\xB0", 3));
  EXPECT_EQ(result.text2[0], u'\xE5');
  EXPECT_EQ(result.text2[2], u'\xB0');
  EXPECT_EQ(result.text2[3], u'\0');
  StoreBytes(result.text3, longText);
  EXPECT_EQ(std::u16string(result.text3.data()).size(), kShortTextUnits - 1);
}

}  // namespace
}  // namespace reader_lite
