/*
 * Carries text between the command line, files and the terminal, with Shift_JIS as the inner form
 * and UTF-8 outside. Input is read up to a cap and converted, and a failure is reported on
 * standard error and returned as an empty optional or an exit status, so callers need only pass it
 * on. Shift_JIS goes back to UTF-8 for display with undecodable bytes shown as escapes.
 * RememberArguments has to run before arguments are checked if messages are to give their number,
 * and FinishStdout comes last because it closes standard output.
 */
#include "tools/glyph/cli_common.h"

#include <unistd.h>

#include <cstdio>

#include "content/shift_jis_text.h"
#include "platform/file_input.h"
#include "platform/text_codec.h"

namespace glyph_cli {
namespace {

// The code point of the UTF-8 character at the start of `c`, for naming it in messages.
unsigned DecodeCodePoint(std::string_view c) {
  // Expects exactly one well-formed character and does not check it. The first byte loses its
  // length bits, then each further byte adds six: C3 A9 gives (3 << 6) | 0x29 = U+00E9.
  if (c.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(c[0]);
  if (b0 < 0x80 || c.size() < 2) return b0;
  unsigned value = b0 & (b0 >= 0xF0 ? 0x07u : b0 >= 0xE0 ? 0x0Fu : 0x1Fu);
  for (std::size_t i = 1; i < c.size(); ++i) value = (value << 6) | (static_cast<unsigned char>(c[i]) & 0x3Fu);
  return value;
}

// A view, not a copy: the array given to RememberArguments must outlive every check.
std::span<char* const> g_arguments;

void ReportStdoutFailure() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "glyph: cannot write to standard output\n");
}

}  // namespace

InputRead ReadInputFile(std::string_view path, std::size_t cap) {
  const bool standardInput = path == "-";
  platform::FileInput input =
      standardInput ? platform::ReadStream(STDIN_FILENO, cap) : platform::ReadRegularFile(std::string(path), cap);
  if (input.status == platform::FileInputStatus::kOk) return {std::move(input.bytes), {}};
  const std::string what = standardInput ? std::string("standard input") : "'" + std::string(path) + "'";
  return {std::nullopt, "cannot read " + what + ": " + input.reason};
}

std::optional<std::string> ReadContentInput(std::string_view path, std::size_t cap) {
  InputRead input = ReadInputFile(path, cap);
  if (!input.bytes) std::fprintf(stderr, "glyph: %s\n", input.error.c_str());
  return std::move(input.bytes);
}

std::string JoinArguments(std::span<char* const> words) {
  std::string joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += words[i];
  }
  return joined;
}

void RememberArguments(std::span<char* const> argv) { g_arguments = argv; }

// Finds the argument by address, so value must point into the remembered strings; a part of an
// argument works too, but a copy gets the message without a number. Index 0 doubles as "not
// found".
bool CheckUtf8Argument(std::string_view value) {
  if (platform::IsValidUtf8(value)) return true;
  std::size_t number = 0;
  for (std::size_t i = 0; i < g_arguments.size(); ++i) {
    const std::string_view argument = g_arguments[i];
    if (value.data() >= argument.data() && value.data() <= argument.data() + argument.size()) number = i;
  }
  if (number > 0) {
    std::fprintf(stderr, "glyph: invalid UTF-8 in argument %zu\n", number);
  } else {
    std::fprintf(stderr, "glyph: invalid UTF-8 in an argument\n");
  }
  return false;
}

std::optional<std::string> ArgumentWordsToShiftJis(std::span<const std::string_view> words) {
  std::string joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Each word is checked before joining, while it still points into the arguments.
    if (!CheckUtf8Argument(words[i])) return std::nullopt;
    if (i > 0) joined += ' ';
    joined += words[i];
  }
  return Utf8ToShiftJis(joined);
}

// Bytes that are not valid UTF-8 pass through unchanged, taken as Shift_JIS already.
std::optional<std::string> InputBytesToShiftJis(std::string bytes, bool raw) {
  if (raw || !platform::IsValidUtf8(bytes)) return bytes;
  return Utf8ToShiftJis(bytes);
}

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8) {
  auto converted = platform::Utf8ToCp932(utf8);
  if (converted.text) return converted.text;
  const std::string& c = converted.error.character;
  std::fprintf(stderr, "glyph: '%s' (U+%04X) has no Shift_JIS form\n", c.c_str(), DecodeCodePoint(c));
  return std::nullopt;
}

std::string ShiftJisToUtf8ForDisplay(std::string_view cp932) {
  std::string out;
  std::size_t p = 0;
  while (p < cp932.size()) {
    auto converted = platform::Cp932ToUtf8(cp932.substr(p));
    if (converted.text) return out + *converted.text;
    // Keep what converted before the bad byte, show the byte, go on after it.
    const std::size_t bad = p + converted.error.offset;
    out += platform::Cp932ToUtf8(cp932.substr(p, bad - p)).text.value_or("");
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(cp932[bad]));
    out += hex;
    // Moving past the bad byte makes every round advance, so the loop ends.
    p = bad + 1;
  }
  return out;
}

std::string EscapeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      // Doubling the backslash keeps the output unambiguous: a backslash followed by n in the text
      // does not look like a line break.
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ShiftJisFieldForDisplay(std::string_view cp932) {
  std::string out;
  std::size_t runStart = 0;
  // Steps by whole characters, because the second byte of a Shift_JIS pair can be 0x5C, as in 95
  // 5C, and must not be taken for a backslash.
  for (std::size_t pos = 0; pos < cp932.size(); pos += content::ParsedCharLengthAt(cp932, pos)) {
    const char c = cp932[pos];
    if (c != '\\' && c != '\r' && c != '\n') continue;
    out += ShiftJisToUtf8ForDisplay(cp932.substr(runStart, pos - runStart));
    out += EscapeLineBreaks(std::string_view(&cp932[pos], 1));
    runStart = pos + 1;
  }
  return out + ShiftJisToUtf8ForDisplay(cp932.substr(runStart));
}

bool WriteStdout(std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
  if (!written) ReportStdoutFailure();
  return written;
}

int FinishStdout(int status) {
  // Help texts and usage lines are printed, not written through WriteStdout: their failure
  // shows only here, at the flush and close.
  const bool failed = std::ferror(stdout) != 0;
  // The error flag is read before fclose, after which the stream may no longer be used. An earlier
  // failure status is kept over the output failure.
  if (std::fclose(stdout) == 0 && !failed) return status;
  ReportStdoutFailure();
  return status == kExitOk ? kExitFailure : status;
}

int UsageError(std::string_view command, std::string_view message) {
  // The views need not end in a null character, so their lengths are passed along.
  std::fprintf(stderr, "glyph %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
               static_cast<int>(message.size()), message.data());
  return kExitUsage;
}

int PrintSynopsis(std::string_view synopsis) {
  std::fprintf(stderr, "%.*s", static_cast<int>(synopsis.size()), synopsis.data());
  return kExitUsage;
}

int UsageError(std::string_view command, std::string_view message, std::string_view synopsis) {
  UsageError(command, message);
  return PrintSynopsis(synopsis);
}

}  // namespace glyph_cli
