/*
 * Finds the fixed message text for a result code and composes the detail shown beneath it, where
 * the pixel cap's explanation takes precedence over the reader's own reason.
 */
#include "editor_decoder/decode_messages.h"

namespace editor_decoder {

std::string_view DecodeMessageFor(DecodeResult code) {
  for (const DecodeMessage& message : kDecodeMessages) {
    if (message.code == code) return message.text;
  }
  return {};
}

std::string DecodeFailureDetail(std::string_view path, const image_files::ImageRead& read) {
  std::string detail(path);
  const std::string_view cause =
      read.status == image_files::ReadStatus::kTooLarge ? kPixelCapDetail : std::string_view(read.reason);
  if (!cause.empty()) detail.append("\n").append(cause);
  return detail;
}

}  // namespace editor_decoder
