#pragma once
// Structured-append assembly: the parts of a series arrive one symbol at a time, in any order.
// Their data bytes are collected in the temporary file "satmp.txt" in the order of arrival; when
// every position is there and the parities agree, the parts are joined in position order into
// one output file, named by the media type of its "CNTS:" content header, and opened.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader/core/action_context.h"
#include "reader/core/result_record.h"
#include "reader/core/work_buffers.h"

namespace reader {

inline constexpr int kSeriesPositions = 16;
inline constexpr std::int64_t kPartAbsent = -1;  // all bits set
inline constexpr const char* kSeriesTempFile = "satmp.txt";
inline constexpr std::string_view kTextOutputName = "tagsprite_sa.txt";
// The most data bytes a record carries: its text field less the terminator the classifier keeps.
inline constexpr int kMaxPartBytes = static_cast<int>(sizeof(ResultRecord::text) - sizeof(char16_t));

// The engine's part header "series parity:part parity:position:last position:length".
struct PartHeader {
  int seriesParity = 0;
  int partParity = 0;
  int position = 0;
  int lastPosition = 0;
  int length = 0;
};

struct SeriesState {
  std::int32_t PartCount = 0;  // 0: no series in progress
  std::int32_t SeriesParity = -1;
  std::int32_t PartTotal = 0;  // the number of symbols every part of the series names; 0: none yet
  std::array<std::uint8_t, kSeriesPositions> PartReceived{};
  std::array<std::int64_t, kSeriesPositions> PartOffset = AllAbsent();
  std::array<std::int32_t, kSeriesPositions> PartLength{};
  std::int64_t WritePosition = 0;
  std::int32_t ParityXor = 0;
  bool PartHandled = false;

  // Clears the stored parts for a new series.
  void Start();
  // Counts a part in: its position received, its parity folded in, the series its own.
  void Receive(const PartHeader& header);
  // The parts received XOR to the series parity, as a whole series must.
  bool ParityAgrees() const { return ParityXor == SeriesParity; }
  // Why the part cannot join the series in progress: another series parity, or another number of
  // symbols, since a series is one message over one count of symbols. Empty when it can, or when
  // no series is in progress.
  std::string_view Mismatch(const PartHeader& header) const;
  // Every position 1 ... PartTotal has been received.
  bool Complete() const;

 private:
  static std::array<std::int64_t, kSeriesPositions> AllAbsent();
};

// The five numbers of the header; nothing when fewer than five decimal numbers can be read.
std::optional<PartHeader> ReadPartHeader(std::u16string_view header);

// The first `length` bytes of the record's text field, as bytes.
std::string_view PartData(const ResultRecord& record, int length);

// Why a part whose header reads is still refused: a length beyond what the record holds or
// negative, a position beyond the last or beyond 15, parities outside a byte, or data whose XOR
// is not the part parity the header claims. Empty when the part is sound.
std::string_view PartDefect(const PartHeader& header, const ResultRecord& record);

// The header of the part a record holds when the part is sound; else why it is not ("the part's
// header cannot be read", or its PartDefect).
struct CheckedPart {
  std::optional<PartHeader> header;
  std::string_view defect;
};
CheckedPart CheckPart(const ResultRecord& record);

// "1,3": the 1-based positions below `total` that have not been received.
std::u16string MissingPositions(const SeriesState& state, int total);

// The media type's output name; nothing for an unknown type.
std::optional<std::string_view> OutputNameForMediaType(std::u16string_view mediaType);

struct ContentHeader {
  std::string_view outputName;
  int headerLength = 0;         // position just after "BODY:"
  std::int64_t bodyLength = 0;  // LNG
};

// A "CNTS:" header with TYPE, LNG and BODY in that order and a known media type; else nothing.
std::optional<ContentHeader> ParseContentHeader(std::u16string_view text);

struct JoinedOutput {
  std::string_view name;
  std::string bytes;
};

// Joins the parts of positions 0, 1, ... (`first` is position 0's data, if present; `rest` the
// following positions that are present, in order). With a valid content header in the first part
// the output is the body, cut at its LNG where the later parts run past it, named by its type;
// without one, all the data as "tagsprite_sa.txt".
JoinedOutput JoinSeries(std::optional<std::string_view> first, std::span<const std::string_view> rest);

// Appends the part's data to the temporary file (created afresh unless `append`), records its
// length and the new write position; false when the file cannot be opened or written.
bool AppendPartData(SeriesState& state, int position, std::string_view data, const std::filesystem::path& tempFolder,
                    bool append);

// Reads the stored parts back from the temporary file and writes the joined output into the
// folder, replacing an older one of that name; the output's name, or nothing when a file failed.
std::optional<std::string> JoinParts(const SeriesState& state, const std::filesystem::path& tempFolder);

// The dispatcher's handling of one part, with its prompts; true when the header was read (the
// series then stays in progress).
bool CollectPart(SeriesState& state, const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers);

}  // namespace reader
