#pragma once
// The earlier reader's handling of the engine's texts: UTF-8 byte units turned into characters in
// place, and the abbreviated address words of the company card expanded.

#include <span>
#include <string>
#include <string_view>

#include "reader_engine/terminated_text.h"

namespace reader_lite {

// Turns the UTF-8 sequences among the byte units of `text` (0-terminated) into UTF-16 characters
// in place: below 0x80 one unit, a lead 0xC0 ... 0xDF and one more, a lead 0xF0 ... 0xF7 and
// three more (a surrogate pair), any other lead and two more; a sequence cut off by the end stops
// the conversion. The units left over become 0.
void DecodeUtf8InPlace(std::span<char16_t> text);

using reader_engine::TextOf;

// S 段, R 巷, L 弄, H 號, E 之, F 樓, M 室; every other character as it is.
std::u16string ExpandLiteAddress(std::u16string_view address);

}  // namespace reader_lite
