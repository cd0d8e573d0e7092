/*
 * Turns a symbol's corrected codewords into text by walking them as one bit stream. DecodeData has
 * DecodeSegment read a mode indicator and a count and hand over to the decoder for that mode,
 * segment after segment, all sharing one DataBits position and one TextWriter. Each mode's decoder
 * checks that its whole payload is present before reading it, so a segment cut short adds no text.
 * The Segment result tells the loop to go on, to stop with the text so far or to discard
 * everything.
 */
#include "editor_decoder/data_decoding.h"

#include "symbol/alphanumeric.h"
#include "symbol/bit_stream.h"
#include "symbol/data_modes.h"
#include "symbol/kanji_values.h"
#include "symbol/version_table.h"

namespace editor_decoder {
namespace {

constexpr int kStructuredAppendHeaderBits = 20;  // mode, position, total and parity

// Ends the stream before its last codeword.
constexpr unsigned kTerminator = 0b0000;

// The read position in the data codewords.
class DataBits {
 public:
  DataBits(std::span<const std::uint8_t> bytes, int start) : bytes_(bytes), position_(start) {}

  // Negative when the start lies past the end: a 20-bit header on 2 codewords leaves 16 - 20 = -4,
  // and the loop in DecodeData never runs.
  int remaining() const { return static_cast<int>(bytes_.size()) * 8 - position_; }

  // The next `count` (at most 16) bits; the caller checks remaining() first.
  unsigned Read(int count) {
    const int value = symbol::GetBits(bytes_, position_, count);
    position_ += count;
    return static_cast<unsigned>(value);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  int position_;
};

// kEnd stands for the terminator and for a segment that runs past the stream; text already written
// is kept. kInvalid makes DecodeData drop all of it.
enum class Segment { kDecoded, kEnd, kInvalid };

class TextWriter {
 public:
  explicit TextWriter(ResultText& text) : text_(text) { text_.length = 0; }

  // One byte stays free for the closing NUL.
  bool Append(char c) {
    if (text_.length >= kResultTextCapacity - 1) return false;
    text_.bytes[static_cast<std::size_t>(text_.length++)] = c;
    return true;
  }

  // `digits` decimal digits of value, with leading zeros; false if value needs more digits.
  bool AppendDigits(unsigned value, int digits) {
    static constexpr unsigned kLimits[] = {1, 10, 100, 1000};
    // Ten bits hold up to 1023 and seven up to 127, so a group can exceed its digits; 7 with three
    // digits passes and gives "007".
    if (value >= kLimits[digits]) return false;
    unsigned divisor = kLimits[digits - 1];
    for (int i = 0; i < digits; ++i, divisor /= 10) {
      if (!Append(static_cast<char>('0' + value / divisor % 10))) return false;
    }
    return true;
  }

  bool AppendAlphanumeric(unsigned value) {
    const char c = symbol::AlphanumericCharacter(static_cast<int>(value));
    // NUL marks a value without a character: a pair of 2047 gives 2047 / 45 = 45, one past the
    // last index.
    return c != '\0' && Append(c);
  }

 private:
  ResultText& text_;
};

// Reads a count field; nothing when the field itself runs past the stream.
int ReadCount(DataBits& bits, symbol::DataMode mode, int version) {
  const int width = symbol::CountIndicatorWidth(mode, symbol::VersionGroupOf(version));
  if (bits.remaining() < width) return -1;
  return static_cast<int>(bits.Read(width));
}

Segment DecodeNumeric(DataBits& bits, int count, TextWriter& out) {
  const int tail = count % 3;
  const int tailBits = tail == 1 ? 4 : tail == 2 ? 7 : 0;
  // Three digits take 10 bits, a leftover two 7 and a single one 4: count 8 needs 10 * 2 + 7 = 27
  // bits.
  if (bits.remaining() < 10 * (count / 3) + tailBits) return Segment::kEnd;
  for (int i = 0; i < count / 3; ++i) {
    if (!out.AppendDigits(bits.Read(10), 3)) return Segment::kInvalid;
  }
  if (tail != 0 && !out.AppendDigits(bits.Read(tailBits), tail)) return Segment::kInvalid;
  return Segment::kDecoded;
}

Segment DecodeAlphanumeric(DataBits& bits, int count, TextWriter& out) {
  if (bits.remaining() < 11 * (count / 2) + (count % 2 == 1 ? 6 : 0)) return Segment::kEnd;
  for (int i = 0; i < count / 2; ++i) {
    const unsigned pair = bits.Read(11);
    // The quotient is the first character: 462 = 10 * 45 + 12 gives values 10 and 12.
    if (!out.AppendAlphanumeric(pair / symbol::kAlphanumericCount) ||
        !out.AppendAlphanumeric(pair % symbol::kAlphanumericCount)) {
      return Segment::kInvalid;
    }
  }
  if (count % 2 == 1 && !out.AppendAlphanumeric(bits.Read(6))) return Segment::kInvalid;
  return Segment::kDecoded;
}

Segment DecodeByte(DataBits& bits, int count, TextWriter& out) {
  if (bits.remaining() < 8 * count) return Segment::kEnd;
  for (int i = 0; i < count; ++i) {
    if (!out.Append(static_cast<char>(bits.Read(8)))) return Segment::kInvalid;
  }
  return Segment::kDecoded;
}

Segment DecodeKanji(DataBits& bits, int count, TextWriter& out) {
  if (bits.remaining() < 13 * count) return Segment::kEnd;
  for (int i = 0; i < count; ++i) {
    const unsigned code = symbol::KanjiCodeByRowBoundary(bits.Read(13));
    // High byte first, as in Shift_JIS. A full buffer can split the pair, but kInvalid then clears
    // the text.
    if (!out.Append(static_cast<char>(code >> 8)) || !out.Append(static_cast<char>(code & 0xFF))) {
      return Segment::kInvalid;
    }
  }
  return Segment::kDecoded;
}

Segment DecodeSegment(DataBits& bits, int version, TextWriter& out) {
  const unsigned indicator = bits.Read(symbol::kModeIndicatorBits);
  if (indicator == kTerminator) return Segment::kEnd;
  for (const symbol::DataMode mode :
       {symbol::kModeNumeric, symbol::kModeAlphanumeric, symbol::kModeByte, symbol::kModeKanji}) {
    if (indicator != symbol::ModeIndicator(mode)) continue;
    const int count = ReadCount(bits, mode, version);
    if (count < 0) return Segment::kEnd;
    switch (mode) {
      case symbol::kModeNumeric: return DecodeNumeric(bits, count, out);
      case symbol::kModeAlphanumeric: return DecodeAlphanumeric(bits, count, out);
      case symbol::kModeByte: return DecodeByte(bits, count, out);
      case symbol::kModeKanji: return DecodeKanji(bits, count, out);
    }
  }
  // ECI, FNC1, structured append inside the stream and undefined indicators.
  return Segment::kInvalid;
}

}  // namespace

bool DecodeData(int version, int dataCount, std::span<const std::uint8_t> codewords, bool structuredAppend,
                ResultText& text) {
  TextWriter out(text);
  if (!symbol::IsValidVersion(version) || dataCount < 0 || dataCount > symbol::kMaxDataCodewords ||
      static_cast<std::size_t>(dataCount) > codewords.size()) {
    return false;
  }
  DataBits bits(codewords.first(static_cast<std::size_t>(dataCount)),
                structuredAppend ? kStructuredAppendHeaderBits : 0);
  Segment segment = Segment::kDecoded;
  // Leftover bits that could hold no more than a mode indicator end the stream without a
  // terminator.
  while (segment == Segment::kDecoded && bits.remaining() > symbol::kModeIndicatorBits) {
    segment = DecodeSegment(bits, version, out);
  }
  // Stopping at kEnd with some text counts as success; ending without text does not, even if each
  // segment was well formed.
  if (segment == Segment::kInvalid || text.length == 0) {
    text.length = 0;
    text.bytes[0] = '\0';
    return false;
  }
  text.bytes[static_cast<std::size_t>(text.length)] = '\0';
  return true;
}

}  // namespace editor_decoder
