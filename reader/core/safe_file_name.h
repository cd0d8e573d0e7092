#pragma once
// Names and numbers read from a symbol become parts of file names. Whatever a symbol holds, the
// part must name a file inside its folder: no path separators, no "..", no leading dot that would
// hide the file or climb out of the folder, no control characters.

#include <string>
#include <string_view>

namespace reader {

// `part` with '/', '\', control characters (below U+0020 and U+007F) and every ".." replaced by
// '_', and a leading '.' replaced by '_'.
std::u16string SafeFileNamePart(std::u16string_view part);

}  // namespace reader
