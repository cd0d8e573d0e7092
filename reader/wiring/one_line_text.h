#pragma once
// A symbol's text on one printed line of the headless run: its control characters shown as
// symbols (see VisibleControls) and its line feeds as "\n".

#include <string>
#include <string_view>

namespace reader {

std::string OneLine(std::u16string_view text);
// UTF-8 in; text that is not UTF-8 prints as U+FFFD.
std::string OneLine(std::string_view utf8);

}  // namespace reader
