// A camera library for the reader's tests: Camera_Init answers as CAMERA_DOUBLE_INIT_RESULT and
// CAMERA_DOUBLE_INIT_STATUS say (1 and 0 by default), Camera_Deinit as CAMERA_DOUBLE_DEINIT_RESULT,
// and frames arrive only when the test hands one over with CameraDouble_Deliver, on the test's
// own thread. Built twice: once complete, once without Camera_GetProperty.
#include <cstdint>
#include <cstdlib>

#include "camera/camera_abi.h"

namespace {

CameraFrameCallback callback = nullptr;

std::int32_t Setting(const char* name, std::int32_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? static_cast<std::int32_t>(std::strtol(text, nullptr, 10)) : fallback;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t Camera_Init(std::uint32_t* status) {
  *status = static_cast<std::uint32_t>(Setting("CAMERA_DOUBLE_INIT_STATUS", 0));
  return Setting("CAMERA_DOUBLE_INIT_RESULT", 1);
}

__attribute__((visibility("default"))) std::int32_t Camera_Begin(const CaptureBlock* block) {
  callback = block->callback;
  return 1;
}

__attribute__((visibility("default"))) std::int32_t Camera_End() {
  callback = nullptr;
  return 7;
}

__attribute__((visibility("default"))) std::int32_t Camera_Deinit() {
  return Setting("CAMERA_DOUBLE_DEINIT_RESULT", 1);
}

#ifndef CAMERA_DOUBLE_WITHOUT_GET_PROPERTY
__attribute__((visibility("default"))) std::int32_t Camera_GetProperty(std::uint32_t, std::uint32_t*) { return 0; }
#endif

__attribute__((visibility("default"))) std::int32_t Camera_SetProperty(std::uint32_t, std::uint32_t) { return 1; }

// Hands one frame to the reader as the camera's thread would; -1 when no capture runs.
__attribute__((visibility("default"))) std::int32_t CameraDouble_Deliver(const std::uint8_t* frame,
                                                                         std::uint32_t length) {
  if (callback == nullptr) return -1;
  std::uint32_t word = 0;
  const std::int32_t shown = callback(frame, length, &word);
  return word == 1 ? shown : -2;
}

}  // extern "C"
