// glyph decode: reads the QR Code symbol in each image file (BMP, JPEG, PNG, GIF, WebP, TIFF)
// and prints its text.

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor_decoder/qr_decoder.h"
#include "image_files/image_format.h"
#include "platform/text_codec.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"
#include "tools/glyph/decode_all_symbols.h"
#include "tools/glyph/decode_json_record.h"
#include "tools/glyph/json_output.h"
#include "tools/glyph/option_table.h"
#include "tools/glyph/read_image_grey.h"
#include "tools/glyph/stdin_file.h"

namespace glyph_cli {
namespace {

// Takes a list of image files through the decoder one by one and prints what they give, as plain
// text or as JSON Lines. RunDecode has the arguments checked, replaces '-' by a file that holds
// standard input, and calls DecodePath, which picks one of three decoding functions by --all and
// --format. A file that fails is reported and remembered in the exit status while the later files
// still get their turn; a symbol that cannot be written ends the run at once. Texts stay as
// decoded until they are printed.
constexpr std::string_view kCommand = "decode";
constexpr std::string_view kSynopsis = "usage: glyph decode [--raw | --format text|json] [--all] FILE...\n";

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  // This literal is printf's format string, so a percent sign added to the help has to be written
  // twice.
  std::printf(
      "\nReads the QR Code symbol in each image file and prints its text followed by a newline;\n"
      "with more than one FILE each line starts with 'FILE: '. '-' reads the image from standard\n"
      "input. BMP, JPEG, PNG, GIF, WebP and TIFF files are told apart by their first bytes,\n"
      "whatever their names; a file without any of those signatures is read by its extension\n"
      "(.jpg, .jpe, .jpeg, .jfif as JPEG, .png as PNG, others as BMP). Top-down BMP files are read\n"
      "too. Pictures of more than 200 megapixels are refused.\n\n"
      "  --raw   write exactly the decoded bytes, with no line feed added (so that\n"
      "          'glyph decode --raw F | glyph encode --raw -i -' makes the same symbol); by default\n"
      "          a text that is not UTF-8 is converted from Shift_JIS (bytes that are not Shift_JIS\n"
      "          either are shown as \\xHH)\n"
      "  --all   print every symbol found in an image, one per line, not only the first\n"
      "  --format json\n"
      "          print one JSON object per symbol and line instead (JSON Lines), with \"file\",\n"
      "          \"symbology\", \"text\" (UTF-8), \"bytes\" (hex, only when the symbol's bytes are not\n"
      "          that text), \"charset\" (UTF-8 or Shift_JIS, as the text was read), \"version\",\n"
      "          \"level\" (L, M, Q, H), \"mask\", \"corrected_codewords\", \"structured_append\"\n"
      "          ({\"index\" from 0, \"total\", \"parity\"}, for a part of a series) and \"corners\"\n"
      "          ([x, y] top left, top right, bottom right, bottom left in image pixels; left out\n"
      "          for a symbol read from the image mirrored, inside a margin or at twice its size);\n"
      "          a file that fails gives {\"file\", \"error\", \"code\"} on standard output\n\n"
      "A file that fails prints 'FILE: MESSAGE (code N)' on standard error.\n"
      "Exit status: 0 every file decoded, 1 any failed, 2 bad options.\n");
}

int Usage(std::string_view message) { return UsageError(kCommand, message, kSynopsis); }

// The decoder's result codes in the words of this tool; the editor shows its own Japanese texts.
constexpr std::array<std::string_view, 6> kFailureTexts{
    "",
    "no QR Code symbol found, or it could not be read",
    "cannot read the file",
    "unsupported file format",
    "the file's contents are invalid",
    "out of memory",
};

// The negated code is the index into the table: -2 gives index 2, "cannot read the file". Zero,
// positive codes and codes below -5 have no entry and get the general wording, so a new code needs
// a new line at the end of the table.
std::string_view FailureText(editor_decoder::DecodeResult code) {
  const int index = -static_cast<int>(code);
  if (index <= 0 || index >= static_cast<int>(kFailureTexts.size())) return "decoding failed";
  return kFailureTexts[static_cast<std::size_t>(index)];
}

// The text after the last dot of the file name, empty without one.
std::string_view ExtensionOf(std::string_view path) {
  // The directory part goes first, so that a dot in a folder's name is not taken for the file's:
  // 'a.b/photo.PNG' gives 'PNG' with its case kept, 'a.b/photo' gives nothing. The result is a
  // view into path.
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

// The option table fills the first three members and ParseDecodeArguments the paths. Once parsing
// has succeeded there is at least one path, and raw does not occur together with JSON.
struct DecodeArguments {
  bool raw = false;
  bool all = false;
  OutputFormat format = OutputFormat::kText;
  std::vector<std::string> paths;
};

// The first symbol of the file's picture.
editor_decoder::DecodeResult DecodeFirstSymbol(const std::string& path, image_files::ImageFormat format,
                                               std::string_view extension, std::string& text,
                                               image_files::ImageRead& read) {
  DecodablePicture picture;
  const editor_decoder::DecodeResult code = ReadPicture(path, format, extension, picture, read);
  // A picture that cannot be read ends here with text untouched; the caller finds the details of
  // the cause in read.
  if (code != editor_decoder::DecodeOk) return code;
  return editor_decoder::DecodeGreyImage(picture.pixels(), picture.grey.width, picture.grey.height,
                                         picture.startThreshold(), picture.singleThreshold, text);
}

// `path` is where the bytes are, `name` what the user called the file. With --all every symbol
// of the image, else the first; for JSON with what the decoder knew of it.
editor_decoder::DecodeResult DecodePath(const std::string& path, std::string_view name,
                                        const DecodeArguments& arguments, std::vector<DecodedSymbol>& symbols,
                                        image_files::ImageRead& read) {
  // The format comes from the bytes at path, but the extension from name, which is what the user
  // typed. For standard input that name is '-', so the extension is empty and does not depend on
  // how the file behind it is called.
  const image_files::ImageFormat format = image_files::FormatOfFile(path);
  // With --all the same function serves text and JSON output, so the format matters only for the
  // single symbol below.
  if (arguments.all) return DecodeAllSymbols(path, format, ExtensionOf(name), symbols, read);
  DecodedSymbol symbol;
  const editor_decoder::DecodeResult code =
      arguments.format == OutputFormat::kJson
          ? DecodeFirstSymbolWithFacts(path, format, ExtensionOf(name), symbol, read)
          : DecodeFirstSymbol(path, format, ExtensionOf(name), symbol.text, read);
  // Nothing is added on failure, so in this branch symbols holds exactly one element after
  // DecodeOk and none otherwise.
  if (code == editor_decoder::DecodeOk) symbols.push_back(std::move(symbol));
  return code;
}

// The code's text, then what is known of the cause: the system's reason for a file that cannot be
// read; a picture beyond the pixel cap names the cap instead of the memory.
std::string FailureMessage(editor_decoder::DecodeResult code, const image_files::ImageRead& read) {
  if (read.status == image_files::ReadStatus::kTooLarge) return "image too large: " + read.reason;
  std::string message(FailureText(code));
  // With the reason 'Permission denied' the message reads 'cannot read the file: Permission
  // denied'. For other codes a reason is left out.
  if (code == editor_decoder::DecodeFileError && !read.reason.empty()) message += ": " + read.reason;
  return message;
}

// The line on standard error appears in both formats. JSON adds a record on standard output with
// the same message and number, so that its reader learns of the failed file as well.
void ReportFailure(const std::string& name, editor_decoder::DecodeResult code, const image_files::ImageRead& read,
                   OutputFormat format) {
  const std::string message = FailureMessage(code, read);
  std::fprintf(stderr, "%s: %s (code %d)\n", name.c_str(), message.c_str(), static_cast<int>(code));
  if (format == OutputFormat::kJson) WriteJsonLine(ErrorRecord(name, message, static_cast<int>(code)));
}

std::string TextForDisplay(const std::string& text, bool raw) {
  // The UTF-8 test comes before the conversion, so Shift_JIS bytes that also form valid UTF-8 are
  // left as they are. The bytes 82 A0 (the kana 'a' in Shift_JIS) fail the test, because 82 cannot
  // begin a UTF-8 character, and are converted.
  if (raw || platform::IsValidUtf8(text)) return text;
  return ShiftJisToUtf8ForDisplay(text);
}

constexpr std::array<OptionSpec<DecodeArguments>, 3> kOptions{{
    {"--raw", false, &SetFlag<DecodeArguments, &DecodeArguments::raw>},
    {"--all", false, &SetFlag<DecodeArguments, &DecodeArguments::all>},
    {"--format", true, &SetOutputFormat<DecodeArguments, &DecodeArguments::format>, kFormatValues},
}};

// kExitOk with the arguments, or the status to exit with (after --help or a usage error).
int ParseDecodeArguments(std::span<char* const> args, DecodeArguments& parsed, bool& done) {
  const ParsedOptions options = ParseOptions<DecodeArguments>(args, kOptions, parsed);
  // The status alone cannot tell --help from success, since both are kExitOk. Setting done first
  // makes every early return final; it is cleared when all checks have passed.
  done = true;
  if (const std::optional<int> status = StatusOfStoppedParse(options, &PrintHelp, &Usage)) return *status;
  parsed.paths.assign(options.operands.begin(), options.operands.end());
  if (parsed.paths.empty()) return Usage("no FILE given");
  if (parsed.raw && parsed.format == OutputFormat::kJson) return Usage("give --raw or --format json, not both");
  done = false;
  return kExitOk;
}

int RunDecode(std::span<char* const> args) {
  DecodeArguments parsed;
  bool done = false;
  if (const int status = ParseDecodeArguments(args, parsed, done); done) return status;

  // The number of files named decides, not the number decoded: of two files the one that succeeds
  // still gets its prefix.
  const bool named = parsed.paths.size() > 1;
  // Lives outside the loop, so that its path stays usable while the file is decoded and one object
  // serves a repeated '-'.
  StdinFile standardInput;
  int status = kExitOk;
  for (const std::string& name : parsed.paths) {
    // Without the bytes of standard input there is no picture and no ImageRead to report from, so
    // the JSON record takes its text and number straight from the code for an unreadable file.
    if (name == kStandardStream && !standardInput.Load()) {
      if (parsed.format == OutputFormat::kJson) {
        constexpr editor_decoder::DecodeResult kCode = editor_decoder::DecodeFileError;
        WriteJsonLine(ErrorRecord(name, FailureText(kCode), static_cast<int>(kCode)));
      }
      status = kExitFailure;
      continue;
    }
    const std::string& path = name == kStandardStream ? standardInput.path() : name;
    // Both are new for each file, so no symbol or reason of an earlier file can show up under a
    // later name.
    std::vector<DecodedSymbol> symbols;
    image_files::ImageRead read;
    const editor_decoder::DecodeResult code = DecodePath(path, name, parsed, symbols, read);
    if (code != editor_decoder::DecodeOk) {
      ReportFailure(name, code, read, parsed.format);
      status = kExitFailure;
      continue;
    }
    if (parsed.format == OutputFormat::kJson) {
      for (const DecodedSymbol& symbol : symbols) {
        // When standard output no longer takes data the remaining files could not be printed
        // either, so the run stops here.
        if (!WriteJsonLine(DecodeRecord(name, symbol))) return kExitFailure;
      }
      continue;
    }
    const std::string prefix = named ? name + ": " : std::string();
    // --raw adds nothing to a lone text; several need their line breaks to stay apart.
    const std::string end = parsed.raw && !named && symbols.size() == 1 ? "" : "\n";
    for (const DecodedSymbol& symbol : symbols) {
      if (!WriteStdout(prefix + TextForDisplay(symbol.text, parsed.raw) + end)) return kExitFailure;
    }
  }
  return status;
}

const CommandRegistration kReg{kCommand, "read the QR Code symbol in image files", &RunDecode};

}  // namespace
}  // namespace glyph_cli
