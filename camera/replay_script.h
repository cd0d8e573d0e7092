#pragma once
// The frame list of the replay library: image files, each shown for a number of frames, and
// blank grey frames between them. A script file has one entry a line, "PATH [COUNT]" or
// "blank [COUNT]" (COUNT 1 when left out); relative paths start at the script's folder; empty
// lines and lines starting with '#' are skipped. Images are read only when their frames are due.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace camera {

struct ReplayEntry {
  std::string path;  // empty: a blank frame
  int count = 1;
};

// The frames of one script, its counts added up, are at most this many. A hundred million frames
// play for over 115 days at the default interval, so a larger count is a slip, and every frame
// of a replay stays countable in the 32-bit counter the library reports.
inline constexpr std::int64_t kMaxReplayFrames = 100'000'000;

// A script file holds at most this many bytes: some 40,000 entries of 100-character paths.
inline constexpr std::size_t kMaxReplayScriptBytes = 4 * 1024 * 1024;

// Nothing when a line is malformed (a count that is no positive number, text after it) or the
// counts add up to more than kMaxReplayFrames.
std::optional<std::vector<ReplayEntry>> ParseReplayScript(std::string_view text, const std::string& folder);

// Nothing, too, when the file is not a regular file (a FIFO is refused without waiting on it),
// cannot be read or holds more than kMaxReplayScriptBytes.
std::optional<std::vector<ReplayEntry>> ReadReplayScript(const std::string& path);

// One entry for every image of a pattern, in name order.
std::vector<ReplayEntry> ReplayImages(const std::string& pattern);

// Which entry each frame of a replay shows, the entries played in order, each for its count.
class ReplaySchedule {
 public:
  explicit ReplaySchedule(const std::vector<ReplayEntry>& entries);

  std::size_t frames() const { return ends_.empty() ? 0 : ends_.back(); }
  // The entry of frame `frame` (below frames()).
  std::size_t EntryOfFrame(std::size_t frame) const;

 private:
  std::vector<std::size_t> ends_;  // the frame after each entry's last
};

}  // namespace camera
