/*
 * Loads a shared library with dlopen and fills a table of function pointers from it. Binding
 * starts by freeing what was loaded before, so the handle, the table and the error text always
 * belong to the latest attempt. The two text getters need a complete bind, while OptionalFunction
 * needs only a loaded handle.
 */
#include "camera/host/camera_library.h"

#include <dlfcn.h>

#include <algorithm>

namespace reader {
namespace {

constexpr std::size_t kErrorTextLimit = 1024;

// A text of the library's own exports, up to kErrorTextLimit bytes; empty without the export.
std::string LibraryText(std::int32_t (*function)(char* text, std::uint32_t size)) {
  if (function == nullptr) return {};
  std::string text(kErrorTextLimit, '\0');
  const std::int32_t length = function(text.data(), static_cast<std::uint32_t>(text.size()));
  if (length <= 0) return {};
  // The reported length is capped at 1023, so a larger value cannot make the string run past what
  // the buffer holds.
  text.resize(std::min<std::size_t>(static_cast<std::size_t>(length), text.size() - 1));
  return text;
}

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  // Keeps the first missing name only; later failures leave the message as it is.
  if (function == nullptr && error.empty()) error = std::string("the camera library has no function ") + name;
  return function != nullptr;
}

}  // namespace

int CameraLibrary::BindCameraLibrary(const std::string& path) {
  Free();
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = ::dlerror();
    error_ = reason != nullptr ? reason : "cannot load " + path;
    return 0;
  }
  // Every name is looked up, in the library's order, even after one is missing.
  bool all = Resolve(handle_, "Camera_Init", functions_.init, error_);
  // Resolve stands left of && because a false `all` on that side would skip the lookup.
  all = Resolve(handle_, "Camera_Begin", functions_.begin, error_) && all;
  all = Resolve(handle_, "Camera_End", functions_.end, error_) && all;
  all = Resolve(handle_, "Camera_Deinit", functions_.deinit, error_) && all;
  all = Resolve(handle_, "Camera_GetProperty", functions_.getProperty, error_) && all;
  all = Resolve(handle_, "Camera_SetProperty", functions_.setProperty, error_) && all;
  bound_ = all;
  // Ours beside the six: a library without it is bound all the same.
  functions_.errorText = reinterpret_cast<CameraErrorTextFunction>(::dlsym(handle_, "Camera_GetErrorText"));
  functions_.skippedText = reinterpret_cast<CameraSkippedTextFunction>(::dlsym(handle_, "Camera_GetSkippedText"));
  return all ? 1 : 0;
}

std::string CameraLibrary::CameraErrorText() const { return bound_ ? LibraryText(functions_.errorText) : ""; }

std::string CameraLibrary::SkippedEntriesText() const { return bound_ ? LibraryText(functions_.skippedText) : ""; }

void* CameraLibrary::OptionalFunction(const char* name) const {
  return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

void CameraLibrary::Free() {
  // Function pointers taken from this library earlier, copies of functions() included, must not be
  // called after this.
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = nullptr;
  bound_ = false;
  functions_ = {};
  error_.clear();
}

}  // namespace reader
