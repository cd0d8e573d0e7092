/*
 * Decides byte by byte whether typed input fits an edit's filter class. Double-byte characters
 * arrive as two calls, so the filter remembers a refused lead byte between them.
 */
#include "editor/qt/typed_char_filter.h"

namespace editor_qt {

bool IsShiftJisLeadByte(std::uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

namespace {

bool IsDialable(std::uint8_t byte) {
  return byte < 0x20 || byte == '#' || byte == '*' || (byte >= '0' && byte <= '9') || byte == 'P' || byte == 'p';
}

}  // namespace

bool TypedCharFilter::Accept(std::uint8_t byte) {
  if (class_ == FilterClass::kEverything) return true;
  // Without this, the trail byte of 83 41 would pass as the letter A.
  if (leadByteSeen_) {  // the trail byte goes with its lead byte
    leadByteSeen_ = false;
    return false;
  }
  if (IsShiftJisLeadByte(byte)) {
    leadByteSeen_ = true;
    return false;
  }
  switch (class_) {
    case FilterClass::kSingleByte: return true;
    case FilterClass::kAsciiNoSpace: return byte < 0x80 && byte != ' ';
    case FilterClass::kDialable: return IsDialable(byte);
    case FilterClass::kEverything: break;
  }
  return true;
}

}  // namespace editor_qt
