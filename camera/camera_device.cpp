/*
 * Carries out the camera calls over the hooks a library overrides, moving from Init to Begin, End
 * and Deinit through initialised_ and request_. A call out of that order returns 0 and changes
 * neither. mutex_ is held for a whole call, the hooks included. The error and skipped texts have
 * errorMutex_ instead, so that a frame thread can still report while StopCapture, called under
 * mutex_, waits for that thread to end.
 */
#include "camera/camera_device.h"

#include <algorithm>
#include <cstddef>

namespace camera {
namespace {

std::string HexBytes(const void* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::string BlockText(const CaptureBlock* block) {
  if (block == nullptr) return "null";
  // The hex stops at offset 64, giving 128 digits; the callback's address is reduced to present or
  // absent, as it can differ from run to run.
  return HexBytes(block, offsetof(CaptureBlock, callback)) +
         (block->callback != nullptr ? " callback" : " no-callback");
}

// A text handed out as the error texts are: at most size - 1 bytes and a NUL; its whole length.
std::int32_t CopyText(const std::string& kept, char* text, std::uint32_t size) {
  if (text != nullptr && size > 0) {
    const std::size_t copied = std::min<std::size_t>(kept.size(), size - 1);
    std::copy_n(kept.data(), copied, text);
    text[copied] = '\0';
  }
  // The whole length tells the caller of a cut: a 10-byte text with size 4 copies 3 bytes and a
  // NUL and returns 10.
  return static_cast<std::int32_t>(std::min<std::size_t>(kept.size(), 0x7FFFFFFF));
}

}  // namespace

void CameraDevice::Record(const std::string& line) {
  if (RecordsCalls()) RecordCall(line);
}

std::int32_t CameraDevice::Init(std::uint32_t* status) {
  if (RecordsCalls()) Record("Camera_Init status=" + std::to_string(status != nullptr ? *status : 0xFFFFFFFFu));
  if (status == nullptr) return 0;
  std::lock_guard lock(mutex_);
  // A repeated Init succeeds without reopening the source or writing the status.
  if (initialised_) return 1;
  ClearError();
  if (!OpenSource(*status)) return 0;
  initialised_ = true;
  return 1;
}

std::int32_t CameraDevice::Begin(const CaptureBlock* block) {
  if (RecordsCalls()) Record("Camera_Begin " + BlockText(block));
  std::lock_guard lock(mutex_);
  // Refused before anything is cleared, so a running capture keeps its request, error and skipped
  // entries.
  if (!initialised_ || request_) return 0;
  ClearError();
  {
    std::lock_guard errors(errorMutex_);
    skipped_.clear();
  }
  request_ = ReadCaptureBlock(block);
  if (!request_) {
    ReportError("the capture block asks for no frame size or callback the camera can serve");
    return 0;
  }
  if (StartCapture(*request_)) return 1;
  // Kept only when StartCapture reported no cause of its own, since ReportError holds on to the
  // first.
  ReportError("the capture could not be started");
  request_.reset();
  return 0;
}

std::int32_t CameraDevice::End() {
  Record("Camera_End");
  std::lock_guard lock(mutex_);
  if (!request_) return 0;
  StopCapture();
  request_.reset();
  return 1;
}

std::int32_t CameraDevice::Deinit() {
  Record("Camera_Deinit");
  std::lock_guard lock(mutex_);
  if (!initialised_) return 0;
  // Runs even when no capture was begun, so an override of StopCapture must accept having nothing
  // to stop.
  StopCapture();
  request_.reset();
  properties_.Clear();
  initialised_ = false;
  return 1;
}

bool CameraDevice::ReportError(const std::string& cause) {
  std::lock_guard lock(errorMutex_);
  if (!error_.empty()) return false;
  error_ = cause;
  return true;
}

void CameraDevice::ClearError() {
  std::lock_guard lock(errorMutex_);
  error_.clear();
}

std::int32_t CameraDevice::GetErrorText(char* text, std::uint32_t size) {
  std::lock_guard lock(errorMutex_);
  return CopyText(error_, text, size);
}

void CameraDevice::ReportSkipped(const std::string& entryAndReason) {
  std::lock_guard lock(errorMutex_);
  skipped_ += (skipped_.empty() ? "" : "; ") + entryAndReason;
}

std::string CameraDevice::SkippedText() {
  std::lock_guard lock(errorMutex_);
  return skipped_;
}

std::int32_t CameraDevice::GetSkippedText(char* text, std::uint32_t size) {
  std::lock_guard lock(errorMutex_);
  return CopyText(skipped_, text, size);
}

std::int32_t CameraDevice::GetProperty(std::uint32_t property, std::uint32_t* value) {
  if (RecordsCalls()) Record("Camera_GetProperty " + std::to_string(property));
  std::lock_guard lock(mutex_);
  return AnswerProperty(properties_, Progress(), property, value);
}

std::int32_t CameraDevice::SetProperty(std::uint32_t property, std::uint32_t value) {
  if (RecordsCalls()) Record("Camera_SetProperty " + std::to_string(property) + " " + std::to_string(value));
  std::lock_guard lock(mutex_);
  return properties_.Set(property, value) ? 1 : 0;
}

}  // namespace camera
