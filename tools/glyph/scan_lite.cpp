/*
 * Turns a colour frame into one grey byte per pixel, runs the lite engine on it and prints the
 * outcome through the shared result printer. The engine leaves its texts in the buffers of the
 * caller's context, from which they are copied before printing. Every path that yields no symbol
 * prints that outcome and returns false.
 */
#include "tools/glyph/scan_lite.h"

#include <array>
#include <vector>

#include "reader_lite/engine/grey_from_pixels.h"
#include "reader_lite/engine/lite_engine.h"
#include "tools/glyph/scan_result_printer.h"

namespace glyph_cli {
namespace {

constexpr int kBitsPerPixel = 24;

// The engine's units carry one byte each.
template <std::size_t Units>
std::string BytesOf(const reader_lite::LiteText<Units>& text) {
  // Copying stops at the first zero unit, or at the end of a text that fills all its units: 0x41,
  // 0x42, 0 gives "AB".
  std::string bytes;
  for (const char16_t unit : text) {
    if (unit == 0) break;
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

bool PrintLiteResult(const std::string& name, const reader_lite::LiteEngineResult& result, OutputFormat format) {
  ScanResult scan{.rawType = result.rawType,
                  .texts = {BytesOf(result.text1), BytesOf(result.text2), BytesOf(result.text3), BytesOf(result.text4),
                            BytesOf(result.text5)},
                  .facts = std::nullopt};
  // The null classification and absent scale, like the empty facts, make the record leave out
  // those members.
  if (format == OutputFormat::kJson) return PrintScanRecord(name, scan, nullptr, std::nullopt);
  return PrintScanResult(name, scan.rawType, scan.texts);
}

}  // namespace

bool ScanWithLiteEngine(const ScanFrame& frame, const std::string& name, reader_lite::LiteEngineContext& context,
                        OutputFormat format) {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  if (reader_lite::GreyFromPixels(grey, frame.bgr, frame.width, frame.height, kBitsPerPixel) != 1) {
    // The engine has not run at this point, so 0 is printed in place of its return value.
    PrintNoSymbol(name, 0, format);
    return false;
  }
  const std::int32_t value =
      reader_lite::LiteDecodeFrame(context, grey, frame.width, frame.height, reader_lite::kLiteReaderMode);
  // Only the value 1 means a decoded symbol; any other value is printed as it came.
  if (value == 1) return PrintLiteResult(name, context.buffers->result, format);
  PrintNoSymbol(name, value, format);
  return false;
}

}  // namespace glyph_cli
