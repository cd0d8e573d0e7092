#pragma once
// The camera library, loaded by name at start-up and driven through its six functions. It is
// "libOrvikCamera1.so" beside the program, or the file TAGSPRITE_CAMERA_LIBRARY names.

#include <string>

#include "camera/camera_abi.h"

namespace reader {

inline constexpr const char* kCameraLibraryName = "libOrvikCamera1.so";

struct CameraFunctions {
  CameraInitFunction init = nullptr;
  CameraBeginFunction begin = nullptr;
  CameraEndFunction end = nullptr;
  CameraDeinitFunction deinit = nullptr;
  CameraGetPropertyFunction getProperty = nullptr;
  CameraSetPropertyFunction setProperty = nullptr;
  CameraErrorTextFunction errorText = nullptr;      // ours, optional: none in another maker's library
  CameraSkippedTextFunction skippedText = nullptr;  // ours, optional
};

class CameraLibrary {
 public:
  CameraLibrary() = default;
  CameraLibrary(const CameraLibrary&) = delete;
  CameraLibrary& operator=(const CameraLibrary&) = delete;
  ~CameraLibrary() { Free(); }

  // Loads the library at `path` and resolves the six functions in their order. Returns 1 only
  // when all six were found; a library missing one stays loaded until Free.
  int BindCameraLibrary(const std::string& path);
  void Free();

  bool bound() const { return bound_; }
  const CameraFunctions& functions() const { return functions_; }
  // A function the library may export beside the six; null when it does not or is not loaded.
  void* OptionalFunction(const char* name) const;
  // Why the last bind failed, for the user.
  const std::string& error() const { return error_; }
  // Why the camera or its source failed, as the library tells it (Camera_GetErrorText); empty
  // when it tells nothing.
  std::string CameraErrorText() const;
  // The entries of an image folder the capture skipped, with why (Camera_GetSkippedText).
  std::string SkippedEntriesText() const;

 private:
  void* handle_ = nullptr;
  bool bound_ = false;
  CameraFunctions functions_;
  std::string error_;
};

}  // namespace reader
