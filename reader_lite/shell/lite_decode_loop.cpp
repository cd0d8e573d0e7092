#include "reader_lite/shell/lite_decode_loop.h"

#include <new>
#include <utility>

#include "reader_lite/engine/grey_from_pixels.h"
#include "reader_lite/engine/lite_engine.h"

namespace reader_lite {

constexpr int kPreviewBitsPerPixel = 24;

// The frame and grey buffers of one run of the decode thread, allocated when it starts and
// freed when it ends; the earlier build turns each frame into grey itself.
class LiteDecodeLoop::Decoder final : public reader::FrameDecoder {
 public:
  Decoder(LiteDecodeLoop& loop, int width, int height)
      : loop_(loop),
        width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
        grey_(reader::AllocateDecodeBytes(pixels_)),
        frame_(grey_ != nullptr ? reader::AllocateDecodeBytes(pixels_ * 3) : nullptr) {}

  bool ready() const { return frame_ != nullptr; }
  std::span<std::uint8_t> frame() override { return {frame_.get(), pixels_ * 3}; }

  std::optional<bool> Decode() override {
    const std::span<std::uint8_t> grey(grey_.get(), pixels_);
    if (GreyFromPixels(grey, frame(), width_, height_, kPreviewBitsPerPixel) != 1) return std::nullopt;
    return LiteDecodeFrame(loop_.engine_, grey, width_, height_, kLiteReaderMode) > 0;
  }

  void Dispatch() override { loop_.dispatch_(loop_.engine_.buffers->result); }

 private:
  LiteDecodeLoop& loop_;
  int width_;
  int height_;
  std::size_t pixels_;
  std::unique_ptr<std::uint8_t[]> grey_;
  std::unique_ptr<std::uint8_t[]> frame_;
};

LiteDecodeLoop::LiteDecodeLoop(reader::CameraFrameExchange& frames, Dispatch dispatch, std::function<void()> beep,
                               reader::DecodeTiming timing)
    : FrameDecodeLoop(frames, {reader::OutlivedRunPolicy::kRefuseStartUntilFinished, true, false}, std::move(beep),
                      timing),
      dispatch_(std::move(dispatch)) {}

std::unique_ptr<reader::FrameDecoder> LiteDecodeLoop::MakeDecoder(int width, int height) {
  std::unique_ptr<Decoder> decoder(new (std::nothrow) Decoder(*this, width, height));
  if (decoder == nullptr || !decoder->ready()) return nullptr;
  return decoder;
}

}  // namespace reader_lite
