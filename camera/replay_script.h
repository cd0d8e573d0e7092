#pragma once
// The frame list of the replay library: image files, each shown for a number of frames, and
// blank grey frames between them. A script file has one entry a line, "PATH [COUNT]" or
// "blank [COUNT]" (COUNT 1 when left out); relative paths start at the script's folder; empty
// lines and lines starting with '#' are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace camera {

struct ReplayEntry {
  std::string path;  // empty: a blank frame
  int count = 1;
};

// Nothing when a line is malformed (a count that is no positive number, text after it).
std::optional<std::vector<ReplayEntry>> ParseReplayScript(std::string_view text, const std::string& folder);

std::optional<std::vector<ReplayEntry>> ReadReplayScript(const std::string& path);

// One entry for every image of a pattern, in name order.
std::vector<ReplayEntry> ReplayImages(const std::string& pattern);

}  // namespace camera
