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

namespace glyph_cli {
namespace {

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
  std::printf("                      %-8s %s\n", "card",
              "the reader's card code instead (glyph encode -t card --help)");
  for (const EncodeOutputKind& kind : EncodeOutputKinds()) {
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
  if (error != std::errc{} || end != value.data() + value.size() || number < low || number > high) {
    return std::nullopt;
  }
  return number;
}

// Applies an option's value; returns an error message, empty when the value is good.
using OptionHandler = std::string (*)(EncodeRequest& request, std::string_view value);

struct OptionSpec {
  std::string_view name;
  bool takesValue;
  OptionHandler apply;
};

constexpr std::array kOptions{
    OptionSpec{"-l", true,
               [](EncodeRequest& r, std::string_view v) -> std::string {
                 const auto level = ParseLevel(v);
                 if (!level) return "level must be L, M, Q or H";
                 r.level = *level;
                 return {};
               }},
    OptionSpec{"-v", true,
               [](EncodeRequest& r, std::string_view v) -> std::string {
                 const auto version = ParseNumber(v, 0, symbol::kMaxVersion);
                 if (!version) return "version must be a number from 0 to 40";
                 r.version = *version;
                 return {};
               }},
    OptionSpec{"--raw", false,
               [](EncodeRequest& r, std::string_view) -> std::string {
                 r.rawInput = true;
                 return {};
               }},
    OptionSpec{"-8", false,
               [](EncodeRequest& r, std::string_view) -> std::string {
                 r.singleByteSegment = true;
                 return {};
               }},
    OptionSpec{"--8bit", false,
               [](EncodeRequest& r, std::string_view) -> std::string {
                 r.singleByteSegment = true;
                 return {};
               }},
    OptionSpec{"--no-auto-extent", false,
               [](EncodeRequest& r, std::string_view) -> std::string {
                 r.autoExtent = false;
                 return {};
               }},
    OptionSpec{"-t", true,
               [](EncodeRequest& r, std::string_view v) -> std::string {
                 if (FindEncodeOutputKind(v) == nullptr) return "unknown output kind '" + std::string(v) + "'";
                 r.outputKind = std::string(v);
                 return {};
               }},
    OptionSpec{"-s", true,
               [](EncodeRequest& r, std::string_view v) -> std::string {
                 const auto size = ParseNumber(v, 1, 20);
                 if (!size) return "module size must be a number from 1 to 20";
                 r.moduleSize = *size;
                 return {};
               }},
    OptionSpec{"-o", true,
               [](EncodeRequest& r, std::string_view v) -> std::string {
                 if (v.empty()) return "-o needs a file name";
                 r.outputPath = std::string(v);
                 return {};
               }},
    OptionSpec{"--structured", true,
               [](EncodeRequest& r, std::string_view v) -> std::string {
                 const auto count = ParseStructuredCount(v);
                 if (!count) return "--structured takes a number of symbols from 2 to 16, or auto";
                 r.structuredSymbols = *count;
                 return {};
               }},
    OptionSpec{"-i", true,
               [](EncodeRequest& r, std::string_view v) -> std::string {
                 if (v.empty()) return "-i needs a file name";
                 r.inputPath = std::string(v);
                 return {};
               }},
};

// The option `argument` names, and its value when attached ("-lH"); null when there is none.
const OptionSpec* FindOption(std::string_view argument, std::optional<std::string_view>& attached) {
  for (const OptionSpec& option : kOptions) {
    if (argument == option.name) return &option;
    const bool shortForm = option.name.size() == 2 && option.takesValue;
    if (shortForm && argument.size() > 2 && argument.substr(0, 2) == option.name) {
      attached = argument.substr(2);
      return &option;
    }
  }
  return nullptr;
}

struct ParseResult {
  std::optional<EncodeRequest> request;
  int exitStatus = kExitOk;   // when there is no request: kExitOk after --help, else kExitUsage
  ContentFormOptions form{};  // with --form the fields give the content
  PasswordSource encryptPassword{};
};

// Options may stand anywhere among the TEXT words; "--" makes every later argument a word.
ParseResult ParseEncodeOptions(std::span<char* const> args) {
  EncodeRequest request;
  ContentFormOptions form;
  PasswordSource encryptPassword;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      request.words.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      PrintHelp();
      return {};
    }
    if (const int used = TakeContentFormOption(kCommand, args, i, form); used != 0) {
      if (used < 0) return {std::nullopt, kExitUsage};
      i += static_cast<std::size_t>(used - 1);
      continue;
    }
    if (argument == "--encrypt") {
      if (i + 1 == args.size()) return {std::nullopt, Usage("--encrypt needs a password")};
      if (!SetPasswordSource(kCommand, "--password", args[++i], encryptPassword)) return {std::nullopt, kExitUsage};
      continue;
    }
    if (const int used = TakePasswordOption(kCommand, args, i, encryptPassword, false); used != 0) {
      if (used < 0) return {std::nullopt, kExitUsage};
      i += static_cast<std::size_t>(used - 1);
      continue;
    }
    std::optional<std::string_view> value;
    const OptionSpec* option = FindOption(argument, value);
    if (option == nullptr) return {std::nullopt, Usage("unknown option '" + std::string(argument) + "'")};
    if (option->takesValue && !value) {
      if (i + 1 == args.size()) return {std::nullopt, Usage(std::string(argument) + " needs a value")};
      value = args[++i];
    }
    const std::string error = option->apply(request, value.value_or(std::string_view{}));
    if (!error.empty()) return {std::nullopt, Usage(error)};
  }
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
    if (request.inputPath == "-" && encryptPassword.ReadsStandardInput()) {
      return {std::nullopt, Usage("standard input cannot give both the password and the text")};
    }
    if (!request.inputPath && request.words.empty()) return {std::nullopt, Usage("no content: give -i FILE or TEXT")};
  }
  if (request.structuredSymbols) {
    if (!request.outputPath) return {std::nullopt, Usage("--structured writes FILE-01.EXT ...: give -o FILE.EXT")};
    if (*request.structuredSymbols == kStructuredAuto && request.version == 0) {
      return {std::nullopt, Usage("--structured auto needs a version: give -v 1-40")};
    }
  }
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
  if (!request.outputPath || *request.outputPath == kStandardStream) return WriteStdout(bytes);
  errno = 0;
  return ReportWrite(editor::WriteWholeFile(*request.outputPath, bytes), *request.outputPath);
}

int RunEncode(std::span<char* const> args) {
  if (AsksForCardCode(args)) return RunEncodeCardCode(args);
  const ParseResult parsed = ParseEncodeOptions(args);
  if (!parsed.request) return parsed.exitStatus;
  const EncodeRequest& request = *parsed.request;

  std::optional<std::string> content =
      parsed.form.form ? BuildFormContent(kCommand, parsed.form) : ObtainContent(request);
  if (!content) return kExitUsage;
  if (parsed.form.form && content->empty()) {
    std::fprintf(stderr, "glyph encode: no data\n");
    return kExitFailure;
  }
  if (parsed.encryptPassword.origin) {
    std::string password;
    if (ObtainPassword(kCommand, parsed.encryptPassword, false, password) != PasswordOutcome::kGiven) return kExitUsage;
    content = EncryptedContent(kCommand, password, *content);
    if (!content) return kExitUsage;
  }

  if (request.structuredSymbols) return WriteStructuredSeries(request, *content);

  symbol::CSymbolEncoder encoder;
  encoder.SetSingleByteSegment(request.singleByteSegment);
  if (encoder.Encode(request.level, request.version, request.autoExtent, *content) == 0) {
    std::fprintf(stderr, "glyph encode: capacity exceeded\n");
    return kExitFailure;
  }

  const EncodeOutputKind* kind = FindEncodeOutputKind(request.outputKind);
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
