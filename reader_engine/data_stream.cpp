/*
 * Decodes a symbol's bit stream item by item: a mode indicator is read, then the segment or header
 * it announces, until an item ends the stream or fails. Segment text goes through the reader into
 * text1 as it is decoded, while header fields, the segment count and the FNC1 flag gather in one
 * StreamState. Only after the last item is text2 written from that state, because its header can
 * report totals over the whole text. A failed read or invalid value empties text1 and rejects the
 * symbol.
 */
#include "reader_engine/data_stream.h"

#include <array>
#include <charconv>
#include <string_view>

#include "reader_engine/text_writer.h"
#include "symbol/alphanumeric.h"
#include "symbol/data_modes.h"
#include "symbol/kanji_values.h"

namespace reader_engine {
namespace {

constexpr int kAlphanumericPairs = symbol::kAlphanumericCount * symbol::kAlphanumericCount;
constexpr int kSegmentDigitBase = 128;
constexpr std::string_view kDataHeaderTag = "D:";
constexpr char kFieldSeparator = 0x1D;
constexpr char kPercent = '%';

// Lives for one symbol. Both kinds of header store into headerValue, so the later one read
// replaces the earlier; fnc1 stays set for the segments that follow it.
struct StreamState {
  int segments = 0;
  bool structuredAppend = false;
  bool dataHeader = false;
  int position = 0;
  int lastPosition = 0;
  int headerValue = 0;  // the structured-append parity, or the data header's value
  bool fnc1 = false;    // FNC1 seen: alphanumeric "%" is a field separator
};

// The decimal digits of a non-negative value.
class Decimal {
 public:
  explicit Decimal(int value)
      : length_(static_cast<std::size_t>(std::to_chars(digits_.data(), digits_.data() + digits_.size(), value).ptr -
                                         digits_.data())) {}
  // Points into this object, so a view of a temporary must be used within the same full
  // expression, as WriteStructuredAppendHeader does.
  std::string_view view() const { return std::string_view(digits_.data(), length_); }

 private:
  // Has to stay declared before length_: members are initialised in this order, and length_'s
  // initialiser writes the digits, which a later zeroing of the array would wipe out. Twelve
  // characters hold any 32-bit int with its sign.
  std::array<char, 12> digits_{};
  std::size_t length_;
};

// Pads with leading zeros, which a digit group loses as a number: 7 read from a group of three is
// written as "007".
void AppendDecimal(BitReader& reader, int value, std::size_t minDigits) {
  const Decimal decimal(value);
  for (std::size_t length = decimal.view().size(); length < minDigits; ++length) AppendByte(reader, '0');
  for (const char digit : decimal.view()) AppendByte(reader, digit);
}

// Three digits take 10 bits, a remaining pair 7 and a single digit 4, so a count of 8 reads 10 +
// 10 + 7 bits. A negative value from ReadBits is a failed read.
bool DecodeNumeric(BitReader& reader, int count) {
  for (; count >= 3; count -= 3) {
    const int value = ReadBits(reader, 10);
    if (value < 0) return false;
    AppendDecimal(reader, value, 3);
  }
  if (count == 2) {
    const int value = ReadBits(reader, 7);
    if (value < 0) return false;
    AppendDecimal(reader, value, 2);
  } else if (count == 1) {
    const int value = ReadBits(reader, 4);
    if (value < 0) return false;
    AppendDecimal(reader, value, 1);
  }
  return true;
}

// Under FNC1 the alphanumeric "%" is a field separator and "%%" a "%": a "%" waits for the
// character after it.
class AlphanumericOutput {
 public:
  AlphanumericOutput(BitReader& reader, bool fnc1) : reader_(reader), fnc1_(fnc1) {}
  // A "%" still waiting at the end of the segment had no second "%" and becomes a separator. This
  // happens when DecodeAlphanumeric returns, so it lands ahead of the next segment's text.
  ~AlphanumericOutput() {
    if (pendingPercent_) AppendByte(reader_, kFieldSeparator);
  }
  // A copy would carry the waiting "%" along and write its separator a second time.
  AlphanumericOutput(const AlphanumericOutput&) = delete;
  AlphanumericOutput& operator=(const AlphanumericOutput&) = delete;

  // With FNC1, "A%%B%C" comes out as A, %, B, 0x1D, C: the second "%" settles the first, while C
  // first releases the separator and is then put itself. The flag is cleared before the nested
  // call, so that call goes one level deep.
  void Put(char character) {
    if (!fnc1_) {
      AppendByte(reader_, character);
    } else if (pendingPercent_) {
      pendingPercent_ = false;
      AppendByte(reader_, character == kPercent ? kPercent : kFieldSeparator);
      if (character != kPercent) Put(character);
    } else if (character == kPercent) {
      pendingPercent_ = true;
    } else {
      AppendByte(reader_, character);
    }
  }

 private:
  BitReader& reader_;
  bool fnc1_;
  bool pendingPercent_ = false;
};

// A value outside the 45-character set (a pair of 2025 or more, a single of 45 or more) is no
// alphanumeric text; it rejects the symbol rather than index past the set.
bool DecodeAlphanumeric(BitReader& reader, int count, bool fnc1) {
  AlphanumericOutput out(reader, fnc1);
  for (; count >= 2; count -= 2) {
    const int value = ReadBits(reader, 11);
    // Eleven bits reach 2047, beyond the last valid pair 2024. The first character is the
    // quotient: 462 = 10 * 45 + 12 stands for "AC".
    if (value < 0 || value >= kAlphanumericPairs) return false;
    out.Put(symbol::AlphanumericCharacter(value / symbol::kAlphanumericCount));
    out.Put(symbol::AlphanumericCharacter(value % symbol::kAlphanumericCount));
  }
  if (count == 1) {
    const int value = ReadBits(reader, 6);
    if (value < 0 || value >= symbol::kAlphanumericCount) return false;
    out.Put(symbol::AlphanumericCharacter(value));
  }
  return true;
}

bool DecodeBytes(BitReader& reader, int count) {
  for (; count > 0; --count) {
    const int value = ReadBits(reader, 8);
    if (value < 0) return false;
    AppendByte(reader, static_cast<char>(value));
  }
  return true;
}

// The count is in characters of 13 bits, each giving two bytes of text, high byte first.
bool DecodeKanji(BitReader& reader, int count) {
  for (; count > 0; --count) {
    const int value = ReadBits(reader, 13);
    if (value < 0) return false;
    const unsigned code = symbol::KanjiCodeByFirstRangeEnd(static_cast<unsigned>(value));
    AppendByte(reader, static_cast<char>(code >> 8));
    AppendByte(reader, static_cast<char>(code & 0xFF));
  }
  return true;
}

// An ECI designator: 0xxxxxxx, 10xxxxxx and one byte, or 110xxxxx and two bytes.
bool SkipEciDesignator(BitReader& reader) {
  const int first = ReadBits(reader, 8);
  if (first < 0) return false;
  if ((first & 0x80) == 0) return true;
  if ((first & 0xC0) == 0x80) return ReadBits(reader, 8) >= 0;
  if ((first & 0xE0) == 0xC0) return ReadBits(reader, 16) >= 0;
  return false;
}

// Any indicator other than the first three is decoded as kanji, so callers must pass only the four
// segment modes.
bool DecodeSegmentOf(BitReader& reader, int indicator, int count, bool fnc1) {
  switch (indicator) {
    case kStreamNumeric: return DecodeNumeric(reader, count);
    case kStreamAlphanumeric: return DecodeAlphanumeric(reader, count, fnc1);
    case kStreamByte: return DecodeBytes(reader, count);
    default: return DecodeKanji(reader, count);
  }
}

symbol::DataMode DataModeOf(int indicator) {
  switch (indicator) {
    case kStreamNumeric: return symbol::kModeNumeric;
    case kStreamAlphanumeric: return symbol::kModeAlphanumeric;
    case kStreamByte: return symbol::kModeByte;
    default: return symbol::kModeKanji;
  }
}

// Needs the finished text, as the computed parity and text length are among its fields: header
// parity 90, computed parity 90, position 1 of last 2 and length 40 give "90:90:1:2:40".
void WriteStructuredAppendHeader(const BitReader& reader, const StreamState& state, EngineText text2) {
  TextWriter out(text2);
  const int fields[] = {state.headerValue, reader.parity, state.position, state.lastPosition, reader.textLength};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) out.Put(':');
    out.Put(Decimal(fields[i]).view());
  }
}

// "D:", the header's value, the number k of base-128 digits of the segment count, then the digits,
// least significant first. A symbol without data segments has k = 0 and no digits.
void WriteDataHeader(const StreamState& state, EngineText text2) {
  // 300 segments give the digits 44 and 2, since 300 = 2 * 128 + 44. The digits are raw byte
  // values and can be zero, hence the explicit length; a 32-bit count needs at most five.
  std::array<char, 8> digits{};
  int digitCount = 0;
  for (int rest = state.segments; rest > 0; rest /= kSegmentDigitBase) {
    digits[static_cast<std::size_t>(digitCount++)] = static_cast<char>(rest % kSegmentDigitBase);
  }
  TextWriter out(text2);
  out.Put(kDataHeaderTag);
  out.Put(static_cast<char>(state.headerValue));
  out.Put(static_cast<char>(digitCount));
  out.Put(std::string_view(digits.data(), static_cast<std::size_t>(digitCount)));
}

// kEnd stops with the text so far kept as a good result; kFail discards it.
enum class Step { kContinue, kEnd, kFail };

// The modes beyond the design's set, read only with StreamModes::kAlsoFnc1AndEci.
Step DecodeFurtherMode(BitReader& reader, int indicator, StreamState& state) {
  switch (indicator) {
    case kStreamFnc1First: state.fnc1 = true; return Step::kContinue;
    case kStreamFnc1Second:
      // The application indicator has to be consumed, or its bits would be taken for the next mode
      // indicator.
      if (ReadBits(reader, 8) < 0) return Step::kFail;
      state.fnc1 = true;
      return Step::kContinue;
    case kStreamEci: return SkipEciDesignator(reader) ? Step::kContinue : Step::kFail;
    default: return Step::kEnd;
  }
}

Step DecodeItem(BitReader& reader, int version, int item, StreamState& state, StreamModes modes) {
  const int indicator = ReadBits(reader, symbol::kModeIndicatorBits);
  if (indicator < 0) return Step::kFail;
  reader.lastMode = indicator;
  switch (indicator) {
    case kStreamNumeric:
    case kStreamAlphanumeric:
    case kStreamByte:
    case kStreamKanji: {
      const int count = ReadBits(reader, CharacterCountBits(indicator, version));
      if (count < 0) return Step::kFail;
      // An empty segment ends the stream and is not counted.
      if (count == 0) return Step::kEnd;
      ++state.segments;
      return DecodeSegmentOf(reader, indicator, count, state.fnc1) ? Step::kContinue : Step::kFail;
    }
    case kStreamStructuredAppend: {
      // Counts as a header only at the very start; later on it ends the stream and the text before
      // it stands.
      if (item != 0) return Step::kEnd;
      state.position = ReadBits(reader, 4);
      state.lastPosition = ReadBits(reader, 4);
      state.headerValue = ReadBits(reader, 8);
      if (state.position < 0 || state.lastPosition < 0 || state.headerValue < 0) return Step::kFail;
      // Positions count from zero, so equal values mark the last symbol of a set and are accepted.
      if (state.lastPosition < state.position) return Step::kFail;
      state.structuredAppend = true;
      // Switched on before any segment is decoded, so that the parity covers the text from its
      // first byte.
      reader.accumulateParity = true;
      return Step::kContinue;
    }
    case kStreamDataHeader:
      state.headerValue = ReadBits(reader, 8);
      if (state.headerValue < 0) return Step::kFail;
      state.dataHeader = true;
      return Step::kContinue;
    default: return modes == StreamModes::kAlsoFnc1AndEci ? DecodeFurtherMode(reader, indicator, state) : Step::kEnd;
  }
}

}  // namespace

int CharacterCountBits(int indicator, int version) {
  return symbol::CountIndicatorWidth(DataModeOf(indicator), symbol::VersionGroupOf(version));
}

bool DecodeSegment(BitReader& reader, int indicator, int count) {
  return DecodeSegmentOf(reader, indicator, count, /*fnc1=*/false);
}

bool DecodeDataStream(BitReader& reader, int version, EngineText text1, EngineText text2, StreamModes modes) {
  AttachText(reader, text1);
  text2[0] = '\0';
  StreamState state;
  // One item per bit is more than the codewords can hold, since each item takes a whole mode
  // indicator; the limit only bounds the loop.
  const int itemLimit = 8 * static_cast<int>(reader.codewords.size());
  for (int item = 0; item < itemLimit; ++item) {
    const Step step = DecodeItem(reader, version, item, state, modes);
    if (step == Step::kFail) {
      text1[0] = '\0';
      return false;
    }
    if (step == Step::kEnd) break;
  }
  // When a symbol carries both headers, the data header alone is written.
  if (state.dataHeader) {
    WriteDataHeader(state, text2);
  } else if (state.structuredAppend) {
    WriteStructuredAppendHeader(reader, state, text2);
  }
  return true;
}

}  // namespace reader_engine
