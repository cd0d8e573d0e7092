#pragma once
// FEAL-NX with N = 32 rounds: a 64-bit block cipher under a 128-bit key.

#include <array>
#include <cstdint>

namespace content {

inline constexpr int kFealRounds = 32;

// KL is bytes 0-7, KR1 bytes 8-11, KR2 bytes 12-15.
using FealKey = std::array<std::uint8_t, 16>;

// K0 .. K39, 16 bits each. K0..K31 drive the rounds, K32..K35 whiten the input, K36..K39 the
// output.
using FealSubkeys = std::array<std::uint16_t, kFealRounds + 8>;

using FealBlock = std::array<std::uint8_t, 8>;

FealSubkeys FealKeySchedule(const FealKey& key);

FealBlock FealEncryptBlock(const FealBlock& plain, const FealSubkeys& subkeys);
FealBlock FealDecryptBlock(const FealBlock& cipher, const FealSubkeys& subkeys);

}  // namespace content
