/*
 * Converts valid UTF-8 to Shift_JIS, first in one piece and, when that fails, character by
 * character, so that one character without a Shift_JIS form costs a single mark and not the whole
 * text.
 */
#include "editor/qt/decoded_text.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace editor_qt {
namespace {

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The lead byte gives the length: 0x41 is 1, 0xC3 is 2, 0xE3 is 3, 0xF0 is 4. This holds only for
// input already checked as UTF-8.
std::size_t Utf8LengthAt(std::string_view utf8, std::size_t at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, utf8.size() - at);
}

}  // namespace

std::string DecodedTextAsShiftJis(std::string_view decoded) {
  // ASCII reads the same both ways; Shift_JIS text is seldom valid UTF-8.
  if (IsAscii(decoded) || !platform::IsValidUtf8(decoded)) return std::string(decoded);
  if (auto whole = platform::Utf8ToCp932(decoded); whole.text) return *std::move(whole.text);
  std::string out;
  for (std::size_t at = 0; at < decoded.size();) {
    const std::size_t length = Utf8LengthAt(decoded, at);
    const auto one = platform::Utf8ToCp932(decoded.substr(at, length));
    out += one.text ? *one.text : std::string(kNoShiftJisFormMark);
    at += length;
  }
  return out;
}

}  // namespace editor_qt
