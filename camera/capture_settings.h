#pragma once
// What both camera libraries keep between the six calls: the properties the reader set and the
// frame size its capture block asked for.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "camera/camera_abi.h"

namespace camera {

inline constexpr int kMaxFrameSide = 1920;

class PropertyStore {
 public:
  bool Set(std::uint32_t property, std::uint32_t value);
  std::optional<std::uint32_t> Get(std::uint32_t property) const;
  void Clear() { used_ = 0; }

 private:
  std::array<std::pair<std::uint32_t, std::uint32_t>, 16> entries_{};
  std::size_t used_ = 0;
};

// How far the source has come, for the properties our libraries add.
struct SourceProgress {
  bool ended;
  std::uint32_t delivered;
};

// Camera_GetProperty: the end of the source and the frames delivered, else the value the reader
// set. Returns 1 with `value` filled, 0 for a property never set or no place to put it.
std::int32_t AnswerProperty(const PropertyStore& store, SourceProgress progress, std::uint32_t property,
                            std::uint32_t* value);

struct FrameRequest {
  int width;
  int height;
  CameraFrameCallback callback;
};

// The block's frame size and callback, when they can be served: a callback, an even width and
// sides from 2 to kMaxFrameSide.
std::optional<FrameRequest> ReadCaptureBlock(const CaptureBlock* block);

}  // namespace camera
