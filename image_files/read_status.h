#pragma once
// What reading an image file gave, in one vocabulary for every format.

#include <string>

#include "image_files/image_limits.h"

namespace image_files {

enum class ReadStatus {
  kOk,
  kCannotOpen,  // not a regular file, or it does not open for reading
  kCannotRead,  // reading it failed part way
  kBadFormat,   // not this format, or a layout or colour space it does not read (CMYK, YCCK)
  kBadContent,  // cut short, not decodable, compressed data far too short for the size claimed
  kTooLarge,    // more pixels than kMaxImagePixels
  kNoMemory,    // its pixels cannot be held
};

// The status and, where there is one, a reason for messages: the system's for a file that
// cannot be opened or read.
struct ImageRead {
  ReadStatus status = ReadStatus::kOk;
  std::string reason;

  bool ok() const { return status == ReadStatus::kOk; }
};

// A read that ended with `status`, without a system's reason: kTooLarge names the pixel cap.
inline ImageRead ReadOf(ReadStatus status) {
  return {status, status == ReadStatus::kTooLarge ? std::string(kPixelCapText) : std::string()};
}

}  // namespace image_files
