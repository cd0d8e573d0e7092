/*
 * Finds a message by linear search through kDecodeMessages, where the first matching entry wins.
 */
#include "editor_decoder/decode_messages.h"

namespace editor_decoder {

std::string_view DecodeMessageFor(DecodeResult code) {
  for (const DecodeMessage& message : kDecodeMessages) {
    if (message.code == code) return message.text;
  }
  return {};
}

}  // namespace editor_decoder
