/*
 * Ties the camera library, the capture, the frame exchange and the decode thread together and
 * keeps the order in which they start and stop. Create binds the library, Activate and Deactivate
 * may then alternate, and Destroy ends it all, at the latest from the destructor.
 */
#include "reader/shell/reader_shell.h"

namespace reader {

ReaderShell::ReaderShell(ShellView& view, DecodeResultHandler& handler, FrameSize size, DecodeTiming timing)
    : view_(view),
      decodeThread_(std::make_unique<DecodeLoop>(
          frames_, handler, [&view] { view.Beep(); }, timing, &fullFrames_)),
      loop_(static_cast<DecodeLoop*>(decodeThread_.get())),
      capture_(library_, *this, frames_, size) {}

// Leaves loop_ null, since the thread made here need not be a DecodeLoop.
ReaderShell::ReaderShell(ShellView& view, const DecodeThreadFactory& makeDecodeThread, FrameSize size)
    : view_(view),
      decodeThread_(makeDecodeThread(frames_, [&view] { view.Beep(); })),
      capture_(library_, *this, frames_, size) {}

ReaderShell::~ReaderShell() { Destroy(); }

bool ReaderShell::Create(const std::string& path) {
  const bool bound = library_.BindCameraLibrary(path) == 1;
  fullFrames_.Bind(library_);
  return bound;
}

std::int32_t ReaderShell::Activate(bool* begun) {
  const std::int32_t opened = capture_.OpenCamera();
  const int started = capture_.BeginCapture();
  if (begun != nullptr) *begun = started == 1;
  return opened;
}

void ReaderShell::Deactivate() {
  capture_.EndCapture();
  capture_.CloseCamera();
}

void ReaderShell::Destroy() {
  Deactivate();  // does nothing with an unbound library
  decodeThread_->StopDecodeThread();
  // The feed lets go of the library before it is freed, so it holds no functions of an unloaded
  // one.
  fullFrames_.Bind(CameraLibrary{});
  library_.Free();
}

bool ReaderShell::CameraProperty(std::uint32_t property, std::uint32_t& value) const {
  return library_.bound() && library_.functions().getProperty(property, &value) != 0;
}

bool ReaderShell::SourceEnded() const {
  std::uint32_t ended = 0;
  // A property that cannot be read counts as not ended.
  return CameraProperty(camera::kPropertyEndOfSource, ended) && ended != 0;
}

bool ReaderShell::SourceDeliveredFrames() const {
  std::uint32_t delivered = 0;
  return CameraProperty(camera::kPropertyFramesDelivered, delivered) && delivered > 0;
}

void ReaderShell::ReportDecodeThreadRefused() {
  view_.ShowMessage(kCameraErrorText, kCameraErrorCaption);
  view_.PostQuit(0);
}

}  // namespace reader
