/*
 * Builds the messages for a camera source that cannot be opened or played, in the form of the
 * source's name, a colon and the cause. Files and devices are looked at again with stat to find
 * the cause, while playback errors are sorted by their GStreamer domain and code. The checks run
 * from the most specific cause to the most general, so their order decides which message the user
 * sees.
 */
#include "camera/source_problem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace camera {
namespace {

std::string WithSource(const CameraSource& source, const std::string& cause) {
  return SourceName(source) + ": " + cause;
}

// Whether `path` is there as the kind of file the source needs; else why not.
std::string PathProblem(const std::string& path, bool device) {
  struct stat info {};
  // errno has to be read straight after the failing stat, before another call can change it.
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (device && !S_ISCHR(info.st_mode)) return "not a video device";
  if (!device && !S_ISREG(info.st_mode)) return "not a regular file";
  // The path exists and has the right type, so stat offers no closer reason.
  return "cannot be used";
}

}  // namespace

std::string SourceName(const CameraSource& source) {
  switch (source.kind) {
    case SourceKind::kV4l2: return "v4l2:" + source.argument;
    case SourceKind::kFile: return "file:" + source.argument;
    case SourceKind::kImages: return "images:" + source.argument;
    case SourceKind::kScript: return "script:" + source.argument;
    case SourceKind::kTest: return "test";
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return source.argument;
}

std::string DescribeMissingSource(const CameraSource& source) {
  switch (source.kind) {
    case SourceKind::kV4l2:
      // An empty argument means there is no device path to examine, so this case comes before
      // PathProblem.
      if (source.argument.empty()) return "v4l2: no webcam (none of /dev/video0 ... /dev/video63 is present)";
      return WithSource(source, PathProblem(source.argument, true));
    case SourceKind::kFile:
    case SourceKind::kScript: return WithSource(source, PathProblem(source.argument, false));
    case SourceKind::kImages: return WithSource(source, "no file matches");
    case SourceKind::kTest: break;
  }
  return WithSource(source, "cannot be used");
}

std::string DescribeUnknownSource(std::string_view text) {
  return "TAGSPRITE_CAMERA_SOURCE '" + std::string(text) +
         "' names no source (v4l2:DEVICE, file:VIDEO, images:GLOB, script:FILE or test)";
}

std::string DescribeUnplayableReplay(std::string_view text) {
  const std::optional<CameraSource> source = ParseCameraSource(text);
  if (!source) return DescribeUnknownSource(text);
  // The kind is tested before presence, so a webcam setting is told it is the wrong kind even when
  // no webcam is attached.
  if (source->kind != SourceKind::kScript && source->kind != SourceKind::kImages) {
    return WithSource(*source, "the replay library plays images:GLOB and script:FILE only");
  }
  if (!SourceIsPresent(*source)) return DescribeMissingSource(*source);
  return WithSource(*source, source->kind == SourceKind::kScript
                                 ? "no entries, or a line that is neither PATH [COUNT] nor blank [COUNT]"
                                 : "no file matches");
}

std::string DescribeStreamError(const CameraSource& source, const GError* error, const std::string& missingPlugin) {
  // Both the error and its message may be null; the later tests that use the error check it again.
  const std::string message = error != nullptr && error->message != nullptr ? error->message : "stream error";
  // A named plug-in decides the cause whatever the error code says. With "X decoder" for
  // file:clip.mkv the text is "file:clip.mkv: no GStreamer plug-in for its format (X decoder
  // missing)"; without a name the bracket is left out.
  if (!missingPlugin.empty() ||
      (error != nullptr && (g_error_matches(error, GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN) ||
                            g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND)))) {
    return WithSource(source, "no GStreamer plug-in for its format" +
                                  (missingPlugin.empty() ? std::string() : " (" + missingPlugin + " missing)"));
  }
  // g_error_matches compares domain and code together, as the same code number means different
  // things in different domains.
  if (error != nullptr && g_error_matches(error, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_BUSY)) {
    return WithSource(source, "device busy (" + message + ")");
  }
  if (error != nullptr && (g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_TYPE_NOT_FOUND) ||
                           g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_WRONG_TYPE))) {
    return WithSource(source, "not a video or image (" + message + ")");
  }
  return WithSource(source, message);
}

}  // namespace camera
