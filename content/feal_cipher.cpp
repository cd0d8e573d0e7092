/*
 * Expands a 16-byte key into 40 subkeys and runs single 8-byte blocks through 32 rounds in either
 * direction. The key schedule has to run first, and both directions take the same subkey table.
 * Decryption undoes the encryption steps in reverse order, so a change to one needs its mirror in
 * the other. Nothing is kept between calls; each block is handled on its own.
 */
#include "content/feal_cipher.h"

namespace content {
namespace {

// A 32-bit half of a block, most significant byte first, as FEAL numbers its bytes.
using Word = std::array<std::uint8_t, 4>;

// The shift is done in int and the cast drops the bits above the byte: 0xC1 becomes 0x07.
constexpr std::uint8_t RotateLeft2(std::uint8_t x) { return static_cast<std::uint8_t>((x << 2) | (x >> 6)); }

// S(a, b, delta): the byte sum rotated left by two bits.
constexpr std::uint8_t S(std::uint8_t a, std::uint8_t b, std::uint8_t delta) {
  // The sum wraps modulo 256 before the rotation: 0xFF + 0x01 + 1 leaves 1, which becomes 4.
  return RotateLeft2(static_cast<std::uint8_t>(a + b + delta));
}

Word Xor(const Word& a, const Word& b) {
  return {static_cast<std::uint8_t>(a[0] ^ b[0]), static_cast<std::uint8_t>(a[1] ^ b[1]),
          static_cast<std::uint8_t>(a[2] ^ b[2]), static_cast<std::uint8_t>(a[3] ^ b[3])};
}

// Joins two neighbouring subkeys, high byte first: 0x1234 and 0x5678 give the bytes 12 34 56 78.
Word PairOfSubkeys(const FealSubkeys& k, int first) {
  const auto hi = k[static_cast<std::size_t>(first)];
  const auto lo = k[static_cast<std::size_t>(first + 1)];
  return {static_cast<std::uint8_t>(hi >> 8), static_cast<std::uint8_t>(hi), static_cast<std::uint8_t>(lo >> 8),
          static_cast<std::uint8_t>(lo)};
}

// The round function f(alpha, beta) with a 16-bit beta.
Word RoundFunction(const Word& a, std::uint16_t beta) {
  const auto b0 = static_cast<std::uint8_t>(beta >> 8);
  const auto b1 = static_cast<std::uint8_t>(beta);
  Word f{};
  f[1] = static_cast<std::uint8_t>(a[1] ^ b0 ^ a[0]);
  f[2] = static_cast<std::uint8_t>(a[2] ^ b1 ^ a[3]);
  // The order of these four steps is part of the function: f[2] needs the f[1] just computed, and
  // the outer bytes need the finished inner ones.
  f[1] = S(f[1], f[2], 1);
  f[2] = S(f[2], f[1], 0);
  f[0] = S(a[0], f[1], 0);
  f[3] = S(a[3], f[2], 1);
  return f;
}

// The key-schedule function fK(alpha, beta) with a 32-bit beta.
Word KeyFunction(const Word& a, const Word& b) {
  Word f{};
  f[1] = static_cast<std::uint8_t>(a[1] ^ a[0]);
  f[2] = static_cast<std::uint8_t>(a[2] ^ a[3]);
  // The bytes chain as in RoundFunction, but each S call takes in its own byte of b, so all 32
  // bits of it are used.
  f[1] = S(f[1], static_cast<std::uint8_t>(f[2] ^ b[0]), 1);
  f[2] = S(f[2], static_cast<std::uint8_t>(f[1] ^ b[1]), 0);
  f[0] = S(a[0], static_cast<std::uint8_t>(f[1] ^ b[2]), 0);
  f[3] = S(a[3], static_cast<std::uint8_t>(f[2] ^ b[3]), 1);
  return f;
}

Word LeftHalf(const FealBlock& block) { return {block[0], block[1], block[2], block[3]}; }
Word RightHalf(const FealBlock& block) { return {block[4], block[5], block[6], block[7]}; }
FealBlock Join(const Word& left, const Word& right) {
  return {left[0], left[1], left[2], left[3], right[0], right[1], right[2], right[3]};
}

}  // namespace

FealSubkeys FealKeySchedule(const FealKey& key) {
  const Word kr1{key[8], key[9], key[10], key[11]};
  const Word kr2{key[12], key[13], key[14], key[15]};
  const Word kr1XorKr2 = Xor(kr1, kr2);
  Word a{key[0], key[1], key[2], key[3]};
  Word b{key[4], key[5], key[6], key[7]};
  Word d{};
  FealSubkeys subkeys{};
  // 32 / 2 + 4 = 20 passes store two subkeys each, which fills indexes 0 to 39 exactly.
  for (int r = 1; r <= kFealRounds / 2 + 4; ++r) {
    // KR1 ^ KR2, KR1 and KR2 take turns: passes 1, 2 and 3 use one each, and pass 4 starts over.
    const Word& q = r % 3 == 1 ? kr1XorKr2 : r % 3 == 2 ? kr1 : kr2;
    const Word next = KeyFunction(a, Xor(Xor(b, d), q));
    // d keeps the a of the pass just done, so it must be set before a is overwritten; in the first
    // pass it is still zero.
    d = a;
    a = b;
    b = next;
    subkeys[static_cast<std::size_t>(2 * (r - 1))] = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
    subkeys[static_cast<std::size_t>(2 * (r - 1) + 1)] = static_cast<std::uint16_t>(b[2] << 8 | b[3]);
  }
  return subkeys;
}

FealBlock FealEncryptBlock(const FealBlock& plain, const FealSubkeys& subkeys) {
  Word left = Xor(LeftHalf(plain), PairOfSubkeys(subkeys, kFealRounds));
  Word right = Xor(RightHalf(plain), PairOfSubkeys(subkeys, kFealRounds + 2));
  right = Xor(right, left);
  for (int r = 0; r < kFealRounds; ++r) {
    // The function only reads the right half, which moves over unchanged to the left; that is why
    // a round can be undone without inverting RoundFunction.
    const Word mixed = Xor(left, RoundFunction(right, subkeys[static_cast<std::size_t>(r)]));
    left = right;
    right = mixed;
  }
  left = Xor(left, right);
  // The halves leave in exchanged order, right first, and FealDecryptBlock reads them back that
  // way.
  return Join(Xor(right, PairOfSubkeys(subkeys, kFealRounds + 4)), Xor(left, PairOfSubkeys(subkeys, kFealRounds + 6)));
}

FealBlock FealDecryptBlock(const FealBlock& cipher, const FealSubkeys& subkeys) {
  Word right = Xor(LeftHalf(cipher), PairOfSubkeys(subkeys, kFealRounds + 4));
  Word left = Xor(RightHalf(cipher), PairOfSubkeys(subkeys, kFealRounds + 6));
  left = Xor(left, right);
  for (int r = kFealRounds - 1; r >= 0; --r) {
    // Here left still holds the input the round function had in encryption, so the same XOR
    // restores the earlier left half.
    const Word mixed = Xor(right, RoundFunction(left, subkeys[static_cast<std::size_t>(r)]));
    right = left;
    left = mixed;
  }
  right = Xor(right, left);
  return Join(Xor(left, PairOfSubkeys(subkeys, kFealRounds)), Xor(right, PairOfSubkeys(subkeys, kFealRounds + 2)));
}

}  // namespace content
