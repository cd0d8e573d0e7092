#pragma once
// Fills the placeholders of a string resource. Resource files come from outside the program, so
// they are never used as printf formats: only "%s" and "%d" are filled, in order, and every other
// character (another "%" included) stands as written.

#include <initializer_list>
#include <string>
#include <string_view>

namespace reader {

// Replaces the successive "%s" and "%d" of `pattern` by `values` (numbers are passed as their
// text); placeholders beyond the values are left out.
std::u16string FormatResource(std::u16string_view pattern, std::initializer_list<std::u16string_view> values);

}  // namespace reader
