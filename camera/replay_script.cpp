/*
 * Builds the entry list of a replay, from a script's text or from an image pattern, and maps frame
 * numbers back to entries. Reading a script passes its bytes and its folder to the parser, which
 * gives up on the first bad line. ReplaySchedule then keeps running totals of the counts, so
 * finding a frame's entry is a binary search.
 */
#include "camera/replay_script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "camera/camera_source.h"
#include "platform/file_input.h"

namespace camera {
namespace {

constexpr std::string_view kBlankEntry = "blank";

std::optional<ReplayEntry> ParseEntry(const std::string& line, const std::string& folder) {
  std::istringstream words(line);
  std::string name;
  std::string countText;
  std::string rest;
  words >> name >> countText >> rest;
  // Words are split at white space, so a path containing a space cannot be written in a script.
  if (!rest.empty()) return std::nullopt;
  ReplayEntry entry;
  if (!countText.empty()) {
    const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), entry.count);
    // The end check refuses "3x", and the error code refuses a number too large for int.
    if (error != std::errc{} || end != countText.data() + countText.size() || entry.count < 1) return std::nullopt;
  }
  if (name != kBlankEntry) {
    const std::filesystem::path path(name);
    entry.path = path.is_absolute() ? name : (std::filesystem::path(folder) / path).string();
  }
  return entry;
}

}  // namespace

std::optional<std::vector<ReplayEntry>> ParseReplayScript(std::string_view text, const std::string& folder) {
  std::vector<ReplayEntry> entries;
  std::int64_t frames = 0;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::optional<ReplayEntry> entry = ParseEntry(line, folder);
    if (!entry) return std::nullopt;
    frames += entry->count;
    // Checked on each line, so the 64-bit sum stops growing long before it could overflow.
    if (frames > kMaxReplayFrames) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  // A script of comments alone gives an empty list, which callers can tell from a malformed one.
  return entries;
}

std::optional<std::vector<ReplayEntry>> ReadReplayScript(const std::string& path) {
  const platform::FileInput script = platform::ReadRegularFile(path, kMaxReplayScriptBytes);
  if (script.status != platform::FileInputStatus::kOk) return std::nullopt;
  return ParseReplayScript(script.bytes, std::filesystem::path(path).parent_path().string());
}

std::vector<ReplayEntry> ReplayImages(const std::string& pattern) {
  std::vector<ReplayEntry> entries;
  for (std::string& path : ExpandImagePattern(pattern)) entries.push_back({std::move(path), 1});
  return entries;
}

ReplaySchedule::ReplaySchedule(const std::vector<ReplayEntry>& entries) {
  ends_.reserve(entries.size());
  std::size_t end = 0;
  // Counts 3, 1, 2 are stored as 3, 4, 6.
  for (const ReplayEntry& entry : entries) ends_.push_back(end += static_cast<std::size_t>(entry.count));
}

std::size_t ReplaySchedule::EntryOfFrame(std::size_t frame) const {
  // The first end above the frame marks its entry: with ends 3, 4, 6, frame 2 gives entry 0 and
  // frame 3 gives entry 1. A frame at or past the total gives an index outside the entries.
  return static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), frame) - ends_.begin());
}

}  // namespace camera
