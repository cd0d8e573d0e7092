/*
 * Turns command-line arguments into a card code image file, or into SVG on standard output.
 * RunEncodeCardCode has ParseCardOptions fill a CardRequest through the option table, checks the
 * output extension, encodes the content and passes the drawing to WriteDrawing. The extension
 * check has to come before the drawing, because WriteDrawing treats whatever is neither svg nor
 * png as BMP. Bad options and content that the encoder refuses both end the run before an output
 * file is written.
 */
#include "tools/glyph/encode_card_code.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card_code/card_code_drawing.h"
#include "editor/bmp_writer.h"
#include "editor/png_writer.h"
#include "editor/replace_file.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/encode_image_outputs.h"
#include "tools/glyph/option_table.h"

namespace glyph_cli {
namespace {

constexpr std::string_view kCommand = "encode";
constexpr std::string_view kSynopsis =
    "usage: glyph encode -t card --card-size 13|17|19|23|29 --card-type N [--digits D] [-s 1-20] [-o FILE] [TEXT...]\n"
    "       glyph encode -t card --card-size 29 --card-type 11 [--name T] [--tel D] [--postal N] [--street T]\n"
    "                    [--section N] [--lane N] [--alley N] [--house N] [--sub N] [--basement] [--floor N]\n"
    "                    [--last-e N | --last-m N] [--text T] [-s 1-20] [-o FILE]\n";

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  std::printf(
      "\nEncodes a content as a card code, the camera reader's own symbology.\n\n"
      "  --card-size N   modules a side: 13, 17, 19, 23 or 29 (default 13)\n"
      "  --card-type N   content type: 1-3, 5-9, 16-20, 29, 63 carry TEXT in 6-bit characters\n"
      "                  (0-9 a-z space !\"#$%%&'()*+,-./:;=?@\\_~, sizes 13-23); 10 carries TEXT as bytes and\n"
      "                  --digits; 12 TEXT as bytes; 11 at size 29 the business card (default 16)\n"
      "  --digits D      type 10: digits 0-9 + * # p and space\n"
      "  business card   --name (bytes), --tel (digits), --postal (0-1023, always written), --street (bytes),\n"
      "                  --section, --lane, --alley, --house, --sub, --basement, --floor, --last-e or\n"
      "                  --last-m (numbers, 0 leaves them out), --text (6-bit characters)\n"
      "  -s 1-20         pixels per module of the image (default 4)\n"
      "  -o FILE         write FILE.bmp (1-bit), FILE.png (1-bit) or FILE.svg; SVG on standard output without -o\n\n"
      "Exit status: 0 done, 1 the content does not fit or is outside the type's alphabet, 2 bad options.\n");
}

int Usage(std::string_view message) { return UsageError(kCommand, message, kSynopsis); }

// The whole value has to be decimal digits that fit 32 bits: an empty value, "-1", "+5", "12x" and
// "4294967296" all give nothing.
std::optional<std::uint32_t> ParseUnsigned(std::string_view value) {
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return number;
}

// The index is the field's place in kBusinessCardFields, and the same index selects its slot in
// cardTexts or cardNumbers. "--tel" is looked up as "tel"; options with a single dash and names
// outside the table give nothing.
std::optional<std::size_t> CardFieldIndex(std::string_view option) {
  if (option.substr(0, 2) != "--") return std::nullopt;
  for (std::size_t f = 0; f < card_code::kBusinessCardFields.size(); ++f) {
    if (option.substr(2) == card_code::kBusinessCardFields[f].name) return f;
  }
  return std::nullopt;
}

struct CardRequest {
  card_code::CardCodeContent content;
  int moduleSize = 4;
  std::optional<std::string> outputPath;
  std::string words;
  bool help = false;
};

// Applies one option with its value; an error message, empty when it was good.
std::string ApplyOption(CardRequest& request, std::string_view option, std::string_view value) {
  card_code::CardCodeContent& content = request.content;
  if (option == "-t") return value == "card" ? std::string{} : "-t card cannot be mixed with -t " + std::string(value);
  if (option == "-o") {
    if (value.empty()) return "-o needs a file name";
    request.outputPath = std::string(value);
    return {};
  }
  if (option == "--digits") {
    content.digits = std::string(value);
    return {};
  }
  // Parsed before the option is known to be numeric, so a missing number is an error only in the
  // branches that need one; the text fields below ignore it.
  const std::optional<std::uint32_t> number = ParseUnsigned(value);
  if (option == "-s") {
    if (!number || *number < 1 || *number > 20) return "module size must be a number from 1 to 20";
    request.moduleSize = static_cast<int>(*number);
    return {};
  }
  if (option == "--card-size") {
    if (!number || card_code::FindCardCodeSize(static_cast<int>(*number)) == nullptr) {
      return "--card-size must be 13, 17, 19, 23 or 29";
    }
    content.size = static_cast<int>(*number);
    return {};
  }
  if (option == "--card-type") {
    // Only the range is checked here; a type within it goes on to EncodeCardCode, whose error text
    // is printed when it cannot encode the content.
    if (!number || *number > 63) return "--card-type must be a number from 0 to 63";
    content.type = *number;
    return {};
  }
  if (option == "--last-e" || option == "--last-m") {
    if (!number) return std::string(option) + " must be a number";
    // Both options write the same selector and value, so only one can hold: when --last-e 5 and
    // then --last-m 7 are applied, the selector is 2 and the value 7.
    content.lastSelector = option == "--last-e" ? 1 : 2;
    content.lastValue = *number;
    return {};
  }
  // The index is used unchecked, so the option table must send nothing here that is neither
  // handled above nor the name of a field.
  const std::size_t f = *CardFieldIndex(option);
  if (card_code::kBusinessCardFields[f].kind != card_code::CardFieldKind::kNumber) {
    content.cardTexts[f] = std::string(value);
    return {};
  }
  if (!number) return std::string(option) + " must be a number";
  content.cardNumbers[f] = *number;
  return {};
}

// The flag carries no value, so its field is simply set to 1; the unnamed last parameter keeps the
// signature the same as ApplyOption's.
std::string SetBasement(CardRequest& request, std::string_view option, std::string_view) {
  request.content.cardNumbers[*CardFieldIndex(option)] = 1;
  return {};
}

// "--name", "--tel", ...: the business card's fields as options.
const std::array<std::string, card_code::kBusinessCardFields.size()>& FieldOptionNames() {
  // Built on the first call and kept until the program ends, so an entry of the option table may
  // refer to a name without owning it.
  static const auto names = [] {
    std::array<std::string, card_code::kBusinessCardFields.size()> list;
    for (std::size_t f = 0; f < list.size(); ++f)
      list[f] = "--" + std::string(card_code::kBusinessCardFields[f].name);
    return list;
  }();
  return names;
}

// The options of -t card: the fixed ones and one per business card field, all through ApplyOption
// but --basement, a flag.
std::span<const OptionSpec<CardRequest>> CardOptions() {
  static const std::vector<OptionSpec<CardRequest>> options = [] {
    std::vector<OptionSpec<CardRequest>> list;
    for (const std::string_view name :
         {"-t", "-o", "-s", "--digits", "--card-size", "--card-type", "--last-e", "--last-m"}) {
      list.push_back({name, true, &ApplyOption});
    }
    for (const std::string& name : FieldOptionNames()) {
      const bool basement = name == "--basement";
      list.push_back({name, !basement, basement ? &SetBasement : &ApplyOption});
    }
    return list;
  }();
  return options;
}

// Nothing is returned when the parse stopped, and status then holds the exit status to use; on
// success status stays as the caller set it.
std::optional<CardRequest> ParseCardOptions(std::span<char* const> args, int& status) {
  CardRequest request;
  const ParsedOptions parsed = ParseOptions<CardRequest>(args, CardOptions(), request, nullptr, " for -t card");
  if (const std::optional<int> stopped = StatusOfStoppedParse(parsed, &PrintHelp, &Usage)) {
    status = *stopped;
    return std::nullopt;
  }
  // Operands are joined by single spaces, so the two words hello and world give "hello world".
  // Without operands the text is empty.
  for (const std::string_view word : parsed.operands) {
    if (!request.words.empty()) request.words += ' ';
    request.words += word;
  }
  request.content.text = request.words;
  return request;
}

// A dot counts only after the last slash: "out.d/card" has no extension, while "out/card.tar.png"
// has "png". Case is kept, so "PNG" does not match the "png" that the callers compare with.
std::string_view Extension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

bool WriteText(const std::optional<std::string>& path, const std::string& bytes) {
  if (!path) return WriteStdout(bytes);
  return editor::WriteWholeFile(*path, bytes);
}

bool WriteDrawing(const card_code::CardDrawing& drawing, const CardRequest& request) {
  const std::string_view kind = request.outputPath ? Extension(*request.outputPath) : "svg";
  if (kind == "svg") return WriteText(request.outputPath, card_code::CardDrawingSvg(drawing, request.moduleSize));
  // The raster is already drawn at the requested module size, which is why both writers below get
  // a size of 1; passing moduleSize again would scale the image twice.
  card_code::CardRaster raster = card_code::RasteriseCardDrawing(drawing, request.moduleSize);
  const editor::SymbolBitmap bitmap =
      editor::SymbolBitmap::FromPixels(raster.width, raster.height, std::move(raster.dark));
  if (kind == "png") return editor::WritePngFile(*request.outputPath, bitmap, 1);
  StderrPrompt prompt;
  return editor::WriteBmpFile(*request.outputPath, bitmap, 1, prompt);
}

// No path means standard output and is accepted; "-" is taken as a file name here and, having no
// extension, is refused.
bool KnownExtension(const std::optional<std::string>& path) {
  if (!path) return true;
  const std::string_view kind = Extension(*path);
  return kind == "bmp" || kind == "png" || kind == "svg";
}

}  // namespace

bool AsksForCardCode(std::span<char* const> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    if (argument == "--") return false;
    if (argument == "-tcard" || (argument == "-t" && i + 1 < args.size() && std::string_view(args[i + 1]) == "card")) {
      return true;
    }
  }
  return false;
}

int RunEncodeCardCode(std::span<char* const> args) {
  int status = kExitUsage;
  const std::optional<CardRequest> request = ParseCardOptions(args, status);
  if (!request) return status;
  if (!KnownExtension(request->outputPath)) return Usage("-t card writes FILE.bmp, FILE.png or FILE.svg");
  card_code::CardCodeResult encoded = card_code::EncodeCardCode(request->content);
  if (!encoded.code) {
    std::fprintf(stderr, "glyph encode: %s\n", encoded.error.c_str());
    return kExitFailure;
  }
  const card_code::CardDrawing drawing(std::move(*encoded.code));
  // Cleared so that ReportWrite cannot give a reason left behind by an earlier call.
  errno = 0;
  if (WriteDrawing(drawing, *request)) return kExitOk;
  if (request->outputPath) ReportWrite(false, *request->outputPath);  // standard output says so itself
  return kExitFailure;
}

}  // namespace glyph_cli
