#include "reader/wiring/symbol_printer.h"

#include <optional>

#include "reader/wiring/one_line_text.h"
#include "tools/glyph/cli_common.h"

namespace reader {

void SymbolPrinter::Classify(std::span<std::uint8_t> /*record*/, reader_engine::EngineResult& result,
                             std::int32_t symbologyHint) {
  std::lock_guard lock(mutex_);
  scan_ = glyph_cli::ScanResultOf(result);
  if (format_ == PrintFormat::kJson) {
    const reader_engine::ResultClassifier classifier = classified_.Classifier();
    classifier.classify(classifier.resultRecord, result, symbologyHint);
  }
}

void SymbolPrinter::Dispatch(std::span<std::uint8_t> /*record*/) {
  std::lock_guard lock(mutex_);
  if (format_ == PrintFormat::kJson) {
    // A camera frame is no picture of the file's: its corners are left out, as glyph scan does.
    glyph_cli::PrintScanRecord(source_, scan_, &classified_, std::nullopt);
    return;
  }
  const std::string text = scan_.texts.empty() ? std::string() : glyph_cli::DetectedText(scan_.texts.front());
  glyph_cli::WriteStdout(OneLine(std::string_view(text)) + "\n");
}

}  // namespace reader
