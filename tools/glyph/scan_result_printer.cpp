/*
 * Formats scan outcomes as text lines or as one JSON object per line. Text bytes pass through
 * charset detection and UTF-16 on their way to UTF-8, and both formats share that conversion. A
 * decoded engine result is first copied into a ScanResult, whose optional facts decide how much
 * the JSON record says about the symbol. Results and "no symbol" lines go to standard output,
 * failure messages to standard error.
 */
#include "tools/glyph/scan_result_printer.h"

#include <array>
#include <cstdio>

#include "platform/text_codec.h"
#include "reader_engine/terminated_text.h"
#include "reader_text/text_conversion.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

// The engine's working image is the frame at twice its size.
constexpr double kWorkingScale = 2.0;

// The flags are combined into one mask, which limits detection to these three charsets.
constexpr int kDetectedCharsets = reader_text::kCharsetUtf8 | reader_text::kCharsetBig5 | reader_text::kCharsetShiftJis;

struct CharsetName {
  int charset;
  std::string_view name;
};
constexpr std::array<CharsetName, 4> kCharsetNames{{
    {reader_text::kCharsetShiftJis, "Shift_JIS"},
    {reader_text::kCharsetUtf8, "UTF-8"},
    {reader_text::kCharsetBig5, "Big5"},
    {reader_text::kCharsetGb2312, "GB2312"},
}};

// The charset the conversion below detects; "unknown" where none fits and the bytes are read as
// lenient UTF-8.
std::string_view DetectedCharsetName(std::string_view bytes) {
  const int charset = reader_text::DetectCharset(bytes, kDetectedCharsets);
  for (const CharsetName& entry : kCharsetNames) {
    if (entry.charset == charset) return entry.name;
  }
  return "unknown";
}

// Adds what the engine knew of a QR Code. The append members appear only for a structured-append
// symbol, and the corners only when a scale is given and the engine reports a full set of them.
void AddEngineFacts(nlohmann::ordered_json& record, const reader_engine::EngineSymbolFacts& facts,
                    std::optional<double> fileScale) {
  AddQrFacts(record, facts.version, facts.ecLevel, facts.mask, facts.correctedCodewords);
  if (facts.structuredAppend != 0) {
    AddStructuredAppend(record, facts.appendIndex, facts.appendTotal, facts.appendParity);
  }
  if (fileScale && facts.cornerCount == static_cast<std::int32_t>(facts.corners.size())) {
    CornerPoints corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
      // Dividing by the working scale gives frame pixels, and multiplying by the file scale gives
      // file pixels: 100 in the working image is 50 in the frame and, at a file scale of 3, 150 in
      // the file.
      corners[i] = {facts.corners[i][0] / kWorkingScale * *fileScale, facts.corners[i][1] / kWorkingScale * *fileScale};
    }
    AddCorners(record, corners);
  }
}

nlohmann::ordered_json Classification(const ClassifiedScan& classified) {
  // The ordered object keeps insertion order, so type and code come before the fields; fields with
  // an empty value are left out.
  nlohmann::ordered_json object{{"type", classified.TypeName()}, {"code", classified.TypeCode()}};
  for (const ClassifiedField& field : classified.Fields()) {
    if (!field.value.empty()) object[std::string(field.label)] = field.value;
  }
  return object;
}

}  // namespace

// All five texts are kept, empty ones too, so that an index in texts plus 1 is the text's number.
ScanResult ScanResultOf(const reader_engine::EngineResult& result) {
  ScanResult scan;
  scan.rawType = result.rawType;
  // The braced list holds temporary copies that last only for this loop, so each text becomes a
  // string of its own inside it.
  for (const reader_engine::EngineText& text : {result.text1, result.text2, result.text3, result.text4, result.text5}) {
    scan.texts.emplace_back(reader_engine::TextOf(text));
  }
  scan.facts = result.symbol;
  return scan;
}

std::string DetectedText(std::string_view bytes) {
  const reader_text::TextConversionContext conversion{};
  // Passing kCharsetUnknown leaves the choice of charset to the conversion.
  return platform::Utf16ToUtf8(reader_text::ConvertText(reader_text::kCharsetUnknown, bytes, conversion));
}

bool PrintScanResult(const std::string& name, std::uint32_t rawType, std::span<const std::string> texts) {
  std::string out = name + ": raw=" + std::to_string(rawType) + "\n";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Skipping an empty text does not renumber the rest: "A", "", "B" prints text1=A and text3=B.
    if (texts[i].empty()) continue;
    out += "text" + std::to_string(i + 1) + "=" + EscapeLineBreaks(DetectedText(texts[i])) + "\n";
  }
  return WriteStdout(out);
}

bool PrintScanRecord(const std::string& name, const ScanResult& result, const ClassifiedScan* classified,
                     std::optional<double> fileScale) {
  nlohmann::ordered_json record{{"file", name}};
  // The current engine's QR Code decoder states a version; its card code decoder none.
  if (result.facts) record["symbology"] = result.facts->version > 0 ? "QR Code" : "card code";
  record["raw_type"] = result.rawType;
  // A result without texts still gets its text members, made from an empty string.
  const std::string first = result.texts.empty() ? std::string() : result.texts.front();
  AddText(record, DetectedText(first), first, DetectedCharsetName(first));
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  // Empty texts stay in the array, unlike in the text format, so positions match the text numbers.
  for (const std::string& text : result.texts) texts.push_back(DetectedText(text));
  record["texts"] = texts;
  // The facts must be present before their version is read. A version of 0 marks the card code,
  // which gets no QR members.
  if (result.facts && result.facts->version > 0) AddEngineFacts(record, *result.facts, fileScale);
  if (classified != nullptr) record["classification"] = Classification(*classified);
  return WriteJsonLine(record);
}

void PrintNoSymbol(const std::string& name, std::int32_t value, OutputFormat format) {
  if (format == OutputFormat::kJson) {
    WriteJsonLine(ErrorRecord(name, "no symbol", value));
    return;
  }
  WriteStdout(name + ": no symbol (" + std::to_string(value) + ")\n");
}

void ReportScanFailure(const std::string& name, std::string_view message, int code, OutputFormat format) {
  // The message goes to standard error in both formats; the JSON record comes in addition, on
  // standard output.
  std::fprintf(stderr, "glyph scan: %s: %.*s\n", name.c_str(), static_cast<int>(message.size()), message.data());
  if (format == OutputFormat::kJson) WriteJsonLine(ErrorRecord(name, message, code));
}

}  // namespace glyph_cli
