#pragma once
// The card code's writer: a content and its type turned into the n x n module matrix.
//
// The card code is a square of n = 13, 17, 19, 23 or 29 modules without error correction; a
// checksum guards it. Module (r, c) is row r, column c, counted from 0 at the top left:
//
//   row 0             dark at even columns, light at odd ones; (0, 0) is marker A, (0, n-1) C
//   column 0          dark at even rows, light at odd ones; (n-1, 0) is marker B
//   row 1             check field 1 in columns 2 ... n-3
//   rows 2 ... n-3    the data area, columns 1 ... n-3, read row by row; its last six bits
//                     (row n-3, columns n-8 ... n-3) are the content type, most significant first
//   row n-2           check field 2 in columns 2 ... n-b-2
//   row n-1           the bottom pattern in columns 1 ... n-b-2 (light where column mod c = 1);
//                     for the business card (type 11) a second row of check field 2 instead
//   the rest          light: (1, 1), (1, n-2), (1, n-1) and (n-2, 1) keep A, B and C apart from
//                     every other dark module, columns n-2 and n-1 of rows 1 ... n-3 leave room
//                     for marker E, the right end of the last two rows for marker D
//
// The checksum S of the ordinary types adds the data rows as binary numbers (column 1 most
// significant), the last row split into its head and its a-column tail, modulo 2^32; its
// 2n - b - 7 bits fill check field 1 and then check field 2, most significant first. The business
// card keeps instead the row parities in check field 1 and the XOR of the rows (columns 2 ... n-3)
// right-aligned in its two rows of check field 2. Unused payload bits are 0, and every field ends
// with its end code when there is room for it.
//
// card_code_drawing.h adds the frame bars, the orientation spot and the markers D and E that let
// a reader find the matrix.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card_code/card_code_table.h"

namespace card_code {

struct CardCodeContent {
  int size = 13;
  std::uint32_t type = 16;
  std::string text;    // plain types: 6-bit text; types 10 and 12: bytes (UTF-8 as given)
  std::string digits;  // type 10: the digit field
  // Type 11: per entry of kBusinessCardFields, its text or its number.
  std::array<std::string, kBusinessCardFields.size()> cardTexts{};
  std::array<std::uint32_t, kBusinessCardFields.size()> cardNumbers{};
  int lastSelector = 0;  // the last address value: 1 "E%d ", 2 "%dM"
  std::uint32_t lastValue = 0;
};

class CardCode {
 public:
  CardCode(int size, std::uint32_t type) : size_(size), type_(type), dark_(static_cast<std::size_t>(size * size), 0) {}

  int size() const { return size_; }
  std::uint32_t type() const { return type_; }
  bool IsDark(int row, int column) const { return dark_[Index(row, column)] != 0; }
  void Set(int row, int column, bool dark) { dark_[Index(row, column)] = dark ? 1 : 0; }

 private:
  std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row * size_ + column); }

  int size_;
  std::uint32_t type_;
  std::vector<std::uint8_t> dark_;
};

struct CardCodeResult {
  std::optional<CardCode> code;
  std::string error;  // why there is no code: names the limit that was passed
};

CardCodeResult EncodeCardCode(const CardCodeContent& content);

}  // namespace card_code
