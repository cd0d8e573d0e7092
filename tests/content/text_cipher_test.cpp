/*
 * Tests the text encryption from the bottom up: the block cipher against fixed numbers, the
 * two-character spelling of a byte, whole texts under a password, and last the form that puts four
 * check characters in front of the cipher text. MakeEncryptedText gives that whole form, so a test
 * that passes it on to DecryptText cuts the first 4 characters off. IsEncryptedText judges a form
 * without a password, while DecryptText gives nullopt when the password does not open the text.
 * The random texts come from an engine with a fixed seed, so a length that fails will fail again
 * on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "content/cipher_characters.h"
#include "content/encrypted_text.h"
#include "content/feal_cipher.h"
#include "content/shift_jis_literal.h"
#include "content/text_cipher.h"

namespace content {
namespace {

using content_test::Sj;

TEST(FealCipher, PublishedCheckValue) {
  const FealKey key{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  const FealSubkeys subkeys = FealKeySchedule(key);
  // The first subkeys are checked before any block, so a fault in the key schedule shows apart
  // from one in the rounds.
  EXPECT_EQ(subkeys[0], 0x7519);
  EXPECT_EQ(subkeys[1], 0x71F9);
  EXPECT_EQ(subkeys[2], 0x84E9);
  EXPECT_EQ(subkeys[3], 0x4886);
  const FealBlock cipher = FealEncryptBlock(FealBlock{}, subkeys);
  EXPECT_EQ(cipher, (FealBlock{0x9C, 0x9B, 0x54, 0x97, 0x3D, 0xF6, 0x85, 0xF8}));
  EXPECT_EQ(FealDecryptBlock(cipher, subkeys), FealBlock{});
}

// Values below 100 are spelled as two decimal digits. From 100 up, the rest is split by 6 into a
// letter and a digit: 200 - 100 = 100 = 16 * 6 + 4, which gives Q4. The 100 digit pairs and 26 * 6
// letter pairs cover exactly 256 values.
TEST(CipherCharacters, EveryByteInBothOrders) {
  EXPECT_EQ(ByteToChars(7), (std::array{'0', '7'}));
  EXPECT_EQ(ByteToChars(7, PairOrder::kDigitFirst), (std::array{'0', '7'}));
  EXPECT_EQ(ByteToChars(100), (std::array{'A', '0'}));
  EXPECT_EQ(ByteToChars(200), (std::array{'Q', '4'}));
  EXPECT_EQ(ByteToChars(200, PairOrder::kDigitFirst), (std::array{'4', 'Q'}));
  EXPECT_EQ(ByteToChars(255), (std::array{'Z', '5'}));
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    for (PairOrder order : {PairOrder::kLetterFirst, PairOrder::kDigitFirst}) {
      const auto pair = ByteToChars(byte, order);
      // CharsToByte is not told the order, so it has to find it from which of the two characters
      // is the letter.
      EXPECT_EQ(CharsToByte(pair[0], pair[1]), byte) << v;
    }
  }
}

// Every pair in a cipher text puts its letter first, except right after a two-digit pair.
void ExpectPairOrder(const std::string& cipherText) {
  // In the cipher text Z1 44 4Q H1, the digits 44 make the next pair start with its digit, and H1
  // is back to letter first because 4Q holds a letter.
  bool previousWasDigits = false;
  for (std::size_t i = 0; i < cipherText.size(); i += 2) {
    const bool firstIsLetter = cipherText[i] >= 'A';
    const bool secondIsLetter = cipherText[i + 1] >= 'A';
    // A pair of two digits looks the same in both orders, so it only sets the flag for the pair
    // after it.
    if (firstIsLetter || secondIsLetter) {
      EXPECT_EQ(firstIsLetter, !previousWasDigits) << cipherText << " at " << i;
    }
    previousWasDigits = !firstIsLetter && !secondIsLetter;
  }
}

TEST(TextCipher, RoundTripsTextsOfEveryLength) {
  std::mt19937 engine(4);
  // In Shift_JIS the second byte of 表, ソ and 能 is 0x5C, the backslash, which byte-wise text code
  // easily mistakes for a character.
  const std::string kanji = Sj("漢字表ソ能");
  for (std::size_t length = 1; length <= 300; ++length) {
    std::string text;
    while (text.size() < length) {
      const int pick = std::uniform_int_distribution<int>(0, 3)(engine);
      // A two-byte character is added only if it still fits, so the text ends at exactly the
      // wanted length.
      if (pick == 0 && text.size() + 2 <= length) {
        text += kanji.substr(2 * std::uniform_int_distribution<std::size_t>(0, 4)(engine), 2);
      } else {
        // Any byte value may come up, zero included, so the cipher has to carry the length itself
        // and not stop at a terminator.
        text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(engine));
      }
    }
    const std::string password = Sj("パス") + std::to_string(length);
    const std::string cipherText = EncryptText(password, text);
    // The text and four more bytes are rounded up to whole 8-byte blocks, and each byte becomes
    // two characters.
    ASSERT_EQ(cipherText.size(), 2 * ((length + 11) / 8 * 8)) << length;
    ExpectPairOrder(cipherText);
    EXPECT_EQ(DecryptText(password, cipherText), text) << length;
    EXPECT_EQ(DecryptText(password + "x", cipherText), std::nullopt) << length;
  }
}

TEST(TextCipher, FormLengths) {
  struct Case {
    std::size_t textLength;
    std::size_t cipherLength;
  };
  // The lengths lie on both sides of a step: 4 + 4 bytes fill one block (16 characters), 5 + 4
  // need two (32), and 12 and 13 do the same one block later.
  for (const Case c : {Case{1, 16}, Case{4, 16}, Case{5, 32}, Case{12, 32}, Case{13, 48}}) {
    const std::string form = MakeEncryptedText("pw", std::string(c.textLength, 'a'));
    EXPECT_EQ(form.size(), 4 + c.cipherLength) << c.textLength;
    EXPECT_TRUE(IsEncryptedText(form)) << form;
  }
}

TEST(TextCipher, RefusesWhatNoHeaderCanDescribe) {
  EXPECT_EQ(EncryptText("pw", ""), "");
  EXPECT_EQ(MakeEncryptedText("pw", ""), "");
  // The limit itself is allowed, as the round trip below shows; one byte more gives an empty
  // result.
  EXPECT_EQ(EncryptText("pw", std::string(kMaxCipherPlainLength + 1, 'a')), "");
  const std::string longest(kMaxCipherPlainLength, 'a');
  EXPECT_EQ(DecryptText("pw", EncryptText("pw", longest)), longest);
  // None of these is a whole number of 16-character blocks, or it is empty.
  for (const char* bad : {"", "0", "000000000000000", "00000000000000000"}) {
    EXPECT_EQ(DecryptText("pw", bad), std::nullopt) << bad;
  }
}

// Stored passwords and every symbol ever made depend on the key salts. These forms were
// written once, one under each of the four salts, and have to read back forever.
TEST(TextCipher, KeySaltsStayAsTheyWere) {
  struct Stored {
    const char* password;  // its weighted byte sum mod 4 picks the salt
    const char* form;
  };
  // clang-format off
  const Stored stored[] = {
      {"dddd", "A2I5Z1444QH1821K3739773A912KF4734JP4"},      // salt 0
      {"a", "99J2C3A4H1G1L4151LC06369010PC5G5A072"},         // salt 1
      {"bb", "22W1W0S2552GQ1724HR4Z419954Z74644XB1"},        // salt 2
      {"password", "E2N9N4F1Q015446HG5T2Y5C3O3K508292C94"},  // salt 3
  };
  // clang-format on
  for (const Stored& s : stored) {
    // Encryption has no random part: the same password and text must give the same characters each
    // time.
    EXPECT_EQ(MakeEncryptedText(s.password, "Glyphwright"), s.form) << s.password;
    EXPECT_EQ(DecryptText(s.password, std::string_view(s.form).substr(4)), "Glyphwright") << s.password;
  }
}

TEST(IsEncryptedText, AcceptsTheFormOnly) {
  const std::string form = MakeEncryptedText(Sj("鍵"), Sj("本文です"));
  ASSERT_TRUE(IsEncryptedText(form));

  std::string lower = form;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string changed = form;
  // The check is the XOR of the body, so changing a single character always breaks it. Choosing
  // between 1 and 2 makes sure the character really changes.
  changed[10] = changed[10] == '1' ? '2' : '1';
  std::string prefix = form;
  prefix[1] = prefix[1] == '1' ? '2' : '1';
  std::string complement = form;  // the check and the body still agree; only the complement is off
  complement[3] = complement[3] == '1' ? '2' : '1';
  std::string tail = form;
  tail.back() = '-';
  // Cutting 8 characters leaves a body of whole groups of eight, so that form has to fail on its
  // check and not on its length.
  for (const std::string& bad : {lower, changed, prefix, complement, tail, form.substr(0, form.size() - 8), form + "0",
                                 std::string(), form.substr(4)}) {
    EXPECT_FALSE(IsEncryptedText(bad)) << bad;
  }
}

TEST(IsEncryptedText, AcceptsABodyThatNoPasswordOpens) {
  // 24 characters: whole groups of eight, but not whole blocks of sixteen.
  const std::string body = "0123456789ABCDEFGHIJKLMN";
  // The bytes of this body XOR to 14, so the check is 14 and the complement, 241, is spelled X3.
  const std::uint8_t x = XorOfBytes(body);
  const auto check = ByteToChars(x);
  const auto complement = ByteToChars(static_cast<std::uint8_t>(x ^ 0xFF));
  const std::string form = std::string{check[0], check[1], complement[0], complement[1]} + body;
  ASSERT_TRUE(IsEncryptedText(form));
  for (const char* password : {"a", "pw", "0123456789ABCDEF0123456789ABCDEF"}) {
    EXPECT_EQ(DecryptText(password, form.substr(4)), std::nullopt) << password;
  }
}

}  // namespace
}  // namespace content
