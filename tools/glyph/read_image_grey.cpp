/*
 * Picks the grey reader for an image file by its format and brings the readers' differing results
 * to one DecodeResult.
 */
#include "tools/glyph/read_image_grey.h"

#include "editor_decoder/decode_sources.h"
#include "image_files/image_limits.h"
#include "image_files/other_formats.h"
#include "tools/glyph/decode_top_down_bmp.h"

namespace glyph_cli {

using image_files::kMaxDecodedPixels;

editor_decoder::DecodeResult ReadPicture(const std::string& path, image_files::ImageFormat format,
                                         std::string_view extension, DecodablePicture& picture,
                                         image_files::ImageRead& read) {
  editor_decoder::GreyImage& grey = picture.grey;
  // Reset first, since the caller may reuse the picture and only the BMP reader is handed this
  // flag.
  picture.singleThreshold = false;
  if (format == image_files::ImageFormat::kUnknown) format = image_files::ReadFormatOfExtension(extension);
  switch (format) {
    case image_files::ImageFormat::kJpeg: return editor_decoder::ReadJpegGrey(path, grey, &read);
    case image_files::ImageFormat::kPng: return editor_decoder::ReadPngGrey(path, grey, &read);
    // This reader and the next two return an ImageRead, so they break to the shared conversion
    // below, while the others fill `read` through a pointer and return their own code.
    case image_files::ImageFormat::kGif: read = image_files::GifReadGrey(path, grey, kMaxDecodedPixels); break;
    case image_files::ImageFormat::kWebp: read = image_files::WebpReadGrey(path, grey, kMaxDecodedPixels); break;
    case image_files::ImageFormat::kTiff: read = image_files::TiffReadGrey(path, grey, kMaxDecodedPixels); break;
    default: return ReadBmpAnyRowOrderGrey(path, grey, picture.singleThreshold, &read);
  }
  return editor_decoder::DecodeResultOf(read.status);
}

}  // namespace glyph_cli
