/*
 * Wraps cipher text in a check prefix and tests whether a text carries a matching one. Both
 * directions take the XOR over the written characters, not over the bytes they stand for, so a
 * text can be recognised without the password.
 */
#include "content/encrypted_text.h"

#include <cstdint>

#include "content/cipher_characters.h"
#include "content/text_cipher.h"

namespace content {
namespace {

constexpr std::size_t kMinEncryptedTextLength = kEncryptedTextPrefixLength + 16;

constexpr bool IsCipherCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The byte of a prefix pair, written letter first or as two digits. Unlike CharsToByte it
// takes the pair in one order only, as the prefix is always written.
std::uint8_t PrefixPairValue(char p, char q) {
  const int first = static_cast<unsigned char>(p);
  const int second = static_cast<unsigned char>(q);
  // The offsets replace subtracting 'A' and '0' and vanish modulo 256: "A0" gives 6 * 94 + 48 =
  // 612, which is 100, and "00" gives 10 * 72 + 48 = 768, which is 0.
  const int value = p >= 'A' && p <= 'Z' ? 6 * (first + 29) + second : 10 * (first + 24) + second;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string MakeEncryptedText(std::string_view password, std::string_view text) {
  const std::string cipherText = EncryptText(password, text);
  if (cipherText.empty()) return {};
  const std::uint8_t x = XorOfBytes(cipherText);
  const auto check = ByteToChars(x);
  const auto complement = ByteToChars(static_cast<std::uint8_t>(x ^ 0xFF));
  // An XOR of 5 has the complement 250, so the prefix is "05Z0".
  std::string form{check[0], check[1], complement[0], complement[1]};
  return form + cipherText;
}

bool IsEncryptedText(std::string_view text) {
  // The length is tested first, so that the subtraction cannot wrap and the four prefix characters
  // exist.
  if (text.size() < kMinEncryptedTextLength || (text.size() - kEncryptedTextPrefixLength) % 8 != 0) return false;
  const std::uint8_t check = PrefixPairValue(text[0], text[1]);
  const std::uint8_t complement = PrefixPairValue(text[2], text[3]);
  if (check != static_cast<std::uint8_t>(complement ^ 0xFF)) return false;
  const std::string_view body = text.substr(kEncryptedTextPrefixLength);
  for (char c : body) {
    if (!IsCipherCharacter(c)) return false;
  }
  return XorOfBytes(body) == check;
}

}  // namespace content
