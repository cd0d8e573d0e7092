#pragma once
// The real SoundPlayer: GStreamer's playbin, played to its end before returning.

#include "reader/core/platform_interfaces.h"

namespace reader {

class GstSoundPlayer final : public SoundPlayer {
 public:
  GstSoundPlayer();
  void PlaySync(const std::filesystem::path& file) override;
};

}  // namespace reader
