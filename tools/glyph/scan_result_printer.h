#pragma once
// The lines `glyph scan` prints for a frame, whichever engine read it: text, or with
// `--format json` one JSON object per frame and line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader_engine/engine_result.h"
#include "tools/glyph/json_output.h"
#include "tools/glyph/scan_classify.h"

namespace glyph_cli {

// What an engine handed over for a decoded frame.
struct ScanResult {
  std::uint32_t rawType = 0;
  std::vector<std::string> texts;  // text1 ... text5, their bytes
  // What the current engine knew of the symbol; the earlier engine says nothing of it.
  std::optional<reader_engine::EngineSymbolFacts> facts;
};

// What the engine handed over, copied out of its buffers.
ScanResult ScanResultOf(const reader_engine::EngineResult& result);

// The bytes of a text read in the character set detected in them, as UTF-8.
std::string DetectedText(std::string_view bytes);

// "NAME: raw=CODE", then "textN=TEXT" for each non-empty text (N from 1; its character set
// detected, shown as UTF-8 with CR, LF and backslash escaped); false when standard output failed.
bool PrintScanResult(const std::string& name, std::uint32_t rawType, std::span<const std::string> texts);

// The JSON record of a decoded frame: "file", "symbology" (with the facts), "raw_type", "text"
// (text1) with "bytes" and "charset" as PrintScanResult detects it, "texts" (all five, UTF-8),
// the facts the engine knew and, given `classified`, its "classification". The corners only with a
// `fileScale`, the file's pixels per frame pixel, when the engine read the file's picture (reduced
// to fit or not) rather than a camera frame made from it.
bool PrintScanRecord(const std::string& name, const ScanResult& result, const ClassifiedScan* classified,
                     std::optional<double> fileScale);

// "NAME: no symbol (VALUE)" with the engine's return value, or its JSON error record.
void PrintNoSymbol(const std::string& name, std::int32_t value, OutputFormat format = OutputFormat::kText);

// "glyph scan: NAME: MESSAGE" on standard error and, for JSON, the error record with `code`.
void ReportScanFailure(const std::string& name, std::string_view message, int code, OutputFormat format);

}  // namespace glyph_cli
