#include "reader_text/text_conversion.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/text_codec.h"
#include "platform/utf16_converter.h"
#include "reader_text/lenient_utf8.h"

namespace reader_text {
namespace {

using Byte = unsigned char;

constexpr int kDetectWithoutGb2312 = kCharsetUtf8 | kCharsetBig5 | kCharsetShiftJis;

bool InRange(Byte b, Byte low, Byte high) { return b >= low && b <= high; }

// Each charset is a rule for the bytes that follow a byte of 0x80 or more: how many there are
// and which values they may take. A lead at the end of the string makes the string invalid.
bool ValidGb2312(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<Byte>(s[i]);
    if (b < 0x80) continue;
    if (!InRange(b, 0xA1, 0xF7) || i + 1 >= s.size() || !InRange(static_cast<Byte>(s[++i]), 0xA1, 0xFE)) return false;
  }
  return true;
}

// Four-byte sequences count only in their well-formed ranges (U+10000 ... U+10FFFF), so that
// fewer Big5 and Shift_JIS texts pass for UTF-8 than any lead 0xF0 ... 0xF7 would let through.
bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<Byte>(s[i]);
    if (b < 0x80) continue;
    std::size_t following = 0;
    Byte secondLow = 0x80;
    Byte secondHigh = 0xBF;
    if (InRange(b, 0xC0, 0xDF)) {
      following = 1;
    } else if (InRange(b, 0xE0, 0xEF)) {
      following = 2;
    } else if (InRange(b, 0xF0, 0xF4)) {
      following = 3;
      if (b == 0xF0) secondLow = 0x90;
      if (b == 0xF4) secondHigh = 0x8F;
    } else {
      return false;
    }
    for (std::size_t k = 0; k < following; ++k) {
      if (i + 1 >= s.size()) return false;
      const auto next = static_cast<Byte>(s[++i]);
      if (!(k == 0 ? InRange(next, secondLow, secondHigh) : InRange(next, 0x80, 0xBF))) return false;
    }
  }
  return true;
}

bool ValidBig5(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<Byte>(s[i]);
    if (b < 0x80) continue;
    if (!InRange(b, 0xA1, 0xFE) || i + 1 >= s.size()) return false;
    const auto t = static_cast<Byte>(s[++i]);
    if (!InRange(t, 0x40, 0x7E) && !InRange(t, 0xA1, 0xFE)) return false;
  }
  return true;
}

bool ValidShiftJis(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<Byte>(s[i]);
    if (b == 0xA0 || b >= 0xFD) return false;
    if (!InRange(b, 0x81, 0x9F) && !InRange(b, 0xE0, 0xFC)) continue;
    if (i + 1 >= s.size()) return false;
    const auto t = static_cast<Byte>(s[++i]);
    if (!InRange(t, 0x40, 0x7E) && !InRange(t, 0x80, 0xFC)) return false;
  }
  return true;
}

// The reader's UTF-8 reading, character by character; `put` takes a character's one or two
// units and returns false to stop early.
template <typename Put>
void ForEachLenientUtf8Character(std::string_view bytes, Put put) {
  const auto byteAt = [&](std::size_t i) { return static_cast<Byte>(bytes[i]); };
  for (std::size_t i = 0; i < bytes.size();) {
    const LenientUtf8Character character = ReadLenientUtf8(byteAt, bytes.size(), i);
    if (character.length == 0) return;
    if (!put(std::u16string_view(character.units.data(), character.unitCount))) return;
    i += character.length;
  }
}

struct CharsetTest {
  int charset;
  bool (*valid)(std::string_view);
};

// The order in which detection tries the charsets.
// clang-format off
constexpr std::array<CharsetTest, 4> kDetectionOrder{{
    {kCharsetGb2312, ValidGb2312},
    {kCharsetUtf8, ValidUtf8},
    {kCharsetBig5, ValidBig5},
    {kCharsetShiftJis, ValidShiftJis},
}};
// clang-format on

// Empty when the code page cannot convert the whole text, or the device has none.
std::u16string ConvertWithSystem(std::string_view bytes, platform::CodePage page, bool systemCodePages) {
  if (!systemCodePages) return {};
  const platform::ConversionResult result = platform::ConvertCodePage(bytes, page, platform::CodePage::Utf8);
  // The converters hand back well-formed UTF-8, which the lenient reading reads exactly,
  // characters beyond U+FFFF included.
  return result.text ? DecodeUtf8Lenient(*result.text) : std::u16string();
}

// A character the file holds no entry for ends the conversion, and the characters before it
// stand; a file that cannot be opened leaves nothing, which sends the text to the UTF-8 reading.
std::u16string ConvertThroughPlugin(const CharsetFallbacks& fallbacks, std::string_view bytes, int charset) {
  std::u16string out;
  if (fallbacks.plugin != nullptr) fallbacks.plugin(bytes, charset, out);
  return out;
}

std::u16string ConvertByCharset(int charset, std::string_view bytes, const TextConversionContext& context) {
  const CharsetFallbacks& fallbacks = context.fallbacks;
  const bool system = context.systemCodePages;
  std::u16string out;
  switch (charset) {
    case kCharsetShiftJis:
      out = ConvertWithSystem(bytes, platform::CodePage::Cp932, system);
      if (out.empty() && fallbacks.shiftJis != nullptr) out = fallbacks.shiftJis(bytes);
      return out;
    case kCharsetBig5:
      out = ConvertWithSystem(bytes, platform::CodePage::Cp950, system);
      return out.empty() ? ConvertThroughPlugin(fallbacks, bytes, kCharsetBig5) : out;
    case kCharsetGb2312:
      out = ConvertWithSystem(bytes, platform::CodePage::Cp936, system);
      return out.empty() ? ConvertThroughPlugin(fallbacks, bytes, kCharsetGb2312) : out;
    default: return DecodeUtf8Lenient(bytes);
  }
}

// The fixed-buffer routes. Each returns the units written into `out` (no terminator), 0 when
// the route converted nothing.
// A surrogate pair that does not fit whole is left out with what follows it.
std::size_t LenientUtf8Into(std::string_view bytes, std::span<char16_t> out) {
  std::size_t length = 0;
  ForEachLenientUtf8Character(bytes, [&](std::u16string_view units) {
    if (out.size() - length < units.size()) return false;
    length += units.copy(out.data() + length, units.size());
    return true;
  });
  return length;
}

std::size_t CopyInto(std::u16string_view text, std::span<char16_t> out) {
  const std::size_t length = std::min(text.size(), out.size());
  std::copy_n(text.begin(), length, out.begin());
  return length;
}

platform::Utf16Converter* OpenedConverter(platform::ReaderCodePages& pages, int charset) {
  switch (charset) {
    case kCharsetShiftJis: return &pages.cp932;
    case kCharsetBig5: return &pages.cp950;
    case kCharsetGb2312: return &pages.cp936;
    default: return nullptr;
  }
}

platform::CodePage CodePageOf(int charset) {
  return charset == kCharsetShiftJis ? platform::CodePage::Cp932
         : charset == kCharsetBig5   ? platform::CodePage::Cp950
                                     : platform::CodePage::Cp936;
}

std::size_t SystemInto(int charset, std::string_view bytes, std::span<char16_t> out,
                       const TextConversionContext& context) {
  if (!context.systemCodePages) return 0;
  if (context.codePages != nullptr) return OpenedConverter(*context.codePages, charset)->Convert(bytes, out);
  platform::Utf16Converter converter(CodePageOf(charset));
  return converter.Convert(bytes, out);
}

// The tables behind a missing code page hand back whole strings; they serve only when the system
// cannot convert, so the allocation stays off the usual path.
std::size_t FallbackInto(int charset, std::string_view bytes, std::span<char16_t> out,
                         const CharsetFallbacks& fallbacks) {
  if (charset == kCharsetShiftJis) return fallbacks.shiftJis != nullptr ? CopyInto(fallbacks.shiftJis(bytes), out) : 0;
  return CopyInto(ConvertThroughPlugin(fallbacks, bytes, charset), out);
}

std::size_t ConvertByCharsetInto(int charset, std::string_view bytes, std::span<char16_t> out,
                                 const TextConversionContext& context) {
  if (charset != kCharsetShiftJis && charset != kCharsetBig5 && charset != kCharsetGb2312) {
    return LenientUtf8Into(bytes, out);
  }
  const std::size_t length = SystemInto(charset, bytes, out, context);
  return length != 0 ? length : FallbackInto(charset, bytes, out, context.fallbacks);
}

int ResolveHint(int hint, std::string_view bytes, const TextConversionContext& context) {
  if (hint != kCharsetUnknown) return hint;
  const int candidates =
      context.languageId == kLanguageDetectingGb2312 ? kDetectWithoutGb2312 | kCharsetGb2312 : kDetectWithoutGb2312;
  return DetectCharset(bytes, candidates);
}

}  // namespace

int DetectCharset(std::string_view bytes, int candidates) {
  for (const CharsetTest& test : kDetectionOrder) {
    if ((candidates & test.charset) != 0 && test.valid(bytes)) return test.charset;
  }
  return kCharsetUnknown;
}

std::u16string ConvertText(int hint, std::string_view bytes, const TextConversionContext& context) {
  std::u16string out = ConvertByCharset(ResolveHint(hint, bytes, context), bytes, context);
  return out.empty() ? DecodeUtf8Lenient(bytes) : out;
}

std::size_t ConvertText(int hint, std::string_view bytes, std::span<char16_t> out,
                        const TextConversionContext& context) {
  if (out.empty()) return 0;
  const std::span<char16_t> room = out.first(out.size() - 1);
  std::size_t length = ConvertByCharsetInto(ResolveHint(hint, bytes, context), bytes, room, context);
  if (length == 0) length = LenientUtf8Into(bytes, room);
  out[length] = 0;
  return length;
}

std::u16string DecodeUtf8Lenient(std::string_view bytes) {
  std::u16string out;
  ForEachLenientUtf8Character(bytes, [&](std::u16string_view units) {
    out += units;
    return true;
  });
  return out;
}

}  // namespace reader_text
