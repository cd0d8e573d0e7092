#pragma once
// One row or column of a symbol as bits (bit i = module i), and the packing of matrix columns
// into them. The mask choice scores eight masked symbols; with word operations on these lines a
// score costs a few hundred instructions per line instead of a data-dependent branch per module.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "symbol/module_matrix.h"

namespace symbol {

// Without a population-count instruction in the target, std::popcount becomes a library call,
// which would cost more than the word operations around it.
constexpr int CountBits(std::uint64_t x) {
#if defined(__POPCNT__)
  return std::popcount(x);
#else
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

// W words hold the lines of symbols up to 64 W modules; the scoring takes the fewest words a
// symbol's size needs.
template <int W>
struct BasicLineBits {
  static constexpr int kWords = W;
  std::array<std::uint64_t, kWords> w{};

  // The first n bits set.
  static constexpr BasicLineBits FirstBits(int n) {
    BasicLineBits r;
    for (std::size_t i = 0; i < kWords; ++i) {
      const int bits = n - static_cast<int>(i) * 64;
      r.w[i] = bits >= 64 ? ~std::uint64_t{0} : bits <= 0 ? 0 : (std::uint64_t{1} << bits) - 1;
    }
    return r;
  }
  static constexpr BasicLineBits Bit(int position) {
    BasicLineBits r;
    r.w[static_cast<std::size_t>(position / 64)] = std::uint64_t{1} << (position % 64);
    return r;
  }

  constexpr bool Test(int position) const {
    return (w[static_cast<std::size_t>(position / 64)] >> (position % 64)) & 1;
  }

  friend constexpr BasicLineBits operator&(BasicLineBits a, const BasicLineBits& b) {
    for (std::size_t i = 0; i < kWords; ++i) a.w[i] &= b.w[i];
    return a;
  }
  friend constexpr BasicLineBits operator|(BasicLineBits a, const BasicLineBits& b) {
    for (std::size_t i = 0; i < kWords; ++i) a.w[i] |= b.w[i];
    return a;
  }
  friend constexpr BasicLineBits operator^(BasicLineBits a, const BasicLineBits& b) {
    for (std::size_t i = 0; i < kWords; ++i) a.w[i] ^= b.w[i];
    return a;
  }
  constexpr BasicLineBits Without(const BasicLineBits& b) const {
    BasicLineBits r;
    for (std::size_t i = 0; i < kWords; ++i) r.w[i] = w[i] & ~b.w[i];
    return r;
  }
  // Bit p of the result is bit p + k of this line (0 < k < 64); bits past the end read 0.
  constexpr BasicLineBits Ahead(int k) const {
    BasicLineBits r;
    for (std::size_t i = 0; i < kWords; ++i) {
      r.w[i] = w[i] >> k;
      if (i + 1 < kWords) r.w[i] |= w[i + 1] << (64 - k);
    }
    return r;
  }
  // Bit p of the result is bit p - 1 of this line; bit 0 reads 0.
  constexpr BasicLineBits Behind() const {
    BasicLineBits r;
    for (std::size_t i = 0; i < kWords; ++i) {
      r.w[i] = w[i] << 1;
      if (i > 0) r.w[i] |= w[i - 1] >> 63;
    }
    return r;
  }
  constexpr int Count() const {
    int n = 0;
    for (const std::uint64_t word : w) n += CountBits(word);
    return n;
  }

  // Bits 8b to 8b + 7.
  constexpr std::uint8_t Byte(int b) const {
    return static_cast<std::uint8_t>(w[static_cast<std::size_t>(b / 8)] >> (8 * (b % 8)));
  }
  constexpr void OrByte(int b, std::uint64_t byte) { w[static_cast<std::size_t>(b / 8)] |= byte << (8 * (b % 8)); }

  // The first V words.
  template <int V>
  constexpr BasicLineBits<V> Prefix() const {
    BasicLineBits<V> r;
    for (std::size_t i = 0; i < static_cast<std::size_t>(V); ++i) r.w[i] = w[i];
    return r;
  }
};

using LineBits = BasicLineBits<(kMaxSymbolSize + 63) / 64>;  // 3 words

// Lines for a whole symbol; rounded up to a multiple of 8 so 8 x 8 bit blocks never run over.
using SymbolLines = std::array<LineBits, (kMaxSymbolSize + 7) / 8 * 8>;

// For each of the first `size` columns, bit y set where (cell(x, y) AND flags) is non-zero.
inline void PackColumns(const ModuleMatrix& matrix, int size, std::uint8_t flags, SymbolLines& columns) {
  const LineBits inside = LineBits::FirstBits(size);
  const std::uint64_t flagBytes = flags * 0x0101010101010101ull;
  const std::uint8_t* cells = matrix.cells.data();
  for (int x = 0; x < size; ++x) {
    LineBits& column = columns[static_cast<std::size_t>(x)];
    column = {};
    const std::uint8_t* line = cells + static_cast<std::size_t>(x) * kMaxSymbolSize;
    const bool lastColumn = x == kMaxSymbolSize - 1;
    for (int y = 0; y < size; y += 8) {
      std::uint64_t bytes = 0;
      const std::size_t available = lastColumn ? static_cast<std::size_t>(std::min(8, kMaxSymbolSize - y)) : 8;
      std::memcpy(&bytes, line + y, available);  // little-endian: byte k is module y + k
      // Any flag bit of a byte folded onto its bit 0, then the eight bit 0s gathered into a byte.
      std::uint64_t t = bytes & flagBytes;
      t |= t >> 4;
      t |= t >> 2;
      t |= t >> 1;
      t &= 0x0101010101010101ull;
      column.OrByte(y / 8, (t * 0x0102040810204080ull) >> 56);
    }
    column = column & inside;
  }
  for (int x = size; x < static_cast<int>(columns.size()); ++x) columns[static_cast<std::size_t>(x)] = {};
}

// Rows from columns, 8 x 8 bits at a time.
inline void TransposeLines(const SymbolLines& columns, int size, SymbolLines& rows) {
  const int blocks = (size + 7) / 8;
  for (int y = 0; y < blocks * 8; ++y) rows[static_cast<std::size_t>(y)] = {};
  for (int bx = 0; bx < blocks; ++bx) {
    for (int by = 0; by < blocks; ++by) {
      std::uint64_t block = 0;  // byte i: column 8 bx + i, bits of rows 8 by to 8 by + 7
      for (int i = 0; i < 8; ++i)
        block |= std::uint64_t{columns[static_cast<std::size_t>(bx * 8 + i)].Byte(by)} << (8 * i);
      std::uint64_t t = (block ^ (block >> 7)) & 0x00AA00AA00AA00AAull;
      block ^= t ^ (t << 7);
      t = (block ^ (block >> 14)) & 0x0000CCCC0000CCCCull;
      block ^= t ^ (t << 14);
      t = (block ^ (block >> 28)) & 0x00000000F0F0F0F0ull;
      block ^= t ^ (t << 28);
      for (int j = 0; j < 8; ++j) rows[static_cast<std::size_t>(by * 8 + j)].OrByte(bx, (block >> (8 * j)) & 0xFF);
    }
  }
}

}  // namespace symbol
