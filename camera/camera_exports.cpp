// The six functions a camera library exports, and our error text, over the library's device.
#include "camera/camera_device.h"

extern "C" {

__attribute__((visibility("default"))) std::int32_t Camera_Init(std::uint32_t* status) {
  return camera::LibraryCamera().Init(status);
}

__attribute__((visibility("default"))) std::int32_t Camera_Begin(const CaptureBlock* block) {
  return camera::LibraryCamera().Begin(block);
}

__attribute__((visibility("default"))) std::int32_t Camera_End() { return camera::LibraryCamera().End(); }

__attribute__((visibility("default"))) std::int32_t Camera_Deinit() { return camera::LibraryCamera().Deinit(); }

__attribute__((visibility("default"))) std::int32_t Camera_GetProperty(std::uint32_t property, std::uint32_t* value) {
  return camera::LibraryCamera().GetProperty(property, value);
}

__attribute__((visibility("default"))) std::int32_t Camera_SetProperty(std::uint32_t property, std::uint32_t value) {
  return camera::LibraryCamera().SetProperty(property, value);
}

// Ours, beside the six: why the camera failed.
__attribute__((visibility("default"))) std::int32_t Camera_GetErrorText(char* text, std::uint32_t size) {
  return camera::LibraryCamera().GetErrorText(text, size);
}

__attribute__((visibility("default"))) std::int32_t Camera_GetSkippedText(char* text, std::uint32_t size) {
  return camera::LibraryCamera().GetSkippedText(text, size);
}

}  // extern "C"
