#pragma once
// Screens typed characters of the form edits byte by byte, in Shift_JIS, before an edit sees
// them. The state carries across key presses: the byte after a lead byte is its trail byte.

#include <cstdint>

namespace editor_qt {

enum class FilterClass : int {
  kEverything = 0,
  kSingleByte = 1,    // half-width katakana and space included
  kAsciiNoSpace = 2,  // mail addresses and URLs
  kDialable = 3,      // telephone numbers
};

class TypedCharFilter {
 public:
  explicit TypedCharFilter(FilterClass filterClass) : class_(filterClass) {}

  // True when the byte may reach the edit.
  bool Accept(std::uint8_t byte);

  FilterClass filterClass() const { return class_; }

 private:
  FilterClass class_;
  bool leadByteSeen_ = false;
};

bool IsShiftJisLeadByte(std::uint8_t byte);

}  // namespace editor_qt
