// libOrvikCameraReplay.so: a camera library for tests and demonstrations that replays still
// frames, deterministically. TAGSPRITE_CAMERA_SOURCE is "images:GLOB" (every image once, in name
// order) or "script:FILE" (a replay script, see replay_script.h); frames follow each other every
// TAGSPRITE_REPLAY_INTERVAL_MS milliseconds (100 by default) on the library's thread, each
// exactly once, and then the source ends. TAGSPRITE_REPLAY_LOG names a file that receives one
// line per call with its arguments, which the reader's tests compare.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "camera/camera_abi.h"
#include "camera/camera_device.h"
#include "camera/camera_source.h"
#include "camera/capture_settings.h"
#include "camera/frame_packing.h"
#include "camera/frame_player.h"
#include "camera/gst_frames.h"
#include "camera/replay_script.h"
#include "camera/source_problem.h"

namespace {

constexpr int kDefaultIntervalMs = 100;
constexpr std::uint8_t kBlankLuminance = 128;

using Frame = std::vector<std::uint8_t>;

std::optional<std::vector<camera::ReplayEntry>> EntriesFromEnvironment() {
  std::optional<camera::CameraSource> source = camera::CameraSourceFromEnvironment();
  if (!source) return std::nullopt;
  if (source->kind == camera::SourceKind::kScript) return camera::ReadReplayScript(source->argument);
  if (source->kind == camera::SourceKind::kImages) return camera::ReplayImages(source->argument);
  return std::nullopt;
}

// Every entry's frame, decoded once at the size the reader asked for; `sequence` the entry of
// every frame delivered, in order.
bool DecodeEntries(const std::vector<camera::ReplayEntry>& entries, const camera::FrameRequest& request,
                   std::vector<Frame>& frames, std::vector<std::size_t>& sequence) {
  std::map<std::string, std::size_t> decoded;
  frames.clear();
  sequence.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const camera::ReplayEntry& entry = entries[i];
    Frame frame(camera::PackedFrameBytes(request.width, request.height));
    if (entry.path.empty()) {
      camera::FillGreyFrame(frame, kBlankLuminance);
    } else if (auto known = decoded.find(entry.path); known != decoded.end()) {
      frame = frames[known->second];
    } else {
      std::optional<Frame> image = camera::DecodeImageFrame(entry.path, request.width, request.height);
      if (!image) {
        std::fprintf(stderr, "camera: cannot read %s\n", entry.path.c_str());
        return false;
      }
      frame = std::move(*image);
      decoded.emplace(entry.path, i);
    }
    frames.push_back(std::move(frame));
    sequence.insert(sequence.end(), static_cast<std::size_t>(entry.count), i);
  }
  return true;
}

class ReplayCamera final : public camera::CameraDevice {
 protected:
  bool OpenSource(std::uint32_t& status) override {
    std::optional<std::vector<camera::ReplayEntry>> entries = EntriesFromEnvironment();
    if (!entries || entries->empty()) {
      status = !entries ? camera::kStatusBadSource : camera::kStatusNoSource;
      const char* setting = std::getenv("TAGSPRITE_CAMERA_SOURCE");
      ReportError(camera::DescribeUnplayableReplay(setting != nullptr ? setting : ""));
      return false;
    }
    entries_ = std::move(*entries);
    return true;
  }

  bool StartCapture(const camera::FrameRequest& request) override {
    if (!camera::StartStreaming() || !DecodeEntries(entries_, request, frames_, sequence_)) return false;
    const int interval = camera::PositiveIntegerSetting("TAGSPRITE_REPLAY_INTERVAL_MS", kDefaultIntervalMs);
    player_.Start(
        sequence_.size(), [this](std::size_t index) { return frames_[sequence_[index]]; },
        std::chrono::milliseconds(interval), request.callback);
    return true;
  }

  void StopCapture() override { player_.Stop(); }

  camera::SourceProgress Progress() const override { return {player_.ended(), player_.delivered()}; }

  bool RecordsCalls() const override { return !LogPath().empty(); }

  void RecordCall(const std::string& line) override {
    if (std::FILE* file = std::fopen(LogPath().c_str(), "a")) {
      std::fprintf(file, "%s\n", line.c_str());
      std::fclose(file);
    }
  }

 private:
  static std::string LogPath() {
    const char* path = std::getenv("TAGSPRITE_REPLAY_LOG");
    return path != nullptr ? path : "";
  }

  std::vector<camera::ReplayEntry> entries_;
  std::vector<Frame> frames_;          // one per entry
  std::vector<std::size_t> sequence_;  // entry of every frame delivered, in order
  camera::FramePlayer player_;         // last: it joins the frame thread before the frames go
};

}  // namespace

namespace camera {

CameraDevice& LibraryCamera() {
  static ReplayCamera camera;  // its player joins the frame thread when the library is unloaded
  return camera;
}

}  // namespace camera
