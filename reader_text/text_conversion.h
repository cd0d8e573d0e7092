#pragma once
// Decoded byte strings to UTF-16 for the result classifier: recognises Shift_JIS, UTF-8, Big5 and
// GB2312 and converts with the system's code pages, falling back to the reader's own tables.
// Not per-frame engine code: it runs after a decode and may use the platform's converters.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "reader_text/charset_plugin.h"
#include "reader_text/shift_jis_builtin.h"

namespace platform {
struct ReaderCodePages;
}

namespace reader_text {

enum Charset : int {
  kCharsetShiftJis = 1,
  kCharsetUtf8 = 2,
  kCharsetBig5 = 4,
  kCharsetGb2312 = 8,
  kCharsetUnknown = 32,  // as a hint: detect
};

// The one device language under which detection also tries GB2312. The reader has always keyed
// it to 0x0408 rather than the simplified-Chinese 0x0804; kept so its readings do not change.
inline constexpr std::uint16_t kLanguageDetectingGb2312 = 0x0408;

// The first charset of `candidates` (flags) in which the whole string is valid, tried in the
// order GB2312, UTF-8, Big5, Shift_JIS; kCharsetUnknown when none fits.
int DetectCharset(std::string_view bytes, int candidates);

// Conversions for devices without a code page: by default the reader's own table and its plug-in
// files. Empty members convert nothing, which sends the text to the UTF-8 reading.
struct CharsetFallbacks {
  // The built-in Shift_JIS table, when code page 932 cannot convert the text.
  std::u16string (*shiftJis)(std::string_view bytes) = ConvertShiftJisBuiltIn;
  // The Big5 or GB2312 plug-in file, when code page 950 or 936 cannot convert the text; false
  // when the file could not be read.
  bool (*plugin)(std::string_view bytes, int charset, std::u16string& out) = ConvertWithPlugin;
};

struct TextConversionContext {
  std::uint16_t languageId = 0;  // the device's Windows language identifier
  CharsetFallbacks fallbacks;
  // Converters opened once by the converting thread; without them each conversion opens its own.
  platform::ReaderCodePages* codePages = nullptr;
  // False: convert as a device without code pages 932, 950 and 936 does, by the fallbacks alone.
  bool systemCodePages = true;
};

// Converts `bytes` (without its terminator) by `hint`: 1 Shift_JIS, 2 UTF-8, 4 Big5, 8 GB2312,
// 32 detect. Never fails: what no route converts comes out as the reader's UTF-8 reading.
std::u16string ConvertText(int hint, std::string_view bytes, const TextConversionContext& context);

// ConvertText into a caller's fixed field: at most out.size() - 1 units, then the terminator;
// returns the units written. With context.codePages it allocates nothing unless a code page fails
// and a fallback table has to serve.
std::size_t ConvertText(int hint, std::string_view bytes, std::span<char16_t> out,
                        const TextConversionContext& context);

// The reader's lenient UTF-8 reading (reader_text/lenient_utf8.h): one to four bytes per
// character, no validation, characters beyond U+FFFF as surrogate pairs; a sequence cut off by
// the end of the string ends the conversion.
std::u16string DecodeUtf8Lenient(std::string_view bytes);

}  // namespace reader_text
