#pragma once
// Helpers every glyph subcommand shares: exit codes, reading the content argument, text
// conversion at the boundary and the escaped display of decoded texts.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "symbol/version_table.h"

namespace glyph_cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The file name that stands for standard input or standard output.
inline constexpr std::string_view kStandardStream = "-";

// The most characters one symbol holds (digits in numeric mode, 10 bits for 3, over version
// 40-L's data codewords less the mode and count fields): no content input can need more bytes.
inline constexpr std::size_t kMaxContentBytes = (symbol::kMaxDataCodewords * 8 - 4 - 14) * 3 / 10;

struct InputRead {
  std::optional<std::string> bytes;  // set on success
  std::string error;                 // "cannot read 'PATH': REASON" or "cannot read standard input: REASON"
};

// A whole input file of at most `cap` bytes; "-" is standard input. Only a regular file is read
// (opened without waiting on a FIFO); standard input may be anything but is read up to the cap too.
InputRead ReadInputFile(std::string_view path, std::size_t cap);

// ReadInputFile of a content (at most kMaxContentBytes unless `cap` says otherwise); on failure
// prints "glyph: ERROR".
std::optional<std::string> ReadContentInput(std::string_view path, std::size_t cap = kMaxContentBytes);

// TEXT... arguments joined by single spaces (UTF-8 as the shell gives them).
std::string JoinArguments(std::span<char* const> words);

// Keeps the program's arguments so that a message can name an argument by its number.
void RememberArguments(std::span<char* const> argv);

// True when `value` (an argument or a part of one) is valid UTF-8; otherwise prints
// "glyph: invalid UTF-8 in argument N" on stderr, N counting from the command's name as 1.
bool CheckUtf8Argument(std::string_view value);

// Words given as arguments, checked to be UTF-8, joined by single spaces and converted to
// Shift_JIS; nothing after a message.
std::optional<std::string> ArgumentWordsToShiftJis(std::span<const std::string_view> words);

// The bytes of an input file as a content: UTF-8 when they are valid UTF-8 (the way `glyph
// decode` prints a text), else Shift_JIS as they are; with `raw` always as they are. Nothing
// after a message (a UTF-8 character without a Shift_JIS form).
std::optional<std::string> InputBytesToShiftJis(std::string bytes, bool raw);

// UTF-8 to Shift_JIS; on a character without a Shift_JIS form prints
// "glyph: 'X' (U+XXXX) has no Shift_JIS form" on stderr and returns nothing.
std::optional<std::string> Utf8ToShiftJis(std::string_view utf8);

// Shift_JIS to UTF-8 for display; bytes that are not valid Shift_JIS are shown as \xHH.
std::string ShiftJisToUtf8ForDisplay(std::string_view cp932);

// CR, LF and backslash written as \r, \n and \\ so that one value stays on one line.
std::string EscapeLineBreaks(std::string_view text);

// A Shift_JIS field value on one line of UTF-8: backslash, CR and LF escaped as above, then
// bytes that are not Shift_JIS written as \xHH, so that a literal "\x82" (shown "\\x82") and an
// undecodable byte 0x82 (shown "\x82") stay apart.
std::string ShiftJisFieldForDisplay(std::string_view cp932);

// Writes bytes to stdout exactly and flushes them; false when the write fails, after
// "glyph: cannot write to standard output" on stderr (said once per run).
bool WriteStdout(std::string_view bytes);

// Flushes and closes standard output when a command has run. A write that failed turns a
// successful `status` into kExitFailure, with the message above.
int FinishStdout(int status);

// Prints "glyph COMMAND: MESSAGE" on stderr and returns kExitUsage.
int UsageError(std::string_view command, std::string_view message);

// Prints a command's synopsis on stderr and returns kExitUsage.
int PrintSynopsis(std::string_view synopsis);

// UsageError followed by the synopsis, as a command answers bad options.
int UsageError(std::string_view command, std::string_view message, std::string_view synopsis);

}  // namespace glyph_cli
