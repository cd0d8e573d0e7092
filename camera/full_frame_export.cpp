// The export of our own beside the six camera functions (full_frame_abi.h).
#include "camera/full_frame_abi.h"
#include "camera/full_frame_store.h"

extern "C" {

__attribute__((visibility("default"))) std::uint64_t Camera_CopyFullFrame(std::uint8_t* grey, std::uint64_t capacity,
                                                                          std::int32_t* width, std::int32_t* height) {
  return camera::LibraryFullFrames().Copy(grey, capacity, width, height);
}

}  // extern "C"
