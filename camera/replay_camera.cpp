// libOrvikCameraReplay.so: a camera library for tests and demonstrations that replays still
// frames, deterministically. TAGSPRITE_CAMERA_SOURCE is "images:GLOB" (every image once, in name
// order) or "script:FILE" (a replay script, see replay_script.h), its images read as they are
// played; frames follow each other every TAGSPRITE_REPLAY_INTERVAL_MS milliseconds (100 by
// default) on the library's thread, each exactly once, and then the source ends.
// TAGSPRITE_REPLAY_LOG names a file that receives one line per call with its arguments, which the
// reader's tests compare. Each image is also kept at its own size as grey for
// Camera_CopyFullFrame, published with its frame; a blank frame has a blank grey of the frame's
// size.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

#include "camera/camera_abi.h"
#include "camera/camera_device.h"
#include "camera/camera_source.h"
#include "camera/capture_settings.h"
#include "camera/frame_packing.h"
#include "camera/frame_player.h"
#include "camera/full_frame_store.h"
#include "camera/gst_frames.h"
#include "camera/replay_script.h"
#include "camera/source_problem.h"

namespace {

constexpr int kDefaultIntervalMs = 100;
constexpr std::uint8_t kBlankLuminance = 128;

using Frame = std::vector<std::uint8_t>;

// Nothing means the source is missing or unreadable, while an empty list means it was read but
// holds no entries; Camera_Init reports the two with different status values.
std::optional<std::vector<camera::ReplayEntry>> EntriesFromEnvironment() {
  std::optional<camera::CameraSource> source = camera::CameraSourceFromEnvironment();
  if (!source) return std::nullopt;
  if (source->kind == camera::SourceKind::kScript) return camera::ReadReplayScript(source->argument);
  if (source->kind == camera::SourceKind::kImages) return camera::ReplayImages(source->argument);
  return std::nullopt;
}

// Every image a replay names is there when it begins (a regular file: looking costs no read);
// what each holds is read only when its first frame is due.
bool ImagesPresent(const std::vector<camera::ReplayEntry>& entries) {
  for (const camera::ReplayEntry& entry : entries) {
    std::error_code error;
    if (!entry.path.empty() && !std::filesystem::is_regular_file(entry.path, error)) {
      std::fprintf(stderr, "camera: cannot read %s\n", entry.path.c_str());
      return false;
    }
  }
  return true;
}

// The frames of a replay, made as they are played: an image is decoded when the first frame of
// its entry is due and kept while the same image goes on being shown, so a script costs the
// memory of one frame (and its grey) however long it is. An image that cannot be read is
// skipped, with all its frames. Each frame given stages its grey in `fullFrames`.
class ReplayFrames {
 public:
  ReplayFrames(const std::vector<camera::ReplayEntry>& entries, const camera::FrameRequest& request,
               camera::FullFrameStore& fullFrames)
      : entries_(entries),
        schedule_(entries),
        width_(request.width),
        height_(request.height),
        fullFrames_(fullFrames),
        blank_(camera::PackedFrameBytes(request.width, request.height)),
        blankGrey_(blank_.size() / 2, kBlankLuminance) {
    camera::FillGreyFrame(blank_, kBlankLuminance);
  }

  std::size_t count() const { return schedule_.frames(); }

  std::optional<Frame> FrameAt(std::size_t index, const std::stop_token& stop) {
    const std::string& path = entries_[schedule_.EntryOfFrame(index)].path;
    if (path.empty()) {
      fullFrames_.Stage(blankGrey_, width_, height_);
      return blank_;
    }
    if (!shownPath_ || *shownPath_ != path) {
      shown_ = camera::DecodeImageFrames(path, width_, height_, stop);
      shownPath_ = path;
    }
    if (!shown_) return std::nullopt;
    fullFrames_.Stage(shown_->grey, shown_->greyWidth, shown_->greyHeight);
    return shown_->packed;
  }

 private:
  const std::vector<camera::ReplayEntry>& entries_;
  camera::ReplaySchedule schedule_;
  int width_;
  int height_;
  camera::FullFrameStore& fullFrames_;
  Frame blank_;
  std::vector<std::uint8_t> blankGrey_;
  std::optional<std::string> shownPath_;  // the image decoded last, and what it gave
  std::optional<camera::ImageFrames> shown_;
};

class ReplayCamera final : public camera::CameraDevice {
 public:
  camera::FullFrameStore& fullFrames() { return fullFrames_; }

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
    player_.Stop();
    if (!camera::StartStreaming() || !ImagesPresent(entries_)) return false;
    frames_.emplace(entries_, request, fullFrames_);
    const int interval = camera::PositiveIntegerSetting("TAGSPRITE_REPLAY_INTERVAL_MS", kDefaultIntervalMs);
    fullFrames_.Clear();
    player_.Start(
        frames_->count(),
        [this](std::size_t index, const std::stop_token& stop) { return frames_->FrameAt(index, stop); },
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
  std::optional<ReplayFrames> frames_;  // read on the frame thread only while it runs
  camera::FullFrameStore fullFrames_;
  camera::FramePlayer player_;  // last: it joins the frame thread before the frames go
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
