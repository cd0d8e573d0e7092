#pragma once
// Shift_JIS to UTF-16 with the reader's own table, for devices without code page 932.

#include <string>
#include <string_view>

namespace reader_text {

// Byte by byte: 0x00-0x80 as they are, 0xA1-0xDF the half-width katakana, any other byte a lead
// whose pair is looked up ("?" for a lead or trail outside the table); a lead as the last byte
// ends the conversion.
std::u16string ConvertShiftJisBuiltIn(std::string_view bytes);

}  // namespace reader_text
