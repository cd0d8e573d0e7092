#pragma once
// The bytes of a decoded symbol as the Shift_JIS text the forms take. Most symbols met today
// hold UTF-8, which the symbol does not mark; bytes that are valid UTF-8 are read as UTF-8,
// anything else as Shift_JIS, as the command-line decoder prints them.

#include <string>
#include <string_view>

namespace editor_qt {

// A UTF-8 character without a Shift_JIS form shows as this mark, so that the user sees where
// the symbol held something the forms cannot.
inline constexpr std::string_view kNoShiftJisFormMark = "\x81\xac";  // 〓

std::string DecodedTextAsShiftJis(std::string_view decoded);

}  // namespace editor_qt
