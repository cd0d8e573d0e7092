#pragma once
// The escaping of vCard 3.0 values and the folding of long lines, shared by the name card file
// and the address book.

#include <string>
#include <string_view>

namespace reader {

// A text value as vCard 3.0 writes it: "\" ";" "," escaped with a backslash, every line break
// (CR LF, CR or LF) written "\n", so no value can end its line or add a component.
std::u16string VcardEscaped(std::u16string_view value);

// A content line (UTF-8, without its line end) folded after at most 75 octets, never inside a
// UTF-8 character, with its CR LF.
std::string FoldedVcardLine(std::string_view line);

}  // namespace reader
