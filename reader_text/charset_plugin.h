#pragma once
// Big5 and GB2312 to UTF-16 through the charset plug-in files beside the running program, for
// devices without code pages 950 and 936.

#include <optional>
#include <string>
#include <string_view>

namespace reader_text {

// The plug-in file of `charset` (kCharsetBig5 or kCharsetGb2312) in the folder of the running
// program; nothing when that folder cannot be found or the charset has no plug-in.
std::optional<std::string> PluginPath(int charset);

// Converts byte by byte: bytes below 0x80 as they are, every other byte a lead whose pair is
// read from the file; a lead as the last byte ends the conversion. False, with `out` empty, when
// the file cannot be opened; false, with the characters so far, when an entry cannot be read.
bool ConvertWithPlugin(std::string_view bytes, int charset, std::u16string& out);

// The same with the plug-in file at `path`.
bool ConvertWithPluginFile(std::string_view bytes, int charset, const std::string& path, std::u16string& out);

}  // namespace reader_text
