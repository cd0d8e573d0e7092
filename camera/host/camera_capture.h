#pragma once
// Driving the camera library: opening the camera, starting the capture with its parameter block,
// turning every delivered frame into the 24-bit preview bitmap, and stopping it all again. The
// shell calls the operations on its main thread; FrameCallback runs on the library's thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "camera/camera_abi.h"
#include "camera/host/camera_frame_exchange.h"
#include "camera/host/camera_library.h"

namespace reader {

inline constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000E);

struct FrameSize {
  int width = 160;
  int height = 120;
};

// A frame size setting ("320x240"): an even width, from the design's 160 x 120, under which the
// aiming marks would frame more than the preview, up to 640 x 480. Nothing for any other text.
std::optional<FrameSize> ParseFrameSize(const std::string& text);

// What the capture needs from the shell around it.
class CaptureHost {
 public:
  virtual ~CaptureHost() = default;
  virtual bool StartDecodeThread(int width, int height) = 0;
  virtual void StopDecodeThread() = 0;
  // On the library's thread, with the new preview (width x height, blue, green, red, rows top
  // down): the shell draws it with the aiming marks.
  virtual void ShowPreview(std::span<const std::uint8_t> preview, int width, int height) = 0;
  // The decode thread was refused: "Could not open camera", caption "Init error", then quit.
  virtual void ReportDecodeThreadRefused() = 0;
  // The whole client area is to be drawn again (the logo).
  virtual void InvalidateWindow() = 0;
};

class CameraCapture {
 public:
  CameraCapture(const CameraLibrary& library, CaptureHost& host, CameraFrameExchange& frames, FrameSize size = {});
  CameraCapture(const CameraCapture&) = delete;
  CameraCapture& operator=(const CameraCapture&) = delete;
  ~CameraCapture();

  // 0 = ready (or already initialised); else the Camera_Init status, 1, or kOutOfMemory.
  std::int32_t OpenCamera();
  // 1 = capture and decode thread running, 0 = not started.
  int BeginCapture();
  // The result of Camera_End (0 when the library is not bound).
  std::int32_t EndCapture();
  void CloseCamera();

  // Called by the library with each frame; nonzero when the frame was shown.
  static std::int32_t FrameCallback(const std::uint8_t* frame, std::uint32_t length, std::uint32_t* word);

  // The block BeginCapture hands to Camera_Begin.
  CaptureBlock MakeCaptureBlock() const;

  bool cameraInitialised() const { return cameraInitialised_; }
  bool previewExists() const { return preview_ != nullptr; }
  std::size_t conversionBufferSize() const { return conversionSize_; }
  FrameSize frameSize() const { return size_; }

 private:
  std::int32_t ShowFrame(const std::uint8_t* frame, std::uint32_t length, std::uint32_t* word);

  const CameraLibrary& library_;
  CaptureHost& host_;
  CameraFrameExchange& frames_;
  FrameSize size_;
  bool cameraInitialised_ = false;
  std::unique_ptr<std::uint8_t[]> conversionBuffer_;
  std::size_t conversionSize_ = 0;
  std::unique_ptr<std::uint8_t[]> preview_;
  std::size_t previewSize_ = 0;
};

}  // namespace reader
