#pragma once
// Code page to UTF-16 into a caller's fixed buffer, with the converter opened once: the reader's
// classifier converts every decoded frame's texts and must not allocate while it does.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace platform {

class Utf16Converter {
 public:
  explicit Utf16Converter(CodePage from);
  ~Utf16Converter();
  Utf16Converter(const Utf16Converter&) = delete;
  Utf16Converter& operator=(const Utf16Converter&) = delete;

  bool valid() const;

  // Converts the whole of `input` into `output` and returns the number of units written; the
  // output is cut at its size (characters beyond the BMP take two units, never split). Returns 0
  // when the converter is not valid or `input` holds a sequence the code page cannot read.
  std::size_t Convert(std::string_view input, std::span<char16_t> output);

 private:
  void* handle_;
};

// The three code pages of the reader, opened together by the thread that converts.
struct ReaderCodePages {
  Utf16Converter cp932{CodePage::Cp932};
  Utf16Converter cp950{CodePage::Cp950};
  Utf16Converter cp936{CodePage::Cp936};
};

// Well-formed UTF-8 to UTF-16; nothing when `utf8` is not well-formed.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

}  // namespace platform
