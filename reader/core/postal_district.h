#pragma once
// Taiwanese three-digit postal codes and the compact address form of postal cards: the county
// or city and district name of a code, and the expansion of the single-letter abbreviations.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace reader {

inline constexpr std::size_t kPostalCodeCount = 408;
inline constexpr std::size_t kPostalNameCount = 406;
inline constexpr int kFirstDistrictIndex = 38;
inline constexpr int kLastDistrictIndex = 405;

using PostalNameEntry = std::array<std::uint16_t, 3>;

// 0 x 11, the county numbers 1 ... 27, the 368 codes 100 ... 983 ascending, 0 x 2.
extern const std::array<std::uint16_t, kPostalCodeCount> PostalCodes;
// Entry i belongs to PostalCodes[i]: suffixes, name parts, county names, encoded districts.
extern const std::array<PostalNameEntry, kPostalNameCount> PostalNames;

// Index into PostalCodes (38 ... 405) of the code, or -1.
int FindPostalCode(int code);

// The county-or-city and district name of PostalNames[index] (at most six characters), NUL
// terminated in `destination` (8 units). An index outside the district entries writes nothing.
void DistrictName(int index, std::span<char16_t, 8> destination);

// The name a district entry's three units stand for; exposed so the character form of an entry
// (a first unit of 0x1000 or more) can be checked without a table row that uses it.
void DecodeDistrictEntry(const PostalNameEntry& entry, std::span<char16_t, 8> destination);

// Writes `address` with S R L H E F M B replaced by their UTF-8 characters and every other byte
// copied; returns the number of bytes written. The output is not terminated; it needs at most
// 3 x the input length plus 3 bytes and is cut at its size.
std::size_t ExpandAddress(std::string_view address, std::span<char> output);

}  // namespace reader
