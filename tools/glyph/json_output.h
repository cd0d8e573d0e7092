#pragma once
// `--format json` of `glyph decode` and `glyph scan`: one JSON object per symbol or failure and
// line (JSON Lines), built with nlohmann-json. The field names are shared by both commands.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace glyph_cli {

enum class OutputFormat { kText, kJson };

// "text" or "json"; nothing for any other name.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

inline constexpr std::string_view kFormatValues = "--format takes text or json";

// The option handler of `--format text|json` into `Target::*Field`.
template <class Target, OutputFormat Target::*Field>
std::string SetOutputFormat(Target& target, std::string_view, std::string_view value) {
  const std::optional<OutputFormat> format = ParseOutputFormat(value);
  if (!format) return std::string(kFormatValues);
  target.*Field = *format;
  return {};
}

// {"file": FILE, "error": MESSAGE, "code": CODE}.
nlohmann::ordered_json ErrorRecord(std::string_view file, std::string_view message, int code);

// "text" (UTF-8) and, when the bytes the symbol holds are other than that text, "bytes" (their
// hex digits); "charset", the character set the bytes were read in.
void AddText(nlohmann::ordered_json& record, std::string_view utf8, std::string_view bytes, std::string_view charset);

// "version", "level" (L, M, Q or H), "mask" and "corrected_codewords".
void AddQrFacts(nlohmann::ordered_json& record, int version, int level, int mask, int correctedCodewords);

// "structured_append": {"index": I (0 for the first part), "total": N, "parity": P}.
void AddStructuredAppend(nlohmann::ordered_json& record, int index, int total, int parity);

// "corners": [[x, y] x 4], top left, top right, bottom right, bottom left, in image pixels.
using CornerPoints = std::array<std::array<double, 2>, 4>;
void AddCorners(nlohmann::ordered_json& record, const CornerPoints& corners);

// The record on one line; false when standard output failed. Bytes that are not UTF-8 (a file
// name) come out as U+FFFD, as JSON has no room for them.
bool WriteJsonLine(const nlohmann::ordered_json& record);

}  // namespace glyph_cli
