/*
 * Runs a camera through its library and turns each delivered frame into a preview bitmap for the
 * decoder and the window. The order is OpenCamera, BeginCapture, EndCapture, CloseCamera: opening
 * allocates the conversion buffer, beginning allocates the preview, and frames need both. Frames
 * come in through a static callback, which finds its object in a shared atomic pointer.
 */
#include "camera/host/camera_capture.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "camera/host/camera_frame_conversion.h"

namespace reader {
namespace {

constexpr int kMinFrameWidth = 160;
constexpr int kMinFrameHeight = 120;
constexpr int kMaxFrameWidth = 640;
constexpr int kMaxFrameHeight = 480;

// The library calls back through a plain function; the capture that began last receives it.
std::atomic<CameraCapture*> activeCapture{nullptr};

std::unique_ptr<std::uint8_t[]> AllocateBytes(std::size_t size) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]);
}

}  // namespace

std::optional<FrameSize> ParseFrameSize(const std::string& text) {
  int width = 0;
  int height = 0;
  char end = 0;
  // The trailing %c catches leftovers: "320x240" fills two fields and passes, "320x240p" fills
  // three and is refused.
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &end) == 2 && width >= kMinFrameWidth &&
      height >= kMinFrameHeight && width <= kMaxFrameWidth && height <= kMaxFrameHeight && width % 2 == 0) {
    return FrameSize{width, height};
  }
  return std::nullopt;
}

CameraCapture::CameraCapture(const CameraLibrary& library, CaptureHost& host, CameraFrameExchange& frames,
                             FrameSize size)
    : library_(library), host_(host), frames_(frames), size_(size) {}

CameraCapture::~CameraCapture() {
  // The exchange clears the pointer only if it still names this object, so a capture begun later
  // keeps its frames. It needs a variable because a failed exchange overwrites it.
  CameraCapture* self = this;
  activeCapture.compare_exchange_strong(self, nullptr);
}

std::int32_t CameraCapture::OpenCamera() {
  if (cameraInitialised_) return 0;
  if (!library_.bound()) return 1;
  const CameraFunctions& camera = library_.functions();
  std::uint32_t status = 0;
  // A zero return from init means failure and becomes 1, whatever the status; otherwise the status
  // itself decides, with 0 for success.
  const std::int32_t result = camera.init(&status) == 0 ? 1 : static_cast<std::int32_t>(status);
  if (result != 0) return result;
  cameraInitialised_ = true;
  camera.setProperty(10, 1);
  camera.setProperty(2, 1);
  camera.setProperty(1, 4);
  // Three bytes per pixel: 320 x 240 takes 230400 bytes.
  const std::size_t size = static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height) * 3;
  conversionBuffer_ = AllocateBytes(size);
  if (conversionBuffer_ == nullptr) return kOutOfMemory;
  conversionSize_ = size;
  return 0;
}

CaptureBlock CameraCapture::MakeCaptureBlock() const {
  CaptureBlock block{};
  block.mode = 2;
  block.frameWidth = size_.width;
  block.frameHeight = size_.height;
  block.left = 0;
  block.top = 0;
  // The edges are inclusive, so a width of 160 ends at column 159.
  block.right = size_.width - 1;
  block.bottom = size_.height - 1;
  block.secondMode = 2;
  block.callback = &CameraCapture::FrameCallback;
  return block;
}

int CameraCapture::BeginCapture() {
  // A second activation while capturing must not pull the preview from under the callback.
  if (!library_.bound() || preview_ != nullptr) return 0;
  previewSize_ = static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height) * 3;
  preview_ = AllocateBytes(previewSize_);
  if (preview_ == nullptr) return 0;
  // Frames may arrive as soon as Camera_Begin runs.
  activeCapture = this;
  const CaptureBlock block = MakeCaptureBlock();
  if (library_.functions().begin(&block) == 0) return 0;
  if (!host_.StartDecodeThread(size_.width, size_.height)) {
    host_.ReportDecodeThreadRefused();
    return 0;
  }
  host_.InvalidateWindow();
  return 1;
}

std::int32_t CameraCapture::FrameCallback(const std::uint8_t* frame, std::uint32_t length, std::uint32_t* word) {
  CameraCapture* capture = activeCapture.load();
  if (capture == nullptr) return 0;
  return capture->ShowFrame(frame, length, word);
}

// Runs on the library's thread. Conversion goes to a separate buffer first, so a frame that cannot
// be converted leaves the preview as it was. The frame is published for decoding before the shell
// draws it.
std::int32_t CameraCapture::ShowFrame(const std::uint8_t* frame, std::uint32_t length, std::uint32_t* word) {
  if (word != nullptr) *word = 1;
  if (ConvertFrame(frame, length, size_.width, size_.height, conversionBuffer_.get(), conversionSize_) == 0) return 0;
  if (CopyScaled(conversionBuffer_.get(), size_.width, size_.height, preview_.get(), size_.width, size_.height) == 0) {
    return 0;
  }
  const std::span<const std::uint8_t> preview(preview_.get(), previewSize_);
  frames_.Publish(preview);
  host_.ShowPreview(preview, size_.width, size_.height);
  return 1;
}

std::int32_t CameraCapture::EndCapture() {
  if (!library_.bound()) return 0;
  // The decode thread stops first, then the camera; only then are the callback pointer and the
  // preview it writes to taken away.
  host_.StopDecodeThread();
  const std::int32_t result = library_.functions().end();
  // No frame arrives after Camera_End has returned, so the preview can go.
  CameraCapture* self = this;
  activeCapture.compare_exchange_strong(self, nullptr);
  preview_.reset();
  previewSize_ = 0;
  return result;
}

void CameraCapture::CloseCamera() {
  if (!library_.bound()) return;
  if (library_.functions().deinit() != 0) cameraInitialised_ = false;
  conversionBuffer_.reset();
  conversionSize_ = 0;
}

}  // namespace reader
