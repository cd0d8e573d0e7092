// DecryptText and IsEncryptedText on arbitrary texts, and the cipher's round trip. The first
// byte gives the password's length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/encrypted_text.h"
#include "content/text_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Capped by the bytes after the first as well as by 32, so both substr calls stay in range: with
  // size 5 and a first byte of 40, 40 % 33 = 7 is not below 4, so the password takes all 4 bytes
  // and the text is empty.
  const std::size_t passwordLength = data[0] % 33 < size - 1 ? data[0] % 33 : size - 1;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view password = rest.substr(0, passwordLength);
  const std::string_view text = rest.substr(passwordLength);

  (void)content::DecryptText(password, text);
  // substr throws on a text shorter than four bytes, hence the check first.
  if (content::IsEncryptedText(text)) (void)content::DecryptText(password, text.substr(4));

  const std::string form = content::MakeEncryptedText(password, text);
  if (text.empty()) return 0;
  if (!content::IsEncryptedText(form)) __builtin_trap();
  const auto plain = content::DecryptText(password, std::string_view(form).substr(4));
  if (!plain || *plain != text) __builtin_trap();
  return 0;
}
