/*
 * Owns the work area and the recorded result for one frame size. The block lives as long as the
 * runner, so the bias, gamma, hint and mean one Decode leaves are what the next starts from; a
 * test that needs a fresh state makes a new runner.
 */
#pragma once
// Running the engine in tests: a work area per frame size and a classifier that keeps what it saw.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"

namespace test_frames {

struct RecordedResult {
  int calls = 0;
  std::int32_t hint = 0;
  std::uint32_t rawType = 0;
  std::string text1;
  std::string text2;
  std::string text3;
  std::string text4;
  std::string text5;
};

class EngineRunner {
 public:
  // The block starts as 0xA5 bytes, not zeros, so the first Decode has to cope with garbage
  // persistent values.
  EngineRunner(int width, int height)
      : width_(width),
        height_(height),
        block_(static_cast<std::size_t>(reader_engine::EngineWorkSize(width, height)), std::uint8_t{0xA5}) {}

  std::int32_t Decode(std::span<const std::uint8_t> frame, int bitsPerPixel = 24) {
    const reader_engine::ResultClassifier classifier{&Record, &recorded_};
    return reader_engine::EngineDecodeFrame(frame, block_, width_, height_, bitsPerPixel, classifier);
  }

  // The layout is rebuilt on each call but points into block_, so header() stays valid after the
  // temporary area is gone, until the block is resized.
  reader_engine::EngineWorkArea area() { return *reader_engine::LayOutWorkArea(block_, width_, height_); }
  reader_engine::EngineHeader& header() { return *area().header; }
  const RecordedResult& recorded() const { return recorded_; }
  std::vector<std::uint8_t>& block() { return block_; }

 private:
  // Runs only when the engine calls the classifier, so after a failed frame the earlier texts
  // remain and only an unchanged call count shows it.
  static void Record(void* record, reader_engine::EngineResult& result, std::int32_t hint) {
    auto& r = *static_cast<RecordedResult*>(record);
    ++r.calls;
    r.hint = hint;
    r.rawType = result.rawType;
    r.text1 = result.text1.data();
    r.text2 = result.text2.data();
    r.text3 = result.text3.data();
    r.text4 = result.text4.data();
    r.text5 = result.text5.data();
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> block_;
  RecordedResult recorded_;
};

}  // namespace test_frames
