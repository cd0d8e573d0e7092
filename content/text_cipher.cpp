/*
 * Encrypts a text by putting a length and checksum header before it, padding to whole blocks,
 * encrypting block by block and writing each byte as two characters. Decryption runs the same
 * steps backwards and returns a text only when the header agrees with it. Both directions share
 * the key derivation and the header layout, so a change to either makes existing cipher texts
 * unreadable.
 */
#include "content/text_cipher.h"

#include <array>
#include <cstdint>
#include <vector>

#include "content/cipher_characters.h"

namespace content {
namespace {

// Appended to the password before the key is derived; the password's weighted byte sum picks
// one. Every text and every stored password ever written depends on these four strings:
// they never change.
// clang-format off
constexpr std::array<std::string_view, 4> keySalts = {
    "mqx2NxyswU7uCTMY",  // weighted sum mod 4 = 0
    "7KJ6cXA6tOAroF0C",  // 1
    "01lQ55VMx6AWxHkf",  // 2
    "r90xFwXsGYesUjVh",  // 3
};
// clang-format on

constexpr std::size_t kBlockSize = 8;
constexpr std::size_t kHeaderSize = 4;  // length high, length low, checksum, its complement

// Rounds header plus text up to whole blocks: 4 text bytes fill 8, while 5 need 16.
constexpr std::size_t PaddedLength(std::size_t textLength) {
  return (textLength + kHeaderSize + kBlockSize - 1) / kBlockSize * kBlockSize;
}

FealSubkeys SubkeysOf(std::string_view password) { return FealKeySchedule(DeriveFealKey(password)); }

FealBlock BlockAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  FealBlock block{};
  for (std::size_t i = 0; i < kBlockSize; ++i) block[i] = bytes[offset + i];
  return block;
}

}  // namespace

std::uint8_t XorOfBytes(std::string_view bytes) {
  std::uint8_t x = 0;
  for (char c : bytes) x = static_cast<std::uint8_t>(x ^ static_cast<std::uint8_t>(c));
  return x;
}

FealKey DeriveFealKey(std::string_view password) {
  std::size_t weightedSum = 0;
  for (std::size_t i = 0; i < password.size(); ++i) {
    // Weights run 1, 2, 3 and repeat: "AB" gives 65 * 1 + 66 * 2 = 197, and 197 mod 4 = 1 picks
    // the second string. The unsigned cast keeps bytes above 0x7F from counting as negative where
    // char is signed.
    weightedSum += static_cast<std::uint8_t>(password[i]) * (i % 3 + 1);
  }
  std::string material(password);
  material += keySalts[weightedSum % keySalts.size()];
  FealKey key{};
  for (std::size_t j = 0; j < material.size(); ++j) {
    // Folds the material onto the key: with an 8-byte password it is 24 bytes long, and bytes 16
    // to 23 are XORed onto key bytes 0 to 7. The added j % 3 wraps within a byte.
    key[j % key.size()] ^= static_cast<std::uint8_t>(static_cast<std::uint8_t>(material[j]) + j % 3);
  }
  return key;
}

std::string EncryptText(std::string_view password, std::string_view text) {
  if (text.empty() || text.size() > kMaxCipherPlainLength) return {};
  const std::uint8_t check = XorOfBytes(text);
  std::vector<std::uint8_t> buffer(PaddedLength(text.size()), 0);
  // High byte first: a length of 300 is stored as 1 and 44.
  buffer[0] = static_cast<std::uint8_t>(text.size() >> 8);
  buffer[1] = static_cast<std::uint8_t>(text.size());
  buffer[2] = check;
  buffer[3] = static_cast<std::uint8_t>(check ^ 0xFF);
  for (std::size_t i = 0; i < text.size(); ++i) buffer[kHeaderSize + i] = static_cast<std::uint8_t>(text[i]);

  const FealSubkeys subkeys = SubkeysOf(password);
  std::string cipherText;
  cipherText.reserve(2 * buffer.size());
  // Declared outside the block loop because the pair order also depends on the last byte of the
  // block before.
  bool previousWasDigits = false;
  for (std::size_t offset = 0; offset < buffer.size(); offset += kBlockSize) {
    for (std::uint8_t byte : FealEncryptBlock(BlockAt(buffer, offset), subkeys)) {
      // A letter pair that follows a two-digit pair puts its digit first.
      const auto pair = ByteToChars(byte, previousWasDigits ? PairOrder::kDigitFirst : PairOrder::kLetterFirst);
      cipherText.append(pair.begin(), pair.end());
      previousWasDigits = byte < 100;
    }
  }
  return cipherText;
}

std::optional<std::string> DecryptText(std::string_view password, std::string_view cipherText) {
  // The empty text needs its own test, since 0 is a multiple of 16 and the header read below
  // requires at least one block.
  if (cipherText.empty() || cipherText.size() % (2 * kBlockSize) != 0) return std::nullopt;
  std::vector<std::uint8_t> buffer(cipherText.size() / 2);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = CharsToByte(cipherText[2 * i], cipherText[2 * i + 1]);

  const FealSubkeys subkeys = SubkeysOf(password);
  for (std::size_t offset = 0; offset < buffer.size(); offset += kBlockSize) {
    const FealBlock plain = FealDecryptBlock(BlockAt(buffer, offset), subkeys);
    for (std::size_t i = 0; i < kBlockSize; ++i) buffer[offset + i] = plain[i];
  }

  const std::size_t length = std::size_t{buffer[0]} << 8 | buffer[1];
  // Has to come before the text is cut out: it ensures that header and length fit the buffer. Two
  // blocks, 16 bytes, admit only lengths 5 to 12.
  if (length == 0 || PaddedLength(length) != buffer.size()) return std::nullopt;
  std::string text(buffer.begin() + kHeaderSize, buffer.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + length));
  const std::uint8_t check = XorOfBytes(text);
  if (buffer[2] != check || buffer[3] != static_cast<std::uint8_t>(check ^ 0xFF)) return std::nullopt;
  return text;
}

}  // namespace content
