/*
 * Turns the text of an environment variable into a source kind and an argument, and probes the
 * file system for what it names. Parsing looks at the form of the text, except that the default
 * webcam is searched for on the spot; SourceIsPresent does the check on disk afterwards. An image
 * pattern stays text until ExpandImagePattern runs, so two expansions can differ if files come or
 * go in between.
 */
#include "camera/camera_source.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace camera {
namespace {

struct SourcePrefix {
  std::string_view prefix;
  SourceKind kind;
};

// clang-format off
constexpr SourcePrefix kSourcePrefixes[] = {
    {"v4l2:", SourceKind::kV4l2},
    {"file:", SourceKind::kFile},
    {"images:", SourceKind::kImages},
    {"script:", SourceKind::kScript},
};
// clang-format on

bool IsCharacterDevice(const std::string& path) {
  // stat follows symbolic links, so a link to a device counts as the device.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<CameraSource> ParseCameraSource(std::string_view text) {
  // With no webcam present this still succeeds, with an empty argument; SourceIsPresent is what
  // turns it down.
  if (text.empty() || text == "v4l2" || text == "v4l2:") return CameraSource{SourceKind::kV4l2, FirstV4l2Device()};
  if (text == "test") return CameraSource{SourceKind::kTest, {}};
  for (const SourcePrefix& entry : kSourcePrefixes) {
    // The size test refuses a bare prefix: "file:" falls through to nullopt, while "file:a.mp4"
    // gives kFile with "a.mp4".
    if (text.starts_with(entry.prefix) && text.size() > entry.prefix.size()) {
      return CameraSource{entry.kind, std::string(text.substr(entry.prefix.size()))};
    }
  }
  return std::nullopt;
}

std::optional<CameraSource> CameraSourceFromEnvironment() {
  const char* text = std::getenv("TAGSPRITE_CAMERA_SOURCE");
  return ParseCameraSource(text == nullptr ? std::string_view{} : std::string_view{text});
}

std::string FirstV4l2Device() {
  for (int n = 0; n < 64; ++n) {
    std::string path = "/dev/video" + std::to_string(n);
    if (IsCharacterDevice(path)) return path;
  }
  return {};
}

std::vector<std::string> ExpandImagePattern(const std::string& pattern) {
  std::vector<std::string> paths;
  glob_t found{};
  // The order is left to the sort below, which compares bytes: "img10.png" comes before
  // "img2.png".
  if (::glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
      if (IsRegularFile(found.gl_pathv[i])) paths.emplace_back(found.gl_pathv[i]);
    }
  }
  ::globfree(&found);
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool SourceIsPresent(const CameraSource& source) {
  switch (source.kind) {
    case SourceKind::kV4l2: return !source.argument.empty() && IsCharacterDevice(source.argument);
    case SourceKind::kFile:
    case SourceKind::kScript: return IsRegularFile(source.argument);
    case SourceKind::kImages: return !ExpandImagePattern(source.argument).empty();
    case SourceKind::kTest: return true;
  }
  return false;
}

int PositiveIntegerSetting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr) return fallback;
  const std::string_view view(text);
  int value = 0;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  // The whole text must be a number that fits an int: "12" gives 12, while "12fps", "0", "-3" and
  // an overflowing value give the fallback.
  return error == std::errc{} && end == view.data() + view.size() && value > 0 ? value : fallback;
}

}  // namespace camera
