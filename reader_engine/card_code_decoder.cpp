/*
 * Validates a sampled module matrix as a card code and hands its data area to ReadCardPayload.
 * DecodeCardCode looks up the size, reads the content type, and lets that type decide which checks
 * apply, as a business card uses the border rows differently from the other types. The payload is
 * collected and the texts are written after the checks have passed, so a rejected matrix leaves
 * the texts cleared.
 */
#include "reader_engine/card_code_decoder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "card_code/card_code_table.h"
#include "reader_engine/card_payload_fields.h"

namespace reader_engine {
namespace {

// A view of the caller's matrix, which must outlive it. Any non-zero module counts as dark.
class CardMatrix {
 public:
  CardMatrix(std::span<const std::uint8_t, kModuleMatrixBytes> modules, const card_code::CardCodeSize& size)
      : n(size.n), modules_(modules) {}

  const int n;

  std::uint32_t at(int row, int column) const {
    return modules_[static_cast<std::size_t>(row * kModuleMatrixStride + column)] != 0 ? 1u : 0u;
  }
  // Row `row` over columns first ... last as a binary number, the first column most significant.
  std::uint32_t RowValue(int row, int first, int last) const {
    // Dark, light, dark gives 5.
    std::uint32_t value = 0;
    for (int column = first; column <= last; ++column) value = value * 2 + at(row, column);
    return value;
  }

 private:
  std::span<const std::uint8_t, kModuleMatrixBytes> modules_;
};

// The type is six modules at the end of the last data row: for n = 13, row 10, columns 5 to 10.
// They are part of the payload area as well.
std::uint32_t ReadContentType(const CardMatrix& m) { return m.RowValue(m.n - 3, m.n - 8, m.n - 3); }

// The top row and the left column alternate dark and light from a dark corner.
bool EdgesAlternate(const CardMatrix& m) {
  for (int i = 0; i < m.n; ++i) {
    const std::uint32_t expected = i % 2 == 0 ? 1u : 0u;
    if (m.at(0, i) != expected || m.at(i, 0) != expected) return false;
  }
  return true;
}

// The XOR of the data rows' last modules and of the module before the tail: the lowest bit of
// the checksum.
std::uint32_t ColumnParity(const CardMatrix& m, const card_code::CardCodeSize& size) {
  std::uint32_t u = 0;
  for (int row = 2; row <= m.n - 3; ++row) u ^= m.at(row, m.n - 3);
  return u ^ m.at(m.n - 3, m.n - size.a - 3);
}

bool BottomPatternHolds(const CardMatrix& m, const card_code::CardCodeSize& size) {
  for (int column = 1; column <= m.n - size.b - 2; ++column) {
    if (m.at(m.n - 1, column) != (column % size.c == 1 ? 0u : 1u)) return false;
  }
  return true;
}

bool ChecksumHolds(const CardMatrix& m, const card_code::CardCodeSize& size) {
  const int n = m.n;
  const int fieldEnd = n - size.b - 2;
  // The expected sum is split over two places: row 1 holds its high bits and row n - 2 continues
  // with the low ones.
  std::uint32_t h = m.RowValue(1, 2, n - 3);
  for (int column = 2; column <= fieldEnd; ++column) h = h * 2 + m.at(n - 2, column);
  // No carry reaches the lowest bit of a sum, so it equals the XOR of the addends' lowest bits and
  // can be tested before adding up the rows.
  if (m.at(n - 2, fieldEnd) != ColumnParity(m, size)) return false;
  std::uint32_t sum = 0;
  for (int row = 2; row <= n - 4; ++row) sum += m.RowValue(row, 1, n - 3);
  sum += m.RowValue(n - 3, 1, n - size.a - 3);
  // The last data row enters as two numbers, its final size.a modules apart from the rest, which
  // is why ColumnParity takes in a second module of that row.
  sum += m.RowValue(n - 3, n - size.a - 2, n - 3);
  return sum == h;
}

// Two independent checks. The XOR of the data rows from column 2 on must equal g, stored half in
// row n - 2 and half in row n - 1. The parities of the rows, this time with column 1 included,
// must spell row 1, with data row 2 as the most significant bit.
bool BusinessCardChecksHold(const CardMatrix& m, const card_code::CardCodeSize& size) {
  const int n = m.n;
  const int fieldEnd = n - size.b - 2;
  const std::uint32_t h = m.RowValue(1, 2, n - 3);
  const std::uint32_t g = (m.RowValue(n - 2, 2, fieldEnd) << (fieldEnd - 1)) | m.RowValue(n - 1, 2, fieldEnd);
  std::uint32_t x = 0;
  std::uint32_t q = 0;
  for (int row = 2; row <= n - 3; ++row) {
    x ^= m.RowValue(row, 2, n - 3);
    q = q * 2 + (static_cast<std::uint32_t>(std::popcount(m.RowValue(row, 1, n - 3))) & 1u);
  }
  return x == g && q == h;
}

// The data area in reading order, one byte per module.
int CollectPayload(const CardMatrix& m, std::span<std::uint8_t> payload) {
  // The count is (n - 4) rows times (n - 3) columns: 9 x 10 = 90 for n = 13.
  int count = 0;
  for (int row = 2; row <= m.n - 3; ++row) {
    for (int column = 1; column <= m.n - 3; ++column) {
      payload[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(m.at(row, column));
    }
  }
  return count;
}

void ClearTexts(EngineResult& result) {
  for (EngineText text : {result.text1, result.text2, result.text3, result.text4, result.text5}) {
    std::fill(text.begin(), text.end(), '\0');
  }
}

}  // namespace

bool DecodeCardCode(int n, std::uint32_t& contentType, std::span<const std::uint8_t, kModuleMatrixBytes> moduleMatrix,
                    EngineResult& result, std::string_view textAlphabet) {
  ClearTexts(result);
  const card_code::CardCodeSize* size = card_code::FindCardCodeSize(n);
  if (size == nullptr) return false;
  const CardMatrix m(moduleMatrix, *size);
  contentType = ReadContentType(m);
  if (!card_code::IsAcceptedCardType(contentType) || !EdgesAlternate(m)) return false;
  const bool card = contentType == card_code::kCardTypeBusinessCard;
  // A business card keeps half of its XOR check in the bottom row, so the fixed pattern cannot be
  // asked of it.
  if (!card && !BottomPatternHolds(m, *size)) return false;
  if (card ? !BusinessCardChecksHold(m, *size) : !ChecksumHolds(m, *size)) return false;
  std::array<std::uint8_t, card_code::CardDataBits(card_code::kMaxCardCodeSize)> payload{};
  const int bits = CollectPayload(m, payload);
  ReadCardPayload(*size, contentType, CardPayload(payload.data(), static_cast<std::size_t>(bits)), result,
                  textAlphabet);
  return true;
}

}  // namespace reader_engine
