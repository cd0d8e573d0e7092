// glyph decode: reads the QR Code symbol in each image file (BMP, JPEG, PNG) and prints its text.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor_decoder/decode_messages.h"
#include "editor_decoder/decode_sources.h"
#include "editor_decoder/qr_decoder.h"
#include "platform/text_codec.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"

namespace glyph_cli {
namespace {

constexpr std::string_view kCommand = "decode";
constexpr std::string_view kSynopsis = "usage: glyph decode [--raw] FILE...\n";

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  std::printf(
      "\nReads the QR Code symbol in each image file and prints its text, one text per file, each\n"
      "followed by a newline. Files ending in .jpg, .jpe, .jpeg or .jfif (any case) are read as\n"
      "JPEG, .png as PNG, all others as BMP.\n\n"
      "  --raw   print the decoded bytes exactly; by default a text that is not UTF-8 is converted\n"
      "          from Shift_JIS (bytes that are not Shift_JIS either are shown as \\xHH)\n\n"
      "A file that fails prints 'FILE: MESSAGE (code N)' on standard error.\n"
      "Exit status: 0 every file decoded, 1 any failed, 2 bad options.\n");
}

int Usage(std::string_view message) { return UsageError(kCommand, message, kSynopsis); }

// The text after the last dot of the file name, empty without one.
std::string_view ExtensionOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

editor_decoder::DecodeResult DecodePath(const std::string& path, std::string& text) {
  const std::string_view extension = ExtensionOf(path);
  if (editor_decoder::IsPngExtension(extension)) return editor_decoder::DecodePngFile(path, text);
  return editor_decoder::DecodeFileByExtension(path, extension, text);
}

// The failure messages are the editor's message-box texts; their CR LF becomes a plain line break.
void ReportFailure(const std::string& path, editor_decoder::DecodeResult code) {
  std::string message(editor_decoder::DecodeMessageFor(code));
  for (std::size_t p; (p = message.find("\r\n")) != std::string::npos;) message.replace(p, 2, "\n");
  std::fprintf(stderr, "%s: %s (code %d)\n", path.c_str(), message.c_str(), static_cast<int>(code));
}

std::string TextForDisplay(const std::string& text, bool raw) {
  if (raw || platform::IsValidUtf8(text)) return text;
  return ShiftJisToUtf8ForDisplay(text);
}

int RunDecode(std::span<char* const> args) {
  bool raw = false;
  bool optionsEnded = false;
  std::vector<std::string> paths;
  for (const char* arg : args) {
    const std::string_view argument = arg;
    if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      if (argument == "--") {
        optionsEnded = true;
      } else if (argument == "--help" || argument == "-h") {
        PrintHelp();
        return kExitOk;
      } else if (argument == "--raw") {
        raw = true;
      } else {
        return Usage("unknown option '" + std::string(argument) + "'");
      }
      continue;
    }
    paths.emplace_back(argument);
  }
  if (paths.empty()) return Usage("no FILE given");

  int status = kExitOk;
  for (const std::string& path : paths) {
    std::string text;
    const editor_decoder::DecodeResult code = DecodePath(path, text);
    if (code != editor_decoder::DecodeOk) {
      ReportFailure(path, code);
      status = kExitFailure;
      continue;
    }
    if (!WriteStdout(TextForDisplay(text, raw) + "\n")) return kExitFailure;
  }
  return status;
}

const CommandRegistration kReg{kCommand, "read the QR Code symbol in image files", &RunDecode};

}  // namespace
}  // namespace glyph_cli
