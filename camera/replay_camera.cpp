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
#include <mutex>
#include <string>

#include "camera/camera_abi.h"
#include "camera/camera_source.h"
#include "camera/capture_settings.h"
#include "camera/frame_packing.h"
#include "camera/frame_player.h"
#include "camera/gst_frames.h"
#include "camera/replay_script.h"

namespace {

constexpr int kDefaultIntervalMs = 100;
constexpr std::uint8_t kBlankLuminance = 128;

using Frame = std::vector<std::uint8_t>;

// One process-wide state shared by the exported calls, each of which takes the mutex before
// touching it. Two flags gate the calls: initialised from Camera_Init to Camera_Deinit, and inside
// that a present request from Camera_Begin to Camera_End.
struct ReplayCamera {
  std::mutex mutex;
  bool initialised = false;
  std::vector<camera::ReplayEntry> entries;
  camera::PropertyStore properties;
  // Stays present after the last frame has gone out, so a new Camera_Begin is refused until
  // Camera_End or Camera_Deinit clears it.
  std::optional<camera::FrameRequest> request;
  std::vector<Frame> frames;          // one per entry
  std::vector<std::size_t> sequence;  // entry of every frame delivered, in order
  // Declared last so that it is destroyed first: its frame function reads frames and sequence,
  // which must outlive it.
  camera::FramePlayer player;
};

ReplayCamera& Camera() {
  static ReplayCamera camera;  // its player joins the frame thread when the library is unloaded
  return camera;
}

// Opens, appends and closes for each line, so a line is in the file before the call goes on. The
// exported calls log before they check anything, so refused calls appear too. A file that cannot
// be opened is passed over silently.
void Log(const std::string& line) {
  const char* path = std::getenv("TAGSPRITE_REPLAY_LOG");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

// Two digits a byte, lowest address first: the bytes 0x3A 0x05 give "3a05".
std::string HexBytes(const void* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// Nothing means the source is missing or unreadable, while an empty list means it was read but
// holds no entries; Camera_Init reports the two with different status values.
std::optional<std::vector<camera::ReplayEntry>> EntriesFromEnvironment() {
  std::optional<camera::CameraSource> source = camera::CameraSourceFromEnvironment();
  if (!source) return std::nullopt;
  if (source->kind == camera::SourceKind::kScript) return camera::ReadReplayScript(source->argument);
  if (source->kind == camera::SourceKind::kImages) return camera::ReplayImages(source->argument);
  return std::nullopt;
}

// Every entry's frame, decoded once at the size the reader asked for.
bool DecodeEntries(ReplayCamera& camera) {
  // The caller must have set the request. A failure leaves the lists half filled, which does no
  // harm because the next run clears both first.
  const camera::FrameRequest& request = *camera.request;
  std::map<std::string, std::size_t> decoded;
  camera.frames.clear();
  camera.sequence.clear();
  for (std::size_t i = 0; i < camera.entries.size(); ++i) {
    const camera::ReplayEntry& entry = camera.entries[i];
    Frame frame(camera::PackedFrameBytes(request.width, request.height));
    if (entry.path.empty()) {
      camera::FillGreyFrame(frame, kBlankLuminance);
    } else if (auto known = decoded.find(entry.path); known != decoded.end()) {
      // An image named again is copied from the earlier frame instead of being decoded a second
      // time.
      frame = camera.frames[known->second];
    } else {
      std::optional<Frame> image = camera::DecodeImageFrame(entry.path, request.width, request.height);
      if (!image) {
        std::fprintf(stderr, "camera: cannot read %s\n", entry.path.c_str());
        return false;
      }
      frame = std::move(*image);
      // The index i is also the position in frames, because each pass of the loop pushes exactly
      // one frame.
      decoded.emplace(entry.path, i);
    }
    camera.frames.push_back(std::move(frame));
    // A count repeats the index, not the pixels: counts 2, 1 and 3 give the sequence 0 0 1 2 2 2.
    camera.sequence.insert(camera.sequence.end(), static_cast<std::size_t>(entry.count), i);
  }
  return true;
}

}  // namespace

extern "C" {

// Writes *status only when the source fails, and a null status is refused. A second call without
// Camera_Deinit between returns 1 and does not read the environment again.
__attribute__((visibility("default"))) std::int32_t Camera_Init(std::uint32_t* status) {
  Log("Camera_Init status=" + std::to_string(status != nullptr ? *status : 0xFFFFFFFFu));
  if (status == nullptr) return 0;
  ReplayCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  if (camera.initialised) return 1;
  std::optional<std::vector<camera::ReplayEntry>> entries = EntriesFromEnvironment();
  if (!entries) {
    *status = camera::kStatusBadSource;
    return 0;
  }
  if (entries->empty()) {
    *status = camera::kStatusNoSource;
    return 0;
  }
  camera.entries = std::move(*entries);
  camera.initialised = true;
  return 1;
}

__attribute__((visibility("default"))) std::int32_t Camera_Begin(const CaptureBlock* block) {
  // Dumps only the bytes before the callback member and reduces the pointer to present or absent,
  // since an address can change from run to run. A null block logs "null no-callback".
  Log("Camera_Begin " + (block != nullptr ? HexBytes(block, offsetof(CaptureBlock, callback)) : std::string("null")) +
      (block != nullptr && block->callback != nullptr ? " callback" : " no-callback"));
  ReplayCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  if (!camera.initialised || camera.request) return 0;
  camera.request = camera::ReadCaptureBlock(block);
  if (!camera.request || !camera::StartStreaming() || !DecodeEntries(camera)) {
    // Clearing the request lets a later Camera_Begin try again after any of the three steps
    // failed.
    camera.request.reset();
    return 0;
  }
  const int interval = camera::PositiveIntegerSetting("TAGSPRITE_REPLAY_INTERVAL_MS", kDefaultIntervalMs);
  // The frame function uses frames and sequence without taking the mutex, so both must be complete
  // before Start and stay unchanged until Stop. It returns a copy of the stored frame, which
  // leaves the original for later repeats.
  camera.player.Start(
      camera.sequence.size(), [&camera](std::size_t index) { return camera.frames[camera.sequence[index]]; },
      std::chrono::milliseconds(interval), camera.request->callback);
  return 1;
}

__attribute__((visibility("default"))) std::int32_t Camera_End() {
  Log("Camera_End");
  ReplayCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  if (!camera.request) return 0;
  // Stop comes before the reset, because a cleared request allows Camera_Begin to rebuild the
  // lists the player reads.
  camera.player.Stop();
  camera.request.reset();
  return 1;
}

// Works with or without a Camera_End before it, as it stops the player itself. The old entries
// stay in place until the next successful Camera_Init replaces them.
__attribute__((visibility("default"))) std::int32_t Camera_Deinit() {
  Log("Camera_Deinit");
  ReplayCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  if (!camera.initialised) return 0;
  camera.player.Stop();
  camera.request.reset();
  camera.properties.Clear();
  camera.initialised = false;
  return 1;
}

__attribute__((visibility("default"))) std::int32_t Camera_GetProperty(std::uint32_t property, std::uint32_t* value) {
  Log("Camera_GetProperty " + std::to_string(property));
  ReplayCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  // Needs no initialised library; the ended flag and the delivered count come from the player at
  // the time of the call.
  return camera::AnswerProperty(camera.properties, {camera.player.ended(), camera.player.delivered()}, property, value);
}

// Accepted before Camera_Init as well. Values last across Camera_End and a new Camera_Begin, and
// are dropped by Camera_Deinit.
__attribute__((visibility("default"))) std::int32_t Camera_SetProperty(std::uint32_t property, std::uint32_t value) {
  Log("Camera_SetProperty " + std::to_string(property) + " " + std::to_string(value));
  ReplayCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  return camera.properties.Set(property, value) ? 1 : 0;
}

}  // extern "C"
