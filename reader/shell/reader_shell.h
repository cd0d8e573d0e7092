#pragma once
// The reader program's shell without its window: the camera library bound at creation, the
// camera and the decode thread started by activation and stopped by deactivation, and the
// shutdown order. The Qt window and the headless run are two views over the same shell.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "camera/host/camera_capture.h"
#include "camera/host/camera_frame_exchange.h"
#include "camera/host/camera_library.h"
#include "camera/host/full_frame_feed.h"
#include "reader/shell/decode_loop.h"

namespace reader {

inline constexpr const char* kCameraErrorText = "Could not open camera";
inline constexpr const char* kCameraErrorCaption = "Init error";

// What the shell asks of the window (or of the headless run) it lives in.
class ShellView {
 public:
  virtual ~ShellView() = default;
  // On the camera library's thread.
  virtual void ShowPreview(std::span<const std::uint8_t> preview, int width, int height) = 0;
  // A message box with an OK button, owned by the main window; returns when it is closed.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  virtual void PostQuit(int exitCode) = 0;
  virtual void Beep() = 0;
  virtual void InvalidateWindow() = 0;
};

// Makes a decode thread over the shell's frame exchange; `beep` sounds when it does not stop in time.
using DecodeThreadFactory =
    std::function<std::unique_ptr<DecodeThreadControl>(CameraFrameExchange& frames, std::function<void()> beep)>;

// What the program's settings give the shell: the camera library to bind and the frame size.
struct ShellSettings {
  std::string cameraLibrary;
  FrameSize frameSize;
};

class ReaderShell : private CaptureHost {
 public:
  // The reader's own decode loop with `handler`.
  ReaderShell(ShellView& view, DecodeResultHandler& handler, FrameSize size = {}, DecodeTiming timing = {});
  // Another build's decode thread.
  ReaderShell(ShellView& view, const DecodeThreadFactory& makeDecodeThread, FrameSize size = {});
  ReaderShell(const ReaderShell&) = delete;
  ReaderShell& operator=(const ReaderShell&) = delete;
  ~ReaderShell() override;

  // Binds the camera library at `path`; false (with error()) when it or a function is missing.
  bool Create(const std::string& path);
  // The main window became active: OpenCamera, then BeginCapture regardless. Returns the result
  // of OpenCamera (0 = camera ready); `begun` tells whether the capture runs.
  std::int32_t Activate(bool* begun = nullptr);
  // The main window lost the activation: EndCapture, then CloseCamera.
  void Deactivate();
  // The window goes: stop the camera and free the library.
  void Destroy();

  DecodeThreadControl& decodeThread() { return *decodeThread_; }
  // The reader's decode loop; only for a shell made with a result handler.
  DecodeLoop& decodeLoop() { return *loop_; }
  CameraCapture& capture() { return capture_; }
  CameraFrameExchange& frames() { return frames_; }
  const CameraLibrary& library() const { return library_; }
  const std::string& error() const { return library_.error(); }
  // A camera property, for the headless run (the end of a replayed source); nothing if unknown.
  bool CameraProperty(std::uint32_t property, std::uint32_t& value) const;
  // True once the camera's source has no more frames (the end of a video, or a failure).
  bool SourceEnded() const;
  // True when the source has delivered a frame since the capture began.
  bool SourceDeliveredFrames() const;
  // Why the camera could not be opened or its source failed, as the library tells it; empty
  // when it tells nothing.
  std::string CameraErrorText() const { return library_.CameraErrorText(); }
  // The entries of an image folder the capture skipped, with why; empty when none was.
  std::string SkippedEntriesText() const { return library_.SkippedEntriesText(); }

 private:
  bool StartDecodeThread(int width, int height) override { return decodeThread_->StartDecodeThread(width, height); }
  void StopDecodeThread() override { decodeThread_->StopDecodeThread(); }
  void ShowPreview(std::span<const std::uint8_t> preview, int width, int height) override {
    view_.ShowPreview(preview, width, height);
  }
  void ReportDecodeThreadRefused() override;
  void InvalidateWindow() override { view_.InvalidateWindow(); }

  ShellView& view_;
  CameraLibrary library_;
  CameraFrameExchange frames_;
  FullFrameFeed fullFrames_;  // before the decode thread, which reads it
  std::unique_ptr<DecodeThreadControl> decodeThread_;
  DecodeLoop* loop_ = nullptr;
  CameraCapture capture_;
};

}  // namespace reader
