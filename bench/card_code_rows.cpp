/*
 * Times the reader engine on rendered card codes and on scenes without a symbol, and prints the
 * results as a table. For each card size, SizeFrames renders frames along with the texts they
 * should give, and Measure runs them once per hint, each time through a fresh HintedEngine whose
 * callback keeps the result for comparison. The scenes without a symbol then pass through the same
 * Measure under two hints, and the frame-by-frame differences give the cost of the card path.
 * Rendering and checking stay outside the stretch that is timed and counted for allocations.
 */
#include "card_code_rows.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "percentile.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "tests/reader_engine/card_frames.h"

namespace bench_cards {
namespace {

constexpr int kWidth = test_frames::kFrameWidth;
constexpr int kHeight = test_frames::kFrameHeight;
constexpr int kRepetitions = 5;

// The expected texts are derived from the drawn matrix, not from an engine result; modulePixels
// only feeds the px/module column.
struct CardFrame {
  std::vector<std::uint8_t> bgr;
  std::uint32_t type;
  test_frames::CardTexts expected;
  double modulePixels;
};

struct Texts {
  std::uint32_t rawType = 0;
  std::array<std::array<char, reader_engine::kEngineTextSize>, 5> texts{};
};

// The engine on one work area whose hint is set before every frame, as a camera loop that has
// just seen this symbology (hint 2) or none (hint 0) would leave it.
class HintedEngine {
 public:
  // The block is sized once for kWidth x kHeight and reused, so every frame given to Decode must
  // have those dimensions.
  HintedEngine() : block_(static_cast<std::size_t>(reader_engine::EngineWorkSize(kWidth, kHeight))) {}

  // Laying out the block and storing the hint fall inside the time Measure takes. Any return value
  // other than 1 counts as not decoded.
  bool Decode(const std::vector<std::uint8_t>& bgr, std::int32_t hint) {
    reader_engine::LayOutWorkArea(block_, kWidth, kHeight)->header->symbologyHint = hint;
    const reader_engine::ResultClassifier classifier{&Keep, &kept_};
    return reader_engine::EngineDecodeFrame(bgr, block_, kWidth, kHeight, 24, classifier) == 1;
  }
  // Use only after a Decode that returned true: nothing clears kept_, so after a failure it can
  // still hold an earlier frame's texts.
  bool Matches(const CardFrame& frame) const {
    if (kept_.rawType != frame.type) return false;
    for (std::size_t i = 0; i < kept_.texts.size(); ++i) {
      if (frame.expected.texts[i] != kept_.texts[i].data()) return false;
    }
    return true;
  }

 private:
  // The record pointer is untyped, so the cast here must name the same type whose address Decode
  // passes. The texts are copied so that Matches can read them after EngineDecodeFrame has
  // returned.
  static void Keep(void* record, reader_engine::EngineResult& result, std::int32_t) {
    auto& kept = *static_cast<Texts*>(record);
    kept.rawType = result.rawType;
    const reader_engine::EngineText texts[] = {result.text1, result.text2, result.text3, result.text4, result.text5};
    for (std::size_t i = 0; i < kept.texts.size(); ++i)
      std::copy(texts[i].begin(), texts[i].end(), kept.texts[i].begin());
  }

  std::vector<std::uint8_t> block_;
  Texts kept_;
};

// Angles 0 to 345 in steps of 15, at two scales each, give 48 frames. The index rotates through
// the payload kinds and must advance only after the kind is picked; with three kinds, index 4
// takes kinds[1].
std::vector<CardFrame> SizeFrames(int size) {
  std::vector<CardFrame> frames;
  const std::vector<test_frames::CardPayloadKind> kinds = test_frames::CardPayloadKinds(size);
  int index = 0;
  for (int angle = 0; angle < 360; angle += 15) {
    for (double scaleShare : {1.0, 0.85}) {
      const auto kind = kinds[static_cast<std::size_t>(index) % kinds.size()];
      const card_code::CardCodeContent content =
          test_frames::FullCardContent(size, kind, static_cast<unsigned>(index++));
      const card_code::CardDrawing drawing = test_frames::DrawCardCode(content);
      const test_frames::FrameParams params = test_frames::FittedCardParams(size, angle, scaleShare, 0.5, 3.0);
      frames.push_back({test_frames::RenderCardFrame(drawing, params), content.type,
                        test_frames::CardMatrixTexts(drawing.code()), params.modulePixels});
    }
  }
  return frames;
}

// microseconds holds one median per frame, in frame order, while allocations sums over all
// repetitions of all frames.
struct Run {
  int decoded = 0;
  std::vector<double> microseconds;
  std::size_t allocations = 0;
};

template <typename Frames, typename Check>
Run Measure(const Frames& frames, std::int32_t hint, Check&& check) {
  HintedEngine engine;
  Run run;
  for (const auto& frame : frames) {
    std::vector<double> times;
    // Reserving up front keeps the push_back below from allocating between the two counter
    // readings, which would be charged to the engine.
    times.reserve(kRepetitions);
    bool correct = false;
    for (int r = 0; r < kRepetitions; ++r) {
      const std::size_t before = HeapAllocationCount();
      const auto start = std::chrono::steady_clock::now();
      const bool decoded = engine.Decode(frame.bgr, hint);
      times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      run.allocations += HeapAllocationCount() - before;
      // Only the first repetition decides correctness, and the check runs after the counter is
      // read. Frames that fail are still timed and stay in the percentiles.
      if (r == 0) correct = decoded && check(engine, frame);
    }
    run.decoded += correct ? 1 : 0;
    // With five timings the rank is 0.5 * 4 + 0.5 = 2.5, cut to 2: the third fastest, so one slow
    // outlier does not shift it.
    run.microseconds.push_back(Percentile(times, 0.5));
  }
  return run;
}

struct PlainFrame {
  std::vector<std::uint8_t> bgr;
};

// Scenes without a symbol: scattered dark bars and blotches, as text, edges and clutter give them.
std::vector<PlainFrame> FramesWithoutSymbol() {
  std::vector<PlainFrame> frames;
  // The seed drives boxes, angle and noise alike, so both hint runs and later runs of the same
  // build see the same scenes.
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> position(0, 40);
    std::uniform_real_distribution<double> extent(0.5, 4);
    std::vector<std::array<double, 4>> boxes;
    for (int i = 0; i < 40; ++i) {
      const double x = position(random);
      const double y = position(random) * 0.75;
      // Braced initialisers are evaluated left to right, which fixes the order of the random
      // draws. Every third box may be up to 12 units high instead of 4.
      boxes.push_back({x, y, x + extent(random), y + extent(random) * (i % 3 == 0 ? 3 : 1)});
    }
    test_frames::SymbolDrawing scene{[boxes](double u, double v) {
                                       return std::ranges::any_of(boxes, [u, v](const auto& b) {
                                         return u >= b[0] && u < b[2] && v >= b[1] && v < b[3];
                                       });
                                     },
                                     20, 15};
    test_frames::FrameParams params;
    // Box origins spread over 40 x 30 units, which at 4 pixels per unit covers 160 x 120.
    params.modulePixels = 4;
    params.rotationDegrees = seed * 7.0;
    params.noise = 3;
    params.blurSigma = 0.5;
    params.seed = seed;
    frames.push_back({test_frames::RenderFrame(scene, params)});
  }
  return frames;
}

}  // namespace

void PrintCardCodeTable() {
  std::printf(
      "card codes of our writer at 160 x 120, 48 frames per size (24 angles x 2 scales of the\n"
      "largest fit, blur 0.5, noise 3; payload kinds in turn); no peer reads this symbology\n");
  std::printf(
      "  size  px/module  hint 0: decoded  median us  p99 us   hint 2: decoded  median us  p99 us  allocations\n");
  const auto check = [](const HintedEngine& engine, const CardFrame& frame) { return engine.Matches(frame); };
  for (const card_code::CardCodeSize& size : card_code::kCardCodeSizes) {
    const std::vector<CardFrame> frames = SizeFrames(size.n);
    double lowest = frames.front().modulePixels;
    double highest = lowest;
    for (const CardFrame& f : frames) {
      lowest = std::min(lowest, f.modulePixels);
      highest = std::max(highest, f.modulePixels);
    }
    const Run none = Measure(frames, reader_engine::kHintNone, check);
    const Run card = Measure(frames, reader_engine::kHintCardCode, check);
    // The 99th percentile of 48 frames is the slowest one: 0.99 * 47 + 0.5 = 47.03, cut to index
    // 47. The allocation column adds up both hint runs.
    std::printf("  %4d  %4.2f-%4.2f  %15d  %9.1f  %6.1f  %15d  %9.1f  %6.1f  %11zu\n", size.n, lowest, highest,
                none.decoded, Percentile(none.microseconds, 0.5), Percentile(none.microseconds, 0.99), card.decoded,
                Percentile(card.microseconds, 0.5), Percentile(card.microseconds, 0.99),
                none.allocations + card.allocations);
  }
  const std::vector<PlainFrame> plain = FramesWithoutSymbol();
  // There is nothing to match here, so decoded stays 0 and only times and allocations are used.
  const auto never = [](const HintedEngine&, const PlainFrame&) { return false; };
  const Run qrOnly = Measure(plain, reader_engine::kHintQrCode, never);
  const Run both = Measure(plain, reader_engine::kHintNone, never);
  std::vector<double> added;
  // Both runs keep frame order, so index i is the same scene in each. Percentiles are taken over
  // these paired differences, not as a difference of two medians, and timing jitter can make
  // single values negative.
  for (std::size_t i = 0; i < plain.size(); ++i) added.push_back(both.microseconds[i] - qrOnly.microseconds[i]);
  std::printf(
      "  frames without a symbol (%zu): QR only median %.1f us, QR then card median %.1f us; the card path\n"
      "  adds median %.1f us, p99 %.1f us per frame; allocations %zu\n",
      plain.size(), Percentile(qrOnly.microseconds, 0.5), Percentile(both.microseconds, 0.5), Percentile(added, 0.5),
      Percentile(added, 0.99), qrOnly.allocations + both.allocations);
  std::fflush(stdout);
}

}  // namespace bench_cards
