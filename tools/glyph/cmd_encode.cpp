// glyph encode: a content (TEXT words in UTF-8, or raw Shift_JIS bytes from a file) as a QR Code
// symbol, drawn for a terminal or printed as its module matrix.
//
// The command runs in four steps, each its own function: parse the options, obtain the content
// bytes, encode, write the output through the table of output kinds.

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/replace_file.h"
#include "symbol/symbol_encoder.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"
#include "tools/glyph/content_form_options.h"
#include "tools/glyph/encode_card_code.h"
#include "tools/glyph/encode_image_outputs.h"
#include "tools/glyph/encode_output_kinds.h"
#include "tools/glyph/encode_request.h"
#include "tools/glyph/encode_structured.h"
#include "tools/glyph/option_table.h"

namespace glyph_cli {
namespace {

// Makes a QR Code symbol, or a series of them, from words, a file, standard input or form fields.
// RunEncode passes a card code request on before it parses anything; otherwise ParseEncodeOptions
// checks the options against one another, and the later steps lean on those checks, for instance
// when they use the output path without testing it. The content is Shift_JIS text or raw bytes
// from the moment it is obtained. It may then be replaced by its encrypted form before it goes to
// the series writer or to a single encoder.
constexpr std::string_view kCommand = "encode";
constexpr std::string_view kSynopsis =
    "usage: glyph encode [-l L|M|Q|H] [-v 0-40] [--no-auto-extent] [-8] [-t KIND] [-s 1-20] [-o FILE]\n"
    "                    [--encrypt PASSWORD | --password-file FILE | --password-fd N] [--structured N|auto]\n"
    "                    (-i FILE [--raw] | TEXT...)\n"
    "       glyph encode --form card|mail|bookmark [--carrier docomo|vodafone|multiple] FIELD-OPTIONS [OPTIONS]\n";

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  std::printf(
      "\nEncodes a content as a QR Code symbol.\n\n"
      "  -l L|M|Q|H        error-correction level (default M)\n"
      "  -v 0-40           symbol version; 0 chooses the smallest that holds the content (default)\n"
      "  --no-auto-extent  with -v, fail rather than take a larger version\n"
      "  -8, --8bit        put the whole content in one 8-bit byte segment (binary data; NUL bytes\n"
      "                    allowed) instead of numeric, alphanumeric, byte and kanji segments\n"
      "  -t KIND           output kind (default text):\n");
  // This line is written by hand because RunEncode turns a card code request away before the table
  // of kinds is looked at. The kinds below come from that table, so a new one appears in the help
  // by itself.
  std::printf("                      %-8s %s\n", "card",
              "the reader's card code instead (glyph encode -t card --help)");
  for (const EncodeOutputKind& kind : EncodeOutputKinds()) {
    // The width 8 pads the name to a column and the precision gives the length of the view, which
    // need not end in a NUL.
    std::printf("                      %-8.*s %.*s\n", static_cast<int>(kind.name.size()), kind.name.data(),
                static_cast<int>(kind.description.size()), kind.description.data());
  }
  std::printf(
      "  -s 1-20           module size in pixels of bmp, jpeg, png and svg (default 4)\n"
      "  -o FILE           write to FILE instead of standard output ('-': standard output, also for\n"
      "                    bmp, jpeg and png)\n"
      "  -i FILE           read the content from FILE ('-': standard input): UTF-8 when the bytes are\n"
      "                    valid UTF-8 (as 'glyph decode' prints a text), else Shift_JIS\n"
      "  --raw             with -i, take the bytes as they are (Shift_JIS, as 'glyph decode --raw' gives)\n"
      "  TEXT...           the content in UTF-8, words joined by single spaces\n"
      "  --encrypt PASSWORD  encode the encrypted-text form of the text (password of 1 to 32 characters;\n"
      "                    other users can read it in the process list)\n"
      "  --password-file FILE, --password-fd N\n"
      "                    the same, the password being the first line of FILE ('-': standard input)\n"
      "                    or of open descriptor N\n"
      "  --structured N|auto\n"
      "                    split the content over a structured-append series of N (2 to 16) symbols,\n"
      "                    or of the fewest that hold it at the -v version, written as FILE-01.EXT ...\n"
      "                    FILE-NN.EXT (needs -o FILE.EXT)\n"
      "  --form card|mail|bookmark\n"
      "                    encode the content the editor's form gives for these fields:\n"
      "%.*s\n"
      "Exit status: 0 done, 1 capacity exceeded, no data in the form (or output not written),\n"
      "2 bad options or input.\n",
      static_cast<int>(kContentFormOptionsHelp.size()), kContentFormOptionsHelp.data());
}

int Usage(std::string_view message) { return UsageError(kCommand, message, kSynopsis); }

// ---- Options ----------------------------------------------------------------------------------

std::optional<symbol::EcLevel> ParseLevel(std::string_view value) {
  // The position of a letter is the index into kEcLevels, so both must keep the same order.
  // Clearing bit 0x20 turns a small letter into its capital: 'q' (0x71) becomes 'Q' (0x51), found
  // at 2, which gives kEcLevels[2].
  constexpr std::string_view kLetters = "LMQH";
  if (value.size() != 1) return std::nullopt;
  const char letter = static_cast<char>(value[0] & ~0x20);  // either case
  const std::size_t code = kLetters.find(letter);
  if (code == std::string_view::npos) return std::nullopt;
  return symbol::kEcLevels[code];
}

std::optional<int> ParseNumber(std::string_view value, int low, int high) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value has to be a number. from_chars stops at the first character it cannot use, so
  // '4x' yields 4 with end short of the value's end and is refused. An empty value and one too
  // large for an int come back as errors, and '-1' is read but lies below the ranges used here.
  if (error != std::errc{} || end != value.data() + value.size() || number < low || number > high) {
    return std::nullopt;
  }
  return number;
}

// Everything the options give: the request, the fields of --form and the password of --encrypt.
struct EncodeArguments {
  EncodeRequest request;
  ContentFormOptions form;
  PasswordSource encryptPassword;
};

// The pattern of all handlers in the table: an empty string means that the option was accepted,
// and any other string is the error message. A refused value leaves the arguments unchanged, and a
// repeated option overwrites the earlier value.
std::string ApplyLevel(EncodeArguments& a, std::string_view, std::string_view value) {
  const auto level = ParseLevel(value);
  if (!level) return "level must be L, M, Q or H";
  a.request.level = *level;
  return {};
}

std::string ApplyVersion(EncodeArguments& a, std::string_view, std::string_view value) {
  // Zero is let through because it asks for the smallest version that fits. The message spells out
  // 40 while the test uses kMaxVersion, so the two have to be changed together.
  const auto version = ParseNumber(value, 0, symbol::kMaxVersion);
  if (!version) return "version must be a number from 0 to 40";
  a.request.version = *version;
  return {};
}

std::string SetRawInput(EncodeArguments& a, std::string_view, std::string_view) {
  a.request.rawInput = true;
  return {};
}

std::string SetSingleByteSegment(EncodeArguments& a, std::string_view, std::string_view) {
  a.request.singleByteSegment = true;
  return {};
}

std::string ClearAutoExtent(EncodeArguments& a, std::string_view, std::string_view) {
  a.request.autoExtent = false;
  return {};
}

std::string ApplyOutputKind(EncodeArguments& a, std::string_view, std::string_view value) {
  // Unknown names are stopped here, which is why later lookups of request.outputKind use the
  // pointer without a null test. The kind a request starts with has to be in the table for the
  // same reason.
  if (FindEncodeOutputKind(value) == nullptr) return "unknown output kind '" + std::string(value) + "'";
  a.request.outputKind = std::string(value);
  return {};
}

std::string ApplyModuleSize(EncodeArguments& a, std::string_view, std::string_view value) {
  const auto size = ParseNumber(value, 1, 20);
  if (!size) return "module size must be a number from 1 to 20";
  a.request.moduleSize = *size;
  return {};
}

// -o FILE and -i FILE.
template <std::optional<std::string> EncodeRequest::*Path>
std::string ApplyPath(EncodeArguments& a, std::string_view name, std::string_view value) {
  // One body serves both options: the template argument picks the member to set, and the name the
  // user typed goes into the message. '-' passes as a name and is interpreted later.
  if (value.empty()) return std::string(name) + " needs a file name";
  a.request.*Path = std::string(value);
  return {};
}

std::string ApplyStructured(EncodeArguments& a, std::string_view, std::string_view value) {
  // The result is either a number of symbols or kStructuredAuto, which ParseEncodeOptions tells
  // apart once the version is known.
  const auto count = ParseStructuredCount(value);
  if (!count) return "--structured takes a number of symbols from 2 to 16, or auto";
  a.request.structuredSymbols = *count;
  return {};
}

// The array's size has to follow its rows: with a row too few, an empty entry would be left at the
// end. Two spellings that mean the same, such as -8 and --8bit, are two rows with one handler.
constexpr std::array<OptionSpec<EncodeArguments>, 11> kOptions{{
    {"-l", true, &ApplyLevel},
    {"-v", true, &ApplyVersion},
    {"--raw", false, &SetRawInput},
    {"-8", false, &SetSingleByteSegment},
    {"--8bit", false, &SetSingleByteSegment},
    {"--no-auto-extent", false, &ClearAutoExtent},
    {"-t", true, &ApplyOutputKind},
    {"-s", true, &ApplyModuleSize},
    {"-o", true, &ApplyPath<&EncodeRequest::outputPath>},
    {"--structured", true, &ApplyStructured},
    {"-i", true, &ApplyPath<&EncodeRequest::inputPath>},
}};

// The option families outside the table: the form's field options and the password options.
int TakeFormOrPasswordOption(EncodeArguments& a, std::span<char* const> args, std::size_t i) {
  // Returns how many arguments were taken, 0 when the argument belongs to neither family, and a
  // negative number after an error. The form's options are asked first, and any answer but 0
  // settles the matter.
  if (const int used = TakeContentFormOption(kCommand, args, i, a.form); used != 0) return used;
  if (std::string_view(args[i]) == "--encrypt") {
    // The password is the next argument, so its presence is tested before args[i + 1] is read.
    if (i + 1 == args.size()) {
      Usage("--encrypt needs a password");
      return -1;
    }
    // Two arguments are used up: the option and the password. --encrypt is stored as a source like
    // those of the other password options, so that RunEncode has one way to obtain the password.
    return SetPasswordSource(kCommand, "--password", args[i + 1], a.encryptPassword) ? 2 : -1;
  }
  return TakePasswordOption(kCommand, args, i, a.encryptPassword, false);
}

// The other members count only when request is set. The early returns give just the first two and
// leave the form and the password source at their defaults.
struct ParseResult {
  std::optional<EncodeRequest> request;
  int exitStatus = kExitOk;   // when there is no request: kExitOk after --help, else kExitUsage
  ContentFormOptions form{};  // with --form the fields give the content
  PasswordSource encryptPassword{};
};

// Options may stand anywhere among the TEXT words; "--" makes every later argument a word.
ParseResult ParseEncodeOptions(std::span<char* const> args) {
  EncodeArguments arguments;
  const ParsedOptions parsed = ParseOptions<EncodeArguments>(args, kOptions, arguments, &TakeFormOrPasswordOption);
  if (const std::optional<int> status = StatusOfStoppedParse(parsed, &PrintHelp, &Usage)) {
    return {std::nullopt, *status};
  }
  EncodeRequest& request = arguments.request;
  ContentFormOptions& form = arguments.form;
  PasswordSource& encryptPassword = arguments.encryptPassword;
  // The rules below compare options with one another. They stand after the parse because options
  // may come in any order, so that no single handler could judge them.
  request.words = parsed.operands;
  // A field given with an empty value counts as given, since has_value looks at its presence and
  // not at its length.
  const bool fieldsGiven = std::ranges::any_of(form.values, [](const auto& v) { return v.has_value(); });
  if (form.form) {
    if (request.inputPath || !request.words.empty())
      return {std::nullopt, Usage("with --form the fields give the content, not -i FILE or TEXT")};
    if (encryptPassword.origin) return {std::nullopt, Usage("--encrypt encrypts a text, not a --form content")};
  } else {
    if (fieldsGiven) return {std::nullopt, Usage("field options need --form card|mail|bookmark")};
    if (request.inputPath && !request.words.empty())
      return {std::nullopt, Usage("give either -i FILE or TEXT, not both")};
    if (request.rawInput && !request.inputPath) return {std::nullopt, Usage("--raw applies to -i FILE")};
    // Both would read the same stream, and whichever came first would take bytes meant for the
    // other. Without -i the comparison with "-" is false, because an empty optional equals no
    // string.
    if (request.inputPath == "-" && encryptPassword.ReadsStandardInput()) {
      return {std::nullopt, Usage("standard input cannot give both the password and the text")};
    }
    if (!request.inputPath && request.words.empty()) return {std::nullopt, Usage("no content: give -i FILE or TEXT")};
  }
  if (request.structuredSymbols) {
    if (!request.outputPath) return {std::nullopt, Usage("--structured writes FILE-01.EXT ...: give -o FILE.EXT")};
    // How many symbols are needed depends on how much one of them holds. Version 0 leaves that
    // open, so there would be no fixed capacity to divide the content by.
    if (*request.structuredSymbols == kStructuredAuto && request.version == 0) {
      return {std::nullopt, Usage("--structured auto needs a version: give -v 1-40")};
    }
  }
  // A kind with a writeFile function writes to a path itself. After this test such a kind has an
  // output path, and RunEncode dereferences it on the strength of that.
  if (FindEncodeOutputKind(request.outputKind)->writeFile != nullptr && !request.outputPath) {
    return {std::nullopt,
            Usage("-t " + request.outputKind + " writes a file: give -o FILE (or -o - for standard output)")};
  }
  return {std::move(request), kExitOk, std::move(form), std::move(encryptPassword)};
}

// ---- Content ----------------------------------------------------------------------------------

// The Shift_JIS bytes to encode; nothing (with a message already printed) when they cannot be had.
std::optional<std::string> ObtainContent(const EncodeRequest& request) {
  std::optional<std::string> content;
  if (request.inputPath) {
    content = ReadContentInput(*request.inputPath);
    // The conversion can fail as well, which is why the checks below test content again before
    // they look into it.
    if (content) content = InputBytesToShiftJis(std::move(*content), request.rawInput);
  } else {
    content = ArgumentWordsToShiftJis(request.words);
  }
  // As other encoders do, an empty content is a mistake of the caller, not a symbol to make.
  if (content && content->empty()) {
    UsageError(kCommand, "the content is empty");
    return std::nullopt;
  }
  // The encoder takes a content up to its first NUL (but in one byte segment); refusing it here
  // keeps the rest from being dropped without a word.
  if (content && !request.singleByteSegment && content->find('\0') != std::string::npos) {
    UsageError(kCommand, "the content holds a NUL byte, which a symbol's content cannot carry");
    return std::nullopt;
  }
  return content;
}

// ---- Output -----------------------------------------------------------------------------------

bool WriteOutput(const EncodeRequest& request, std::string_view bytes) {
  // '-o -' and no -o at all mean the same here.
  if (!request.outputPath || *request.outputPath == kStandardStream) return WriteStdout(bytes);
  // Clears what an earlier call may have left, so that an old error is not taken for the cause of
  // this write. The file is written before ReportWrite runs, as its argument.
  errno = 0;
  return ReportWrite(editor::WriteWholeFile(*request.outputPath, bytes), *request.outputPath);
}

int RunEncode(std::span<char* const> args) {
  // Comes before the parse because the card code has its own options and help; kOptions would
  // refuse what it does not know.
  if (AsksForCardCode(args)) return RunEncodeCardCode(args);
  const ParseResult parsed = ParseEncodeOptions(args);
  if (!parsed.request) return parsed.exitStatus;
  const EncodeRequest& request = *parsed.request;

  // The two sources exclude each other, as ParseEncodeOptions has checked. The form's content does
  // not pass the tests for emptiness and NUL in ObtainContent.
  std::optional<std::string> content =
      parsed.form.form ? BuildFormContent(kCommand, parsed.form) : ObtainContent(request);
  if (!content) return kExitUsage;
  // An empty form ends with status 1. An empty text has already been refused by ObtainContent and
  // ends with status 2.
  if (parsed.form.form && content->empty()) {
    std::fprintf(stderr, "glyph encode: no data\n");
    return kExitFailure;
  }
  // The encrypted form takes the content's place after the checks, so those apply to the plain
  // text. A password is not asked for when there is no content to encrypt.
  if (parsed.encryptPassword.origin) {
    std::string password;
    if (ObtainPassword(kCommand, parsed.encryptPassword, false, password) != PasswordOutcome::kGiven) return kExitUsage;
    content = EncryptedContent(kCommand, password, *content);
    if (!content) return kExitUsage;
  }

  // Stands after the encryption, so that it is the encrypted content that gets split, and before
  // the encoder, which makes a single symbol.
  if (request.structuredSymbols) return WriteStructuredSeries(request, *content);

  symbol::CSymbolEncoder encoder;
  // Has to be set before Encode, which divides the content into segments.
  encoder.SetSingleByteSegment(request.singleByteSegment);
  // A result of 0 means that the content does not fit: at the given version when autoExtent is
  // off, else in any version the encoder may take.
  if (encoder.Encode(request.level, request.version, request.autoExtent, *content) == 0) {
    std::fprintf(stderr, "glyph encode: capacity exceeded\n");
    return kExitFailure;
  }

  const EncodeOutputKind* kind = FindEncodeOutputKind(request.outputKind);
  // Image writers want a path, so standard output takes a detour through WriteImageToStdout, which
  // is given the same writer. The other kinds return their bytes from render, and WriteOutput
  // sends them to either place.
  if (kind->writeFile != nullptr && *request.outputPath == kStandardStream) {
    return WriteImageToStdout(kind->writeFile, encoder, request) ? kExitOk : kExitFailure;
  }
  if (kind->writeFile != nullptr)
    return kind->writeFile(encoder, request, *request.outputPath) ? kExitOk : kExitFailure;
  return WriteOutput(request, kind->render(encoder, request)) ? kExitOk : kExitFailure;
}

const CommandRegistration kReg{kCommand, "make a QR Code symbol of a text", &RunEncode};

}  // namespace
}  // namespace glyph_cli
