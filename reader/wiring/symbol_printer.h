#pragma once
// The decode thread's result handler of tagsprite --headless --print: each new symbol is printed
// on standard output and acted on in no other way. A line holds its text (shown as the run's
// other lines show a symbol's text), or with JSON the record `glyph scan --format json` prints
// for a frame, its "file" the camera source.

#include <mutex>
#include <string>

#include "reader/shell/decode_loop.h"
#include "reader/shell/headless_run.h"
#include "tools/glyph/scan_classify.h"
#include "tools/glyph/scan_result_printer.h"

namespace reader {

class SymbolPrinter final : public DecodeResultHandler {
 public:
  SymbolPrinter(PrintFormat format, std::string source) : format_(format), source_(std::move(source)) {}

  // The printer keeps the frame's result itself; the thread's record is not used.
  std::size_t RecordSize() const override { return 1; }
  void Classify(std::span<std::uint8_t> record, reader_engine::EngineResult& result,
                std::int32_t symbologyHint) override;
  void Dispatch(std::span<std::uint8_t> record) override;
  bool RepeatsHeldSymbol() const override { return false; }

 private:
  PrintFormat format_;
  std::string source_;
  std::mutex mutex_;
  glyph_cli::ScanResult scan_;
  glyph_cli::ClassifiedScan classified_;
};

}  // namespace reader
