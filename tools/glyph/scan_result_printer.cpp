#include "tools/glyph/scan_result_printer.h"

#include "platform/text_codec.h"
#include "reader_text/text_conversion.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {

bool PrintScanResult(const std::string& name, std::uint32_t rawType, std::span<const std::string> texts) {
  std::string out = name + ": raw=" + std::to_string(rawType) + "\n";
  const reader_text::TextConversionContext conversion{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    const std::u16string text = reader_text::ConvertText(reader_text::kCharsetUnknown, texts[i], conversion);
    out += "text" + std::to_string(i + 1) + "=" + EscapeLineBreaks(platform::Utf16ToUtf8(text)) + "\n";
  }
  return WriteStdout(out);
}

void PrintNoSymbol(const std::string& name, std::int32_t value) {
  WriteStdout(name + ": no symbol (" + std::to_string(value) + ")\n");
}

}  // namespace glyph_cli
