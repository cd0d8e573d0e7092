// libOrvikCameraReplay.so: a camera library for tests and demonstrations that replays still
// frames, deterministically. TAGSPRITE_CAMERA_SOURCE is "images:GLOB" (every image once, in name
// order) or "script:FILE" (a replay script, see replay_script.h); frames follow each other every
// TAGSPRITE_REPLAY_INTERVAL_MS milliseconds (100 by default) on the library's thread, each
// exactly once, and then the source ends. TAGSPRITE_REPLAY_LOG names a file that receives one
// line per call with its arguments, which the reader's tests compare. Each image is also kept at
// its own size as grey for Camera_CopyFullFrame, published with its frame; a blank frame has a
// blank grey of the frame's size.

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
#include "camera/full_frame_store.h"
#include "camera/gst_frames.h"
#include "camera/replay_script.h"

namespace {

constexpr int kDefaultIntervalMs = 100;
constexpr std::uint8_t kBlankLuminance = 128;

using Frame = std::vector<std::uint8_t>;

struct GreyFrame {
  std::vector<std::uint8_t> grey;
  int width = 0;
  int height = 0;
};

std::optional<std::vector<camera::ReplayEntry>> EntriesFromEnvironment() {
  std::optional<camera::CameraSource> source = camera::CameraSourceFromEnvironment();
  if (!source) return std::nullopt;
  if (source->kind == camera::SourceKind::kScript) return camera::ReadReplayScript(source->argument);
  if (source->kind == camera::SourceKind::kImages) return camera::ReplayImages(source->argument);
  return std::nullopt;
}

// Every entry's frame, decoded once at the size the reader asked for, and its grey at the image's
// own size; `sequence` the entry of every frame delivered, in order.
bool DecodeEntries(const std::vector<camera::ReplayEntry>& entries, const camera::FrameRequest& request,
                   std::vector<Frame>& frames, std::vector<GreyFrame>& greys, std::vector<std::size_t>& sequence) {
  std::map<std::string, std::size_t> decoded;
  frames.clear();
  greys.clear();
  sequence.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const camera::ReplayEntry& entry = entries[i];
    Frame frame(camera::PackedFrameBytes(request.width, request.height));
    GreyFrame grey;
    if (entry.path.empty()) {
      camera::FillGreyFrame(frame, kBlankLuminance);
      grey = {std::vector<std::uint8_t>(frame.size() / 2, kBlankLuminance), request.width, request.height};
    } else if (auto known = decoded.find(entry.path); known != decoded.end()) {
      frame = frames[known->second];
      grey = greys[known->second];
    } else {
      std::optional<camera::ImageFrames> image = camera::DecodeImageFrames(entry.path, request.width, request.height);
      if (!image) {
        std::fprintf(stderr, "camera: cannot read %s\n", entry.path.c_str());
        return false;
      }
      frame = std::move(image->packed);
      grey = {std::move(image->grey), image->greyWidth, image->greyHeight};
      decoded.emplace(entry.path, i);
    }
    frames.push_back(std::move(frame));
    greys.push_back(std::move(grey));
    sequence.insert(sequence.end(), static_cast<std::size_t>(entry.count), i);
  }
  return true;
}

class ReplayCamera final : public camera::CameraDevice {
 public:
  camera::FullFrameStore& fullFrames() { return fullFrames_; }

 protected:
  bool OpenSource(std::uint32_t& status) override {
    std::optional<std::vector<camera::ReplayEntry>> entries = EntriesFromEnvironment();
    if (!entries) {
      status = camera::kStatusBadSource;
      return false;
    }
    if (entries->empty()) {
      status = camera::kStatusNoSource;
      return false;
    }
    entries_ = std::move(*entries);
    return true;
  }

  bool StartCapture(const camera::FrameRequest& request) override {
    if (!camera::StartStreaming() || !DecodeEntries(entries_, request, frames_, greys_, sequence_)) return false;
    const int interval = camera::PositiveIntegerSetting("TAGSPRITE_REPLAY_INTERVAL_MS", kDefaultIntervalMs);
    fullFrames_.Clear();
    player_.Start(
        sequence_.size(),
        [this](std::size_t index) {
          const GreyFrame& grey = greys_[sequence_[index]];
          fullFrames_.Stage(grey.grey, grey.width, grey.height);
          return frames_[sequence_[index]];
        },
        std::chrono::milliseconds(interval), camera::StagedDelivery(fullFrames_, request.callback));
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
  std::vector<Frame> frames_;     // one per entry
  std::vector<GreyFrame> greys_;  // one per entry
  camera::FullFrameStore fullFrames_;
  std::vector<std::size_t> sequence_;  // entry of every frame delivered, in order
  camera::FramePlayer player_;         // last: it joins the frame thread before the frames go
};

}  // namespace

namespace camera {

namespace {

ReplayCamera& TheCamera() {
  static ReplayCamera camera;  // its player joins the frame thread when the library is unloaded
  return camera;
}

}  // namespace

CameraDevice& LibraryCamera() { return TheCamera(); }

FullFrameStore& LibraryFullFrames() { return TheCamera().fullFrames(); }

}  // namespace camera
