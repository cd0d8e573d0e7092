#pragma once
// glyph encode --structured N|auto: one content split over a structured-append series of 2 to 16
// symbols, written as FILE-01.EXT ... FILE-NN.EXT. Every symbol carries the series header (its
// position, the last position and the parity of the whole content), so a reader collects the
// parts in any order and joins them byte for byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/glyph/encode_request.h"

namespace glyph_cli {

inline constexpr int kStructuredAuto = 0;  // as many symbols as the version and level need

// "auto" or a count from 2 to 16; nothing for anything else.
std::optional<int> ParseStructuredCount(std::string_view value);

// Where each part of `content` ends: `count` parts of nearly equal length, never splitting a
// double-byte character. Nothing when the content has fewer characters than parts.
std::optional<std::vector<std::size_t>> SplitEvenly(std::string_view content, int count);

// "dir/name-07.png" for part 7 of "dir/name.png" (numbered from 1, two digits).
std::string SeriesFileName(const std::string& path, int number);

// Encodes the series and writes its files; the exit status (1 when it does not fit or a file
// could not be written, with a message on stderr).
int WriteStructuredSeries(const EncodeRequest& request, std::string_view content);

}  // namespace glyph_cli
