/*
 * Opens an image file by path and turns a failed open into an ImageRead.
 */
#include "image_files/open_image_file.h"

#include <sys/stat.h>

#include "platform/file_input.h"

namespace image_files {

OpenImage OpenImageFile(const std::string& path, ImageRead& failure) {
  platform::FileInput input;
  OpenImage image;
  image.fd = platform::OpenRegularFile(path, input);
  if (image.fd < 0) {
    failure = {ReadStatus::kCannotOpen, input.reason};
    return image;
  }
  struct stat info {};
  // If fstat fails, size stays 0, which leaves TiffReadGrey's size check no compressed bytes to
  // allow for.
  if (::fstat(image.fd, &info) == 0) image.size = info.st_size;
  return image;
}

}  // namespace image_files
