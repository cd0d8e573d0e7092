#pragma once
// Password encryption of a text: FEAL-32X in ECB over a length- and checksum-headed buffer,
// written with the characters of cipher_characters.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/feal_cipher.h"

namespace content {

// The length header is 16 bits wide.
inline constexpr std::size_t kMaxCipherPlainLength = 0xFFFF;

// The XOR of all bytes: the checksum of the plain text in the header and of the characters in
// the encrypted-text prefix.
std::uint8_t XorOfBytes(std::string_view bytes);

// The 128-bit key of a password (Shift_JIS bytes).
FealKey DeriveFealKey(std::string_view password);

// The cipher text of `text`: 2 * ((len + 11) / 8 * 8) characters. Empty when the text is empty
// or longer than kMaxCipherPlainLength, neither of which a header can describe.
std::string EncryptText(std::string_view password, std::string_view text);

// The plain text, or nothing when the cipher text is not a whole number of blocks (16
// characters each) or its header does not check out under this password.
std::optional<std::string> DecryptText(std::string_view password, std::string_view cipherText);

}  // namespace content
