#pragma once
// What every camera library does behind its six functions: the calls may come from any thread and
// are taken one at a time; Camera_Init opens the source once until Camera_Deinit, Camera_Begin
// starts one capture until Camera_End, and the properties are kept for Camera_GetProperty. A
// library says how it opens its source and delivers frames; camera_exports.cpp gives the six
// functions over the library's device (LibraryCamera).

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "camera/camera_abi.h"
#include "camera/capture_settings.h"

namespace camera {

class CameraDevice {
 public:
  virtual ~CameraDevice() = default;

  std::int32_t Init(std::uint32_t* status);
  std::int32_t Begin(const CaptureBlock* block);
  std::int32_t End();
  std::int32_t Deinit();
  std::int32_t GetProperty(std::uint32_t property, std::uint32_t* value);
  std::int32_t SetProperty(std::uint32_t property, std::uint32_t value);
  // Camera_GetErrorText (see camera_abi.h).
  std::int32_t GetErrorText(char* text, std::uint32_t size);
  // Camera_GetSkippedText (see camera_abi.h).
  std::int32_t GetSkippedText(char* text, std::uint32_t size);

 protected:
  // Keeps why the source failed, for Camera_GetErrorText; the first cause of a capture is kept
  // (later errors follow from it). Any thread, the streaming thread included. True when this
  // cause was the first.
  bool ReportError(const std::string& cause);
  // Adds an entry the capture skipped, with why (see GetSkippedText); any thread.
  void ReportSkipped(const std::string& entryAndReason);
  std::string SkippedText();

  // Opens the source the library's settings name; false with `status` set (and the cause
  // reported) when it cannot.
  virtual bool OpenSource(std::uint32_t& status) = 0;
  // Starts delivering frames as `request` asks; false when it cannot.
  virtual bool StartCapture(const FrameRequest& request) = 0;
  // Stops delivering frames; no frame arrives after it returns.
  virtual void StopCapture() = 0;
  virtual SourceProgress Progress() const = 0;
  // Each call as a line ("Camera_Begin BYTES callback"), for a library that records them.
  virtual bool RecordsCalls() const { return false; }
  virtual void RecordCall(const std::string& /*line*/) {}

 private:
  void Record(const std::string& line);
  void ClearError();

  std::mutex mutex_;
  bool initialised_ = false;
  PropertyStore properties_;
  std::optional<FrameRequest> request_;
  std::mutex errorMutex_;
  std::string error_;
  std::string skipped_;
};

// The library's own device; each camera library defines it.
CameraDevice& LibraryCamera();

}  // namespace camera
