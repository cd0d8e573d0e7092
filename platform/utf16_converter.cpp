/*
 * Converts code page text to UTF-16 through one iconv handle, opened by the constructor and closed
 * by the destructor. Convert fills a caller's buffer; Utf8ToUtf16 wraps it for whole strings,
 * after checking the input. Each conversion changes the handle's state, so two threads must not
 * use one object at once.
 */
#include "platform/utf16_converter.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <cerrno>

namespace platform {
namespace {

const char* Utf16Name() { return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE"; }

iconv_t Handle(void* handle) { return static_cast<iconv_t>(handle); }

}  // namespace

Utf16Converter::Utf16Converter(CodePage from) : handle_(iconv_open(Utf16Name(), IconvName(from))) {}

Utf16Converter::~Utf16Converter() {
  if (valid()) iconv_close(Handle(handle_));
}

bool Utf16Converter::valid() const { return Handle(handle_) != reinterpret_cast<iconv_t>(-1); }

std::size_t Utf16Converter::Convert(std::string_view input, std::span<char16_t> output) {
  if (!valid() || output.empty()) return 0;
  // Resets the conversion state, which a call that failed midway may have left behind.
  iconv(Handle(handle_), nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = reinterpret_cast<char*>(output.data());
  std::size_t outLeft = output.size_bytes();
  std::size_t written = 0;
  // Once the output is full, the rest is still read (into scratch) so that a text the code page
  // cannot read fails as a whole, however long it is.
  std::array<char, 256> scratch;
  bool full = false;
  while (inLeft > 0) {
    const std::size_t rc = iconv(Handle(handle_), &in, &inLeft, &out, &outLeft);
    // Once out points at scratch, outLeft no longer describes the output, so the count stays as it
    // was.
    if (!full) written = output.size_bytes() - outLeft;
    if (rc != static_cast<std::size_t>(-1)) break;
    if (errno != E2BIG) return 0;
    full = true;
    out = scratch.data();
    outLeft = scratch.size();
  }
  return written / sizeof(char16_t);
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return std::u16string();
  if (!IsValidUtf8(utf8)) return std::nullopt;
  // One unit per byte is enough: three bytes give at most one unit, four give two.
  std::u16string out(utf8.size(), u'\0');
  Utf16Converter converter(CodePage::Utf8);
  out.resize(converter.Convert(utf8, out));
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace platform
