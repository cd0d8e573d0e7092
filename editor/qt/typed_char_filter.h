#pragma once
// Screens typed characters of the form edits byte by byte, in Shift_JIS, before an edit sees
// them. The state carries across key presses: the byte after a lead byte is its trail byte.

#include <cstdint>

namespace editor_qt {

enum class FilterClass : int {
  kEverything = 0,
  kSingleByte = 1,   // half-width katakana and space included
  kAsciiNoSpace = 2, // mail addresses and URLs
  kDialable = 3,     // telephone numbers
};

class TypedCharFilter {
 public:
  explicit TypedCharFilter(FilterClass filter_class) : class_(filter_class) {}

  // True when the byte may reach the edit.
  bool Accept(std::uint8_t byte);

  FilterClass filter_class() const { return class_; }

 private:
  FilterClass class_;
  bool lead_byte_seen_ = false;
};

bool IsShiftJisLeadByte(std::uint8_t byte);

}  // namespace editor_qt
