/*
 * Turns a content into the module matrix, or passes on the message when the payload builder
 * refuses it. The check fields are computed by reading the data rows back out of the matrix, so
 * the data area must be drawn before either check routine runs. Business cards take other checks,
 * which also fill the row that otherwise holds the bottom pattern.
 */
#include "card_code/card_code_writer.h"

#include <bit>

#include "card_code/card_payload.h"

namespace card_code {
namespace {

void DrawTimingEdges(CardCode& code) {
  const int n = code.size();
  for (int i = 0; i < n; ++i) {
    code.Set(0, i, i % 2 == 0);
    code.Set(i, 0, i % 2 == 0);
  }
}

// At n = 13 a row holds 10 bits, so bit 25 lands in row 4, column 6, and the 90 bits end exactly
// with row 10.
void DrawDataArea(CardCode& code, const std::vector<std::uint8_t>& bits) {
  const int width = code.size() - 3;
  for (std::size_t p = 0; p < bits.size(); ++p) {
    const int at = static_cast<int>(p);
    code.Set(2 + at / width, 1 + at % width, bits[p] != 0);
  }
}

void DrawBottomPattern(CardCode& code, const CardCodeSize& size) {
  for (int column = 1; column <= size.n - size.b - 2; ++column) code.Set(size.n - 1, column, column % size.c != 1);
}

// The value of row `row` over columns first ... last, the first column most significant.
std::uint32_t RowValue(const CardCode& code, int row, int first, int last) {
  std::uint32_t value = 0;
  for (int column = first; column <= last; ++column) value = value * 2 + (code.IsDark(row, column) ? 1u : 0u);
  return value;
}

// Writes the low `count` bits of `value` (upper bits beyond 32 as 0), most significant first,
// into `row` from column `first` on.
void PutRowBits(CardCode& code, int row, int first, int count, std::uint64_t value) {
  for (int i = 0; i < count; ++i) code.Set(row, first + i, ((value >> (count - 1 - i)) & 1u) != 0);
}

void DrawChecksum(CardCode& code, const CardCodeSize& size) {
  const int n = size.n;
  std::uint32_t sum = 0;
  for (int row = 2; row <= n - 4; ++row) sum += RowValue(code, row, 1, n - 3);
  sum += RowValue(code, n - 3, 1, n - size.a - 3);
  // The tail counts as a number of its own: at n = 13 the head is columns 1 to 4 and the tail 5 to
  // 10, so a dark column 4 adds 1, not 64.
  sum += RowValue(code, n - 3, n - size.a - 2, n - 3);
  const int firstLength = n - 4;
  const int secondLength = n - size.b - 3;
  const std::uint64_t bits = sum;  // L = 2n - b - 7 bits; above bit 31 they are 0
  PutRowBits(code, 1, 2, firstLength, bits >> secondLength);
  PutRowBits(code, n - 2, 2, secondLength, bits & ((std::uint64_t{1} << secondLength) - 1));
}

// At n = 29 the 25 row parities, 1 for an odd count of dark modules, fill 25 columns. The XOR has
// 25 bits for two rows of 13, so the first of those 26 places is 0.
void DrawBusinessCardChecks(CardCode& code, const CardCodeSize& size) {
  const int n = size.n;
  std::uint32_t parities = 0;
  std::uint32_t rowsXor = 0;
  for (int row = 2; row <= n - 3; ++row) {
    parities = parities * 2 + (static_cast<std::uint32_t>(std::popcount(RowValue(code, row, 1, n - 3))) & 1u);
    rowsXor ^= RowValue(code, row, 2, n - 3);
  }
  PutRowBits(code, 1, 2, n - 4, parities);
  const int rowLength = n - size.b - 3;
  PutRowBits(code, n - 2, 2, rowLength, rowsXor >> rowLength);
  PutRowBits(code, n - 1, 2, rowLength, rowsXor & ((1u << rowLength) - 1));
}

}  // namespace

CardCodeResult EncodeCardCode(const CardCodeContent& content) {
  PayloadResult payload = BuildPayload(content);
  // The smallest size has 90 payload bits, so an empty vector can only mean failure. Past this
  // point the size is known to be in the table.
  if (payload.bits.empty()) return {std::nullopt, std::move(payload.error)};
  const CardCodeSize& size = *FindCardCodeSize(content.size);
  CardCode code(size.n, content.type);
  DrawTimingEdges(code);
  DrawDataArea(code, payload.bits);
  if (content.type == kCardTypeBusinessCard) {
    DrawBusinessCardChecks(code, size);
  } else {
    DrawBottomPattern(code, size);
    DrawChecksum(code, size);
  }
  return {std::move(code), {}};
}

}  // namespace card_code
