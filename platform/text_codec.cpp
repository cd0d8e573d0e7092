/*
 * Converts text between code pages through iconv, and UTF-16 to UTF-8 by its own arithmetic.
 * ConvertCodePage does the iconv work: it feeds the input through a fixed chunk and returns either
 * the whole converted text or the place of the first refused character, never a partial text. The
 * CP932 shorthands and the UTF-8 check are calls of it with fixed pages. Utf16ToUtf8 has no
 * failure result, since it replaces what it cannot pair.
 */
#include "platform/text_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace platform {
namespace {

// Length of the character starting at `p`, so an error can name the whole character.
std::size_t CharacterLength(std::string_view input, std::size_t p, CodePage page) {
  // Only the lead byte is looked at. 0xB1, for example, is a whole character in CP932, where 0xA1
  // to 0xDF are single-byte katakana, but opens a two-byte one in CP950 and CP936.
  const auto byte = static_cast<unsigned char>(input[p]);
  std::size_t length = 1;
  if (page == CodePage::Utf8) {
    if (byte >= 0xF0)
      length = 4;
    else if (byte >= 0xE0)
      length = 3;
    else if (byte >= 0xC0)
      length = 2;
  } else if (byte >= 0x81 && byte != 0x80 && byte != 0xA0 &&
             !(page == CodePage::Cp932 && byte >= 0xA1 && byte <= 0xDF) && byte != 0xFF) {
    length = 2;
  }
  // A character cut off by the end of the input counts only the bytes that are there.
  return std::min(length, input.size() - p);
}

class IconvHandle {
 public:
  // iconv_open takes the target first, the reverse of this constructor's order.
  IconvHandle(CodePage from, CodePage to) : handle_(iconv_open(IconvName(to), IconvName(from))) {}
  ~IconvHandle() {
    if (valid()) iconv_close(handle_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  // iconv_open reports failure as -1, not as null.
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

}  // namespace

const char* IconvName(CodePage page) {
  switch (page) {
    case CodePage::Cp932: return "CP932";
    case CodePage::Cp950: return "CP950";
    case CodePage::Cp936: return "CP936";
    case CodePage::Utf8: return "UTF-8";
  }
  return "UTF-8";
}

ConversionResult ConvertCodePage(std::string_view input, CodePage from, CodePage to) {
  ConversionResult result;
  IconvHandle cd(from, to);
  // An unavailable conversion leaves `text` unset and `error.character` empty, whereas a refused
  // character always has at least one byte.
  if (!cd.valid()) return result;
  std::string out;
  out.reserve(input.size() * 2);
  // iconv's signature wants a non-const pointer, though it only reads the input.
  char* in_ptr = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  std::array<char, 4096> chunk{};
  while (in_left > 0) {
    char* out_ptr = chunk.data();
    std::size_t out_left = chunk.size();
    const std::size_t rc = iconv(cd.get(), &in_ptr, &in_left, &out_ptr, &out_left);
    out.append(chunk.data(), chunk.size() - out_left);
    // E2BIG only means that the chunk is full: iconv has advanced `in_ptr` and `in_left`, so the
    // next round goes on from there. On other errors they stop at the refused character, which
    // gives its offset.
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      const std::size_t offset = input.size() - in_left;
      result.error.offset = offset;
      result.error.character = std::string(input.substr(offset, CharacterLength(input, offset, from)));
      return result;
    }
  }
  // Empty input skips the loop and ends here with an empty but set text, so it counts as success.
  result.text = std::move(out);
  return result;
}

ConversionResult Utf8ToCp932(std::string_view utf8) { return ConvertCodePage(utf8, CodePage::Utf8, CodePage::Cp932); }

ConversionResult Cp932ToUtf8(std::string_view cp932) { return ConvertCodePage(cp932, CodePage::Cp932, CodePage::Utf8); }

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // Just this one unit is consumed, so a valid pair right after a stray high surrogate is
      // still joined.
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  return ConvertCodePage(bytes, CodePage::Utf8, CodePage::Utf8).text.has_value();
}

}  // namespace platform
