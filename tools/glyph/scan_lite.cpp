#include "tools/glyph/scan_lite.h"

#include <array>
#include <vector>

#include "platform/text_codec.h"
#include "reader_lite/engine/grey_from_pixels.h"
#include "reader_lite/engine/lite_engine.h"
#include "reader_text/text_conversion.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

constexpr int kBitsPerPixel = 24;

// The engine's units carry one byte each.
template <std::size_t Units>
std::string BytesOf(const reader_lite::LiteText<Units>& text) {
  std::string bytes;
  for (const char16_t unit : text) {
    if (unit == 0) break;
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

bool PrintLiteResult(const std::string& name, const reader_lite::LiteEngineResult& result) {
  std::string out = name + ": raw=" + std::to_string(result.rawType) + "\n";
  const std::array<std::string, 5> texts = {BytesOf(result.text1), BytesOf(result.text2), BytesOf(result.text3),
                                            BytesOf(result.text4), BytesOf(result.text5)};
  const reader_text::TextConversionContext conversion{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    const std::u16string text = reader_text::ConvertText(reader_text::kCharsetUnknown, texts[i], conversion);
    out += "text" + std::to_string(i + 1) + "=" + EscapeLineBreaks(platform::Utf16ToUtf8(text)) + "\n";
  }
  return WriteStdout(out);
}

}  // namespace

bool ScanWithLiteEngine(const ScanFrame& frame, const std::string& name, reader_lite::LiteEngineContext& context) {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  if (reader_lite::GreyFromPixels(grey, frame.bgr, frame.width, frame.height, kBitsPerPixel) != 1) {
    WriteStdout(name + ": no symbol (0)\n");
    return false;
  }
  const std::int32_t value =
      reader_lite::LiteDecodeFrame(context, grey, frame.width, frame.height, reader_lite::kLiteReaderMode);
  if (value == 1) return PrintLiteResult(name, context.buffers->result);
  WriteStdout(name + ": no symbol (" + std::to_string(value) + ")\n");
  return false;
}

}  // namespace glyph_cli
