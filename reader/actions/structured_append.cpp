/*
 * Collects the parts of a structured-append series, one record per call, and joins them into one
 * output file. A record's header is checked before it touches the series state. The data then goes
 * to the end of one temporary file in order of arrival, while the state keeps each part's offset
 * and length, so parts may be read in any order. When the last missing position arrives, the
 * parity decides whether the parts are read back by position and joined. A PartCount of zero means
 * that no series is under way: the next part resets the state and truncates the file.
 */
#include "reader/actions/structured_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/utf16_converter.h"
#include "platform/write_all.h"
#include "reader/core/content_lines.h"
#include "reader/core/find_text.h"
#include "reader/core/resource_format.h"
#include "reader/core/resource_ids.h"
#include "reader/core/shell_open.h"
#include "reader/platform/temp_folder.h"

namespace reader {
namespace {

using platform::Descriptor;

constexpr std::u16string_view kAppendFailed = u"temporatory failure";
constexpr std::u16string_view kAppendFailedCaption = u"Save to file";
constexpr std::u16string_view kJoinFailed = u"Temp failure";
constexpr std::u16string_view kJoinFailedCaption = u"get";

constexpr std::u16string_view kContentHeaderTag = u"CNTS:";
constexpr std::size_t kLongestHeaderKey = 15;
constexpr std::size_t kHeaderUnits = kWorkBufferUnits - 1;  // the first part is read as a text of W1
constexpr int kPartHeaderNumbers = 5;
// Small enough for an int, so the later narrowing of a header number loses nothing, and large
// enough steps below stay far inside 64 bits.
constexpr std::int64_t kNumberCap = 1'000'000'000;
constexpr int kPrivateFileMode = 0600;

struct MediaOutput {
  std::u16string_view mediaType;
  std::string_view outputName;
};

// Tested in this order: "audio/midi" before "audio/mid", which it begins with.
// clang-format off
constexpr MediaOutput kMediaOutputs[] = {
    {u"image/gif", "tagsprite_sa.gif"},
    {u"image/jpeg", "tagsprite_sa.jpg"},
    {u"application/x-mld", "tagsprite_sa.mld"},
    {u"audio/midi", "tagsprite_sa.midi"},
    {u"audio/mid", "tagsprite_sa.mid"},
};
// clang-format on

// A decimal number as "%d" reads it: blanks, an optional sign, then at least one digit. Large
// values are capped, not wrapped.
std::optional<std::int64_t> ReadDecimal(std::u16string_view text, std::size_t& at) {
  while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r'))) ++at;
  bool negative = false;
  // The sign is consumed here and the digits are counted from after it, so a lone "-" gives
  // nothing.
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
  const std::size_t digits = at;
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    // Digits past the cap are still consumed, which leaves `at` on the first character after the
    // number.
    value = std::min(value * 10 + (text[at] - u'0'), kNumberCap);
  }
  if (at == digits) return std::nullopt;
  return negative ? -value : value;
}

std::u16string DecimalText(int value) {
  std::u16string text;
  for (const char digit : std::to_string(value)) text += static_cast<char16_t>(digit);
  return text;
}

// Each byte into one unit with sign extension, as the header text is read; up to the first NUL.
std::u16string WidenHeader(std::string_view bytes) {
  std::u16string text;
  for (const char byte : bytes.substr(0, std::min(bytes.size(), kHeaderUnits))) {
    if (byte == '\0') break;
    // The byte 0x83 becomes the unit 0xFF83, while ASCII keeps its value. One byte gives exactly
    // one unit, so an index into this text is also a byte offset into the part.
    text += static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(byte)));
  }
  return text;
}

std::optional<std::string> ReadStoredPart(int fd, const SeriesState& state, int position) {
  const auto index = static_cast<std::size_t>(position);
  std::string bytes(static_cast<std::size_t>(state.PartLength[index]), '\0');
  // Reads at the part's own offset, without moving the file position. A short read counts as a
  // failure; otherwise the zeros the buffer was filled with would pass for data.
  const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), state.PartOffset[index]);
  if (got < 0 || static_cast<std::size_t>(got) != bytes.size()) return std::nullopt;
  return bytes;
}

// "1,3": the 1-based positions below `total` that have (or have not) been received.
std::u16string PositionList(const SeriesState& state, int total, bool received) {
  std::u16string list;
  // The bound keeps a total larger than the table from reading past its end.
  for (int i = 1; i <= std::min(total, kSeriesPositions); ++i) {
    // With a total of 3 and the first and third parts received, asking for the received ones gives
    // "1,3" and asking for the others gives "2".
    if ((state.PartReceived[static_cast<std::size_t>(i - 1)] != 0) != received) continue;
    if (!list.empty()) list += u',';
    list += DecimalText(i);
  }
  return list;
}

std::u16string Widened(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Names the part that ends the series in progress and the parts that go with it, so that a
// series is never joined from parts of two messages and the user knows what to read again.
std::u16string MismatchMessage(const SeriesState& state, const PartHeader& header, std::string_view mismatch) {
  // Positions in the header count from 0 and those shown to the user from 1, hence the additions.
  return u"Part " + DecimalText(header.position + 1) + u" of " + DecimalText(header.lastPosition + 1) +
         u" belongs to another series (" + Widened(mismatch) + u"): the parts read so far (" +
         PositionList(state, state.PartTotal, true) + u" of " + DecimalText(state.PartTotal) +
         u") are dropped, and the series starts again with this part.";
}

// The series' files live only in the private temporary folder: without one (an empty path, which
// would name the current folder) nothing is written.
bool IsPrivateFolder(const std::filesystem::path& folder) { return folder.is_absolute(); }

void RemoveTempFile(const std::filesystem::path& tempFolder) {
  if (!IsPrivateFolder(tempFolder)) return;
  // The error code keeps remove() from throwing when the file cannot be deleted.
  std::error_code ignored;
  std::filesystem::remove(tempFolder / kSeriesTempFile, ignored);
}

void ShowMessage(const ActionContext& context, std::u16string_view text) {
  context.prompt->Show(text, context.resources->String(kCaptionMessage), PromptIcon::kNone);
}

void CompleteSeries(SeriesState& state, const ActionContext& context) {
  // The verdict is taken while the state still describes the series. Zeroing PartCount before the
  // outcome is known means the next part starts afresh whether the join works or not. The offsets
  // and lengths stay as they are, because JoinParts still needs them.
  const bool parityAgrees = state.ParityAgrees();
  state.PartCount = 0;
  state.SeriesParity = -1;
  const std::filesystem::path& folder = context.paths.tempFolder;
  if (!parityAgrees) {
    ShowMessage(context, context.resources->String(kAppendPartsInvalid));
    RemoveTempFile(folder);
    return;
  }
  const std::optional<std::string> output = JoinParts(state, folder);
  // Removed after a failed join too, since the series is over either way.
  RemoveTempFile(folder);
  if (!output) {
    context.prompt->Show(kJoinFailed, kJoinFailedCaption, PromptIcon::kNone);
    return;
  }
  const std::optional<std::u16string> path = platform::Utf8ToUtf16((folder / *output).string());
  if (path) ShellOpen(*context.launcher, *path);
  context.mainWindow->PostClose();
}

}  // namespace

// Leaves PartCount alone: CollectPart calls this only when it is already zero, and Receive raises
// it once a part is stored.
void SeriesState::Start() {
  PartReceived.fill(0);
  // Zero is a real offset, that of the first part stored, so absence needs a marker of its own.
  PartOffset = AllAbsent();
  PartLength.fill(0);
  SeriesParity = -1;
  PartTotal = 0;
  WritePosition = 0;
  ParityXor = 0;
}

std::array<std::int64_t, kSeriesPositions> SeriesState::AllAbsent() {
  std::array<std::int64_t, kSeriesPositions> offsets{};
  offsets.fill(kPartAbsent);
  return offsets;
}

// The header must have passed PartDefect, which bounds the position, and the position must be new:
// a part counted twice would cancel its own parity out of the XOR.
void SeriesState::Receive(const PartHeader& header) {
  SeriesParity = header.seriesParity;
  PartTotal = header.lastPosition + 1;
  PartReceived[static_cast<std::size_t>(header.position)] = 1;
  ParityXor ^= header.partParity;
  ++PartCount;
}

std::string_view SeriesState::Mismatch(const PartHeader& header) const {
  // With no series under way the parity and total may be left over from the last one, so they are
  // not compared. An empty result means the part fits.
  if (PartCount == 0) return {};
  if (header.seriesParity != SeriesParity) return "another series parity";
  if (header.lastPosition + 1 != PartTotal) return "another number of symbols";
  return {};
}

bool SeriesState::Complete() const {
  // Besides rejecting an unset total, this keeps the end of the range below inside the array.
  if (PartTotal <= 0 || PartTotal > kSeriesPositions) return false;
  return std::all_of(PartReceived.begin(), PartReceived.begin() + PartTotal, [](std::uint8_t got) { return got != 0; });
}

std::optional<PartHeader> ReadPartHeader(std::u16string_view header) {
  std::array<int, kPartHeaderNumbers> numbers{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // A colon must directly follow the number before it, though blanks after the colon are
    // skipped. "1:2:3:4:5x" is accepted, as nothing is checked after the fifth number; "1:2:3" is
    // not.
    if (i > 0 && (at >= header.size() || header[at++] != u':')) return std::nullopt;
    const std::optional<std::int64_t> number = ReadDecimal(header, at);
    if (!number) return std::nullopt;
    numbers[i] = static_cast<int>(*number);
  }
  return PartHeader{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
}

std::string_view PartData(const ResultRecord& record, int length) {
  const auto size = static_cast<std::size_t>(std::clamp(length, 0, kMaxPartBytes));
  // The text field is taken as raw bytes, not as characters. The result is a view, valid as long
  // as the record.
  return {reinterpret_cast<const char*>(record.text.data()), size};
}

std::string_view PartDefect(const PartHeader& header, const ResultRecord& record) {
  // Comes first because PartData clamps a length that is out of range, and the parity would then
  // be taken over a different amount of data than claimed.
  if (header.length < 0 || header.length > kMaxPartBytes) return "the part claims more data than the record holds";
  // Together these give 0 <= position <= lastPosition < kSeriesPositions, which the code that
  // indexes the state's arrays by position relies on.
  if (header.position < 0 || header.lastPosition >= kSeriesPositions || header.position > header.lastPosition) {
    return "the position lies beyond the last";
  }
  const auto isByte = [](int value) { return value >= 0 && value <= 0xFF; };
  if (!isByte(header.seriesParity) || !isByte(header.partParity)) return "a parity is not a byte";
  int parity = 0;
  // The bytes 0x41 and 0x42 give 0x03, and the header must carry that value. The unsigned cast
  // keeps bytes above 0x7F from setting higher bits.
  for (const char byte : PartData(record, header.length)) parity ^= static_cast<unsigned char>(byte);
  if (parity != header.partParity) return "the length disagrees with the data";
  return {};
}

CheckedPart CheckPart(const ResultRecord& record) {
  // For this type of record the phone field carries the header and the text field the data.
  const std::optional<PartHeader> header = ReadPartHeader(FieldText(record.phone));
  if (!header) return {std::nullopt, "the part's header cannot be read"};
  if (const std::string_view defect = PartDefect(*header, record); !defect.empty()) return {std::nullopt, defect};
  return {header, {}};
}

std::u16string MissingPositions(const SeriesState& state, int total) { return PositionList(state, total, false); }

std::optional<std::string_view> OutputNameForMediaType(std::u16string_view mediaType) {
  for (const MediaOutput& media : kMediaOutputs) {
    if (HasPrefixFolded(mediaType, media.mediaType)) return media.outputName;
  }
  return std::nullopt;
}

// Takes "CNTS:TYPE:image/gif;LNG:10;BODY:" followed by the data: the fields start at 5, 20 and 27,
// so the body starts at 32. Nothing is returned for a text that does not fit, and the join then
// treats the parts as plain text.
std::optional<ContentHeader> ParseContentHeader(std::u16string_view text) {
  if (!HasPrefixFolded(text, kContentHeaderTag)) return std::nullopt;
  std::optional<std::size_t> typeAt, lengthAt, bodyAt;
  std::u16string_view mediaType, lengthValue;
  for (std::size_t start = kContentHeaderTag.size(); start < text.size() && !bodyAt;) {
    // Without a further ";" the field runs to the end of the text, and the step past it ends the
    // loop.
    const std::size_t end = std::min(text.find(u';', start), text.size());
    const std::u16string_view field = text.substr(start, end - start);
    const std::size_t colon = field.find(u':');
    // A field without a colon, such as the empty one between two semicolons, is skipped.
    if (colon != std::u16string_view::npos) {
      const std::u16string_view key = field.substr(0, colon);
      const std::u16string_view value = field.substr(colon + 1);
      if (key.size() > kLongestHeaderKey) return std::nullopt;
      if (KeyIs(key, u"TYPE")) {
        // The first TYPE counts and later ones are ignored; LNG is treated alike.
        if (!typeAt) {
          typeAt = start;
          mediaType = value;
        }
      } else if (KeyIs(key, u"LNG")) {
        if (!lengthAt) {
          lengthAt = start;
          lengthValue = value;
        }
      } else if (KeyIs(key, u"BODY")) {
        bodyAt = start + colon + 1;  // the body runs to the end of the data, ";" or not
      } else {
        return std::nullopt;
      }
    }
    start = end + 1;
  }
  // All three fields are required, in the order TYPE, LNG, BODY; the positions noted above serve
  // to check this.
  if (!typeAt || !lengthAt || !bodyAt || !(*typeAt < *lengthAt && *lengthAt < *bodyAt)) return std::nullopt;
  std::size_t at = 0;
  const std::optional<std::int64_t> bodyLength = ReadDecimal(lengthValue, at);
  if (!bodyLength) return std::nullopt;
  const std::optional<std::string_view> name = OutputNameForMediaType(mediaType);
  if (!name) return std::nullopt;
  return ContentHeader{*name, static_cast<int>(*bodyAt), *bodyLength};
}

JoinedOutput JoinSeries(std::optional<std::string_view> first, std::span<const std::string_view> rest) {
  std::optional<ContentHeader> header;
  if (first) header = ParseContentHeader(WidenHeader(*first));
  JoinedOutput output{header ? header->outputName : kTextOutputName, {}};
  std::int64_t remaining = 0;
  if (first) {
    // The header length was counted in units of the widened text, which are bytes of the part. It
    // cannot exceed the part's size, so the subtraction and substr below stay in range.
    const std::size_t skip = header ? static_cast<std::size_t>(header->headerLength) : 0;
    // With a body length of 100 and a first part of 60 bytes, 32 of them header, 72 bytes remain.
    // A second part of 50 leaves 22; a third of 50 takes the count to -28, and only its first 22
    // bytes are kept.
    if (header) remaining = header->bodyLength - static_cast<std::int64_t>(first->size() - skip);
    output.bytes.append(first->substr(skip));
  }
  for (std::string_view part : rest) {
    if (header) {
      const std::int64_t before = remaining;
      remaining -= static_cast<std::int64_t>(part.size());
      // Once the count was already negative before this part, the lower bound of 0 makes the part
      // add nothing.
      if (remaining < 0) part = part.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(before, 0)));
    }
    output.bytes.append(part);
  }
  return output;
}

bool AppendPartData(SeriesState& state, int position, std::string_view data, const std::filesystem::path& tempFolder,
                    bool append) {
  if (!IsPrivateFolder(tempFolder)) return false;
  const std::filesystem::path file = tempFolder / kSeriesTempFile;
  // The first part of a series truncates the file, which drops what an abandoned series left in
  // it.
  const int mode = append ? O_APPEND : O_TRUNC;
  // O_NOFOLLOW makes the open fail when the name is a symbolic link, so the data is not written to
  // a file elsewhere.
  const Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | mode, kPrivateFileMode));
  if (!fd.valid()) return false;
  // A newly opened file stands at 0 even with O_APPEND, so the seek is what finds the offset at
  // which this part will start.
  const off_t before = ::lseek(fd.get(), 0, SEEK_END);
  state.PartLength[static_cast<std::size_t>(position)] = static_cast<std::int32_t>(data.size());
  const bool written = before >= 0 && platform::WriteAll(fd.get(), data);
  const off_t after = written ? ::lseek(fd.get(), 0, SEEK_CUR) : -1;
  // The length is already set at this point, but not the offset; the caller clears both after a
  // failure.
  if (after < 0) return false;
  // The data starts where the file ended, past whatever an earlier failed write left behind.
  state.PartOffset[static_cast<std::size_t>(position)] = before;
  state.WritePosition = after;
  return true;
}

std::optional<std::string> JoinParts(const SeriesState& state, const std::filesystem::path& tempFolder) {
  if (!IsPrivateFolder(tempFolder)) return std::nullopt;
  const std::filesystem::path file = tempFolder / kSeriesTempFile;
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  // The offset, not the received flag, tells whether a part can be read back.
  const auto present = [&](int position) {
    return state.PartOffset[static_cast<std::size_t>(position)] != kPartAbsent;
  };
  std::optional<std::string> first;
  if (present(0)) {
    first = ReadStoredPart(fd.get(), state, 0);
    if (!first) return std::nullopt;
  }
  std::vector<std::string> later;
  // Stops at the first absent position, so a later part behind a gap is not joined.
  for (int position = 1; position < kSeriesPositions && present(position); ++position) {
    std::optional<std::string> part = ReadStoredPart(fd.get(), state, position);
    if (!part) return std::nullopt;
    later.push_back(std::move(*part));
  }
  // The views point into the strings of `later`, which must not change from here on.
  const std::vector<std::string_view> views(later.begin(), later.end());
  JoinedOutput output = JoinSeries(first ? std::optional<std::string_view>(*first) : std::nullopt, views);
  if (WriteReplacingFile(tempFolder, output.name, output.bytes) != WriteOutcome::kWritten) return std::nullopt;
  return std::string(output.name);
}

bool CollectPart(SeriesState& state, const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  // A record that fails the checks is shown as plain text, and the false result makes the
  // dispatcher abandon the series.
  const std::optional<PartHeader> header = CheckPart(record).header;
  if (!header) {
    ShowMessage(context, FieldText(record.text));
    return false;
  }
  state.PartHandled = true;
  if (const std::string_view mismatch = state.Mismatch(*header); !mismatch.empty()) {
    // The message lists the parts received so far, so it must be built before the reset below
    // clears them.
    ShowMessage(context, MismatchMessage(state, *header, mismatch));
    state.PartCount = 0;
  }
  // Must come before the test for a repeated part: a finished series leaves its received flags
  // set, and a new one would find its parts marked as read.
  if (state.PartCount == 0) state.Start();
  const int total = header->lastPosition + 1;
  const auto position = static_cast<std::size_t>(header->position);
  if (state.PartReceived[position] == 1) {
    ShowMessage(context,
                FormatResource(context.resources->String(kAppendPartRepeated), {MissingPositions(state, total)}));
    // True although nothing was stored, so that reading a symbol twice does not end the series.
    return true;
  }
  const bool append = state.PartCount != 0;
  // Provisional: AppendPartData replaces it with the offset at which the file really ended.
  state.PartOffset[position] = state.WritePosition;
  if (!AppendPartData(state, header->position, PartData(record, header->length), context.paths.tempFolder, append)) {
    // The part was not stored: it must not count towards the series, or the join would run
    // short of it.
    state.PartOffset[position] = kPartAbsent;
    state.PartLength[position] = 0;
    context.prompt->Show(kAppendFailed, kAppendFailedCaption, PromptIcon::kNone);
    return true;
  }
  // Counted only after the bytes are in the file, so a complete series has data for each of its
  // positions.
  state.Receive(*header);
  if (state.Complete()) {
    CompleteSeries(state, context);
    return true;
  }
  // After the first and third of three parts, the message gets "3", "3" and the missing list "2".
  CopyField(buffers.w1, MissingPositions(state, total));
  const std::u16string shownPosition = DecimalText(header->position + 1);
  const std::u16string shownTotal = DecimalText(total);
  ShowMessage(context, FormatResource(context.resources->String(kAppendPartsMissing),
                                      {shownPosition, shownTotal, FieldText(buffers.w1)}));
  return true;
}

}  // namespace reader
