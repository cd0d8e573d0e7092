/*
 * Builds the JSON records of the commands and prints each on a line of its own. ErrorRecord starts
 * a record for a failure; the Add functions extend one the caller owns, and their call order is
 * the field order, since ordered_json keeps keys as inserted.
 */
#include "tools/glyph/json_output.h"

#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

constexpr std::array<std::string_view, 4> kLevelNames{"L", "M", "Q", "H"};  // by symbol::EcLevel

std::string HexOf(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    // The value must be unsigned here, as a negative char would give a negative index: byte E9
    // gives 14 and 9, so "e9".
    hex += kDigits[value >> 4];
    hex += kDigits[value & 0x0F];
  }
  return hex;
}

}  // namespace

std::optional<OutputFormat> ParseOutputFormat(std::string_view name) {
  if (name == "text") return OutputFormat::kText;
  if (name == "json") return OutputFormat::kJson;
  return std::nullopt;
}

nlohmann::ordered_json ErrorRecord(std::string_view file, std::string_view message, int code) {
  return {{"file", file}, {"error", message}, {"code", code}};
}

void AddText(nlohmann::ordered_json& record, std::string_view utf8, std::string_view bytes, std::string_view charset) {
  record["text"] = utf8;
  if (utf8 != bytes) record["bytes"] = HexOf(bytes);
  record["charset"] = charset;
}

void AddQrFacts(nlohmann::ordered_json& record, int version, int level, int mask, int correctedCodewords) {
  record["version"] = version;
  // A level outside 0 to 3 leaves the field out instead of indexing past the table.
  if (level >= 0 && level < static_cast<int>(kLevelNames.size())) {
    record["level"] = kLevelNames[static_cast<std::size_t>(level)];
  }
  record["mask"] = mask;
  record["corrected_codewords"] = correctedCodewords;
}

void AddStructuredAppend(nlohmann::ordered_json& record, int index, int total, int parity) {
  record["structured_append"] = {{"index", index}, {"total", total}, {"parity", parity}};
}

void AddCorners(nlohmann::ordered_json& record, const CornerPoints& corners) { record["corners"] = corners; }

bool WriteJsonLine(const nlohmann::ordered_json& record) {
  // Indent -1 keeps the record on one line; the replace handler stands in for the strict default,
  // which throws on invalid UTF-8.
  return WriteStdout(record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace glyph_cli
