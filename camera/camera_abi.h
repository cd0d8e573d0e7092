#pragma once
// What passes between the reader and a camera library: the six functions with C linkage, the
// capture block handed to Camera_Begin and the frame callback. The reader resolves the functions
// by name with dlsym; every camera library of ours exports exactly these.
//
// CaptureBlock keeps the 32-bit integers and the mode bytes at the offsets the reader has always
// used. Its callback slot at offset 52 is 32 bits wide, which holds no 64-bit code address, so
// the slot stays zero and the callback travels in a pointer-aligned field of its own at offset 64,
// after the second mode byte. The block is 72 bytes.

#include <cstddef>
#include <cstdint>

extern "C" {

// Called by the library on its own thread with every frame: width x height pixels, two bytes a
// pixel, each pair of pixels packed as V, Y of the second pixel, U, Y of the first pixel. The
// library sets nothing in `word` itself; the reader stores 1 there. Returns nonzero when the
// frame was shown.
using CameraFrameCallback = std::int32_t (*)(const std::uint8_t* frame, std::uint32_t length, std::uint32_t* word);

struct CaptureBlock {
  std::uint8_t mode;  // 0: 2
  std::uint8_t reserved0[3];
  std::int32_t frameWidth;       // 4
  std::int32_t frameHeight;      // 8
  std::int32_t left;             // 12
  std::int32_t top;              // 16
  std::int32_t right;            // 20, inclusive
  std::int32_t bottom;           // 24, inclusive
  std::uint8_t reserved1[24];    // 28
  std::uint32_t callbackSlot32;  // 52: too narrow for a 64-bit address, left zero
  std::uint8_t secondMode;       // 56: 2
  std::uint8_t reserved2[7];
  CameraFrameCallback callback;  // 64
};

using CameraInitFunction = std::int32_t (*)(std::uint32_t* status);
using CameraBeginFunction = std::int32_t (*)(const CaptureBlock* block);
using CameraEndFunction = std::int32_t (*)();
using CameraDeinitFunction = std::int32_t (*)();
using CameraGetPropertyFunction = std::int32_t (*)(std::uint32_t property, std::uint32_t* value);
using CameraSetPropertyFunction = std::int32_t (*)(std::uint32_t property, std::uint32_t value);

// An export of our own beside the six: why the last Camera_Init or Camera_Begin failed, or why
// the source failed during the capture (which source, and the cause), as UTF-8 text. Copies at
// most size - 1 bytes and a NUL into `text` and returns the cause's whole length; 0 when nothing
// failed. A reader finding no such function says less.
using CameraErrorTextFunction = std::int32_t (*)(char* text, std::uint32_t size);
// Ours too, the same way: the entries of an image folder this capture skipped, each with why
// ("PATH: REASON; PATH: REASON"); 0 when none was.
using CameraSkippedTextFunction = std::int32_t (*)(char* text, std::uint32_t size);

}  // extern "C"

static_assert(offsetof(CaptureBlock, frameWidth) == 4);
static_assert(offsetof(CaptureBlock, bottom) == 24);
static_assert(offsetof(CaptureBlock, reserved1) == 28);
static_assert(offsetof(CaptureBlock, callbackSlot32) == 52);
static_assert(offsetof(CaptureBlock, secondMode) == 56);
static_assert(offsetof(CaptureBlock, callback) == 64);
static_assert(sizeof(CaptureBlock) == 72);

namespace camera {

// Properties our libraries answer in Camera_GetProperty besides the ones the reader sets
// (10, 2 and 1, kept as given). The reader's headless mode asks for the end of the source.
inline constexpr std::uint32_t kPropertyEndOfSource = 0x100;      // 1 once the source has no more frames
inline constexpr std::uint32_t kPropertyFramesDelivered = 0x101;  // frames handed to the callback

// Status words Camera_Init leaves when it returns 0.
inline constexpr std::uint32_t kStatusNoSource = 2;     // no V4L2 device, file or image found
inline constexpr std::uint32_t kStatusBadSource = 3;    // TAGSPRITE_CAMERA_SOURCE not understood
inline constexpr std::uint32_t kStatusNoStreaming = 4;  // GStreamer could not be initialised

}  // namespace camera
