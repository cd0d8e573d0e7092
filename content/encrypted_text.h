#pragma once
// The encrypted-text form a symbol holds: a 4-character check prefix (the XOR of the cipher
// text's characters and its complement, both written letter first), then the cipher text.

#include <cstddef>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::size_t kEncryptedTextPrefixLength = 4;

// Empty when EncryptText refuses the text (empty or too long).
std::string MakeEncryptedText(std::string_view password, std::string_view text);

// True when `text` has the form: at least 20 characters, a body of whole 8-character groups
// of "0"-"9" and "A"-"Z", and a prefix that matches the body. A recognised text may still be
// one that no password opens (a body of an odd number of blocks).
bool IsEncryptedText(std::string_view text);

}  // namespace content
