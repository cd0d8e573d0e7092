#pragma once
// Opening an image file for a reader that checks its compressed size: a regular file only,
// opened without waiting on a FIFO.

#include <cstdint>
#include <string>

#include "image_files/read_status.h"

namespace image_files {

struct OpenImage {
  int fd = -1;            // the caller closes it (or hands it to a library that does)
  std::int64_t size = 0;  // bytes of the file
};

// fd -1 with `failure` saying why (kCannotOpen and the system's reason).
OpenImage OpenImageFile(const std::string& path, ImageRead& failure);

}  // namespace image_files
