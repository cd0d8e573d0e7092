#pragma once
// Conversion between the code pages the cores hold (Shift_JIS as Windows code page 932,
// Big5 as 950, GB2312 as 936) and UTF-8 at the user-interface and command-line boundary.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Cp932, Cp950, Cp936, Utf8 };

// The code page's name for iconv.
const char* IconvName(CodePage page);

struct ConversionError {
  std::size_t offset = 0;  // byte offset of the first character that has no form in the target
  std::string character;   // that character's bytes, in the source encoding
};

struct ConversionResult {
  std::optional<std::string> text;  // set on success
  ConversionError error;            // meaningful when text is empty
};

// Converts the whole of `input` from one code page to another. Fails, naming the first
// offending character, when a character is invalid in the source or has no form in the target.
ConversionResult ConvertCodePage(std::string_view input, CodePage from, CodePage to);

// Shorthands for the editor's boundary.
ConversionResult Utf8ToCp932(std::string_view utf8);
ConversionResult Cp932ToUtf8(std::string_view cp932);

// UTF-16 (the reader's texts) to UTF-8; an unpaired surrogate comes out as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// True when `bytes` is well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace platform
