// glyph scan: runs the reader's decoding engine on image files, as the camera reader would on
// its frames, and prints the raw type and texts of each decoded symbol.

#include <array>
#include <cstdio>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/full_size_search.h"
#include "reader_engine/terminated_text.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"
#include "tools/glyph/json_output.h"
#include "tools/glyph/option_table.h"
#include "tools/glyph/scan_camera_frame.h"
#include "tools/glyph/scan_classify.h"
#include "tools/glyph/scan_image_file.h"
#include "tools/glyph/scan_join.h"
#include "tools/glyph/scan_lite.h"
#include "tools/glyph/scan_result_printer.h"
#include "tools/glyph/scan_symbology.h"
#include "tools/glyph/stdin_file.h"

namespace glyph_cli {
namespace {

// Gives image files to the reader's engine as single frames and prints the result that the engine
// hands to a callback. RunScan checks the options and takes the files in order; ScanFile keeps a
// lack of memory from ending the whole run; ScanImage reads the picture, reduces it if asked,
// chooses the engine and the callback, and prints. The engines' state, the classification and the
// collected series parts live as long as the run. That lets --stream carry the engine's adaptation
// from file to file and --join gather parts before Finish puts them together.
constexpr std::string_view kCommand = "scan";
constexpr std::string_view kSynopsis =
    "usage: glyph scan [--frame [--frame-reduction camera|subsample]] [--stream]\n"
    "                  [--classify | --join] [--symbology qr|card|both] [--engine current|lite]\n"
    "                  [--format text|json] FILE...\n";
// Three bytes to a pixel, as in the bgr data of a ScanFrame; it is passed to the engine together
// with that data.
constexpr int kBitsPerPixel = 24;

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  std::printf(
      "\nRuns the reader's decoding engine on each image file (BMP, PNG or JPEG, told apart by\n"
      "their contents; '-' reads one from standard input) and prints, for a decoded symbol, 'FILE: raw=CODE' and then "
      "each non-empty\n"
      "text as 'textN=TEXT' (N = 1 to 5; character set detected, CR, LF and backslash written\n"
      "as \\r, \\n and \\\\); otherwise 'FILE: no symbol (VALUE)' with the engine's return value.\n\n"
      "  --frame    first reduce each image to the reader's 160 x 120 camera frame\n"
      "  --frame-reduction camera|subsample\n"
      "             how: as the camera library delivers the image to the reader (default:\n"
      "             GStreamer's decoding and scaling, the packed 4:2:2 frame and the reader's\n"
      "             conversion, then the picture at its own size where that frame shows no\n"
      "             symbol, as the reader does; a file it does not deliver fails), or by the\n"
      "             tool's own subsampling by a whole factor, else area averaging\n"
      "  --stream   keep one engine work area across all files, as a camera stream does, so that\n"
      "             the engine's adaptation carries over from file to file\n"
      "  --classify print the reader's classification instead: 'FILE: TYPENAME (N)' and each\n"
      "             non-empty field as text=, address=, email=, phone=, city=, zip= (escaped)\n"
      "  --symbology qr|card|both\n"
      "             the decoders of the first frame: QR Code only, the card code only, or QR Code\n"
      "             and then the card code (default); later frames follow the engine's own hint\n"
      "  --join     collect the structured-append parts of one series from the files, join them\n"
      "             as the reader does and write the result into the current folder under the\n"
      "             reader's name for it (tagsprite_sa.txt, tagsprite_sa.gif, ...), printing the\n"
      "             name; or say which parts are missing\n"
      "  --engine lite\n"
      "             run the earlier reader's engine instead (without --classify, --join and\n"
      "             --symbology)\n"
      "  --format json\n"
      "             print one JSON object per file and line instead (JSON Lines, not with --join):\n"
      "             \"file\", \"symbology\" (QR Code or card code), \"raw_type\", \"text\" (text1 in\n"
      "             UTF-8), \"bytes\" (hex, only when they are not that text), \"charset\" (as\n"
      "             detected: UTF-8, Big5, Shift_JIS or unknown), \"texts\" (all five), for QR Code\n"
      "             \"version\", \"level\", \"mask\", \"corrected_codewords\", \"structured_append\"\n"
      "             ({\"index\" from 0, \"total\", \"parity\"}) and \"corners\" ([x, y] top left, top\n"
      "             right, bottom right, bottom left in image pixels, where the engine sampled the\n"
      "             symbol: a pixel or two outside it; left out with --frame and for a symbol the\n"
      "             engine read only in its further attempts), and \"classification\" ({\"type\",\n"
      "             \"code\" and the fields of --classify}). The earlier engine tells none of\n"
      "             symbology, version, level, mask, corrections, structured-append header, corners\n"
      "             or classification: with --engine lite they are left out. A file that fails\n"
      "             gives {\"file\", \"error\", \"code\"}: the engine's return value after \"no\n"
      "             symbol\", else -2 (cannot read the file), -4 (not a readable image) or -5 (too\n"
      "             large, out of memory)\n\n"
      "Exit status: 0 every file decoded (with --join: the series joined), 1 any not (with\n"
      "--join: a part missing or the parity wrong), 2 bad options.\n");
}

int Usage(std::string_view message) { return UsageError(kCommand, message, kSynopsis); }

// Codes of a file that never reached the engine, as `glyph decode` numbers the same causes.
constexpr int kCannotReadFile = -2;
constexpr int kNotAnImage = -4;
// Serves two cases: a frame size for which there is no work area, and memory that runs out while a
// file is handled.
constexpr int kTooLarge = -5;

// The engine calls this with the pointer that was stored beside it in the ResultClassifier. That
// pointer must be a ScanResult, as the cast cannot check it.
void KeepResult(void* record, reader_engine::EngineResult& result, std::int32_t /*symbologyHint*/) {
  *static_cast<ScanResult*>(record) = ScanResultOf(result);
}

// For JSON both: the result as the engine handed it over, then the reader's classification of it
// (which may write into the result's texts).
struct KeptAndClassified {
  // Not owned: it points to the caller's result, which must outlive the engine call.
  ScanResult* kept = nullptr;
  reader_engine::ResultClassifier classifier;
};

void KeepAndClassify(void* record, reader_engine::EngineResult& result, std::int32_t symbologyHint) {
  auto& both = *static_cast<KeptAndClassified*>(record);
  // The order matters. Kept after the classification, the result could show texts that the
  // classifier has already changed.
  KeepResult(both.kept, result, symbologyHint);
  both.classifier.classify(both.classifier.resultRecord, result, symbologyHint);
}

// The engine's work area for one frame size, kept across calls when streaming. A fresh one
// starts with the hint of --symbology.
class WorkArea {
 public:
  explicit WorkArea(std::int32_t firstHint) : firstHint_(firstHint) {}

  // Returns an empty span for a size the engine has no work area for. With keep, a second frame of
  // 160 x 120 gets the same block with all the engine left in it; a frame of another size, or a
  // call without keep, starts from zeros. The span is good until the next call, which may
  // reallocate the block.
  std::span<std::uint8_t> For(int width, int height, bool keep) {
    const std::int32_t size = reader_engine::EngineWorkSize(width, height);
    if (size == 0) return {};
    if (!keep || width != width_ || height != height_) {
      block_.assign(static_cast<std::size_t>(size), std::uint8_t{0});
      width_ = width;
      height_ = height;
      // Follows the assign, which would wipe the hint. A block that is reused skips this, so the
      // engine's own hint from the frame before stays in force.
      SetFirstFrameHint(block_, width, height, firstHint_);
    }
    return block_;
  }

 private:
  std::int32_t firstHint_;
  std::vector<std::uint8_t> block_;
  // No frame with pixels has this size, so the first call sets the block up even when keep is
  // true.
  int width_ = 0;
  int height_ = 0;
};

// The two Given members record that an option was present. Its value cannot tell this, because the
// user may give the default explicitly, and RunScan refuses some combinations by presence alone.
struct ScanOptions {
  bool toCameraFrame = false;
  FrameReduction reduction = FrameReduction::kCamera;
  bool reductionGiven = false;
  bool stream = false;
  bool classify = false;
  bool join = false;
  bool liteEngine = false;
  std::int32_t firstHint = reader_engine::kHintNone;
  bool symbologyGiven = false;
  OutputFormat format = OutputFormat::kText;
};

std::string ApplySymbology(ScanOptions& options, std::string_view, std::string_view value) {
  const std::optional<std::int32_t> hint = ParseSymbology(value);
  if (!hint) return "--symbology takes qr, card or both";
  options.firstHint = *hint;
  options.symbologyGiven = true;
  return {};
}

std::string ApplyFrameReduction(ScanOptions& options, std::string_view, std::string_view value) {
  const std::optional<FrameReduction> reduction = ParseFrameReduction(value);
  if (!reduction) return "--frame-reduction takes camera or subsample";
  options.reduction = *reduction;
  options.reductionGiven = true;
  return {};
}

std::string ApplyEngine(ScanOptions& options, std::string_view, std::string_view value) {
  if (value != "current" && value != "lite") return "--engine takes current or lite";
  // Set both ways, so that of several --engine options the last one counts.
  options.liteEngine = value == "lite";
  return {};
}

// The messages spelled out in three of the rows are the same sentences their handlers return, so a
// change of wording has to be made in both places.
constexpr std::array<OptionSpec<ScanOptions>, 8> kOptions{{
    {"--frame", false, &SetFlag<ScanOptions, &ScanOptions::toCameraFrame>},
    {"--frame-reduction", true, &ApplyFrameReduction, "--frame-reduction takes camera or subsample"},
    {"--stream", false, &SetFlag<ScanOptions, &ScanOptions::stream>},
    {"--classify", false, &SetFlag<ScanOptions, &ScanOptions::classify>},
    {"--join", false, &SetFlag<ScanOptions, &ScanOptions::join>},
    {"--symbology", true, &ApplySymbology, "--symbology takes qr, card or both"},
    {"--engine", true, &ApplyEngine, "--engine takes current or lite"},
    {"--format", true, &SetOutputFormat<ScanOptions, &ScanOptions::format>, kFormatValues},
}};

// The engines' state, each kept across files only when streaming.
struct Engines {
  WorkArea workArea;
  reader_lite::LiteEngineContext lite;
};

// As the reader's decode thread does where the 160 x 120 frame shows no symbol: the camera
// library's picture at its own size, searched by the engine's full-size search.
bool DecodesAtFullSize(const FullSizeGrey& full, const reader_engine::ResultClassifier& classifier) {
  const std::size_t bytes = reader_engine::FullSizeWorkSize(full.width, full.height);
  // Without --frame the picture passed in is empty, and the search is skipped. A size of 0 means
  // that the search does not take a picture of these dimensions.
  if (bytes == 0 || full.pixels.empty()) return false;
  // The block is new for each search, so this step carries nothing over to later files, not even
  // with --stream.
  std::vector<std::uint8_t> block(bytes);
  return reader_engine::EngineDecodeFullSize(full.pixels, full.width, full.height, block, classifier) == 1;
}

// `path` is where the bytes are, `name` what the user called the file ("-": standard input).
bool ScanImage(const std::string& path, const std::string& name, const ScanOptions& options, Engines& engines,
               ClassifiedScan& classified, ScanJoin& join) {
  std::string error;
  std::optional<ScanFrame> image = ReadScanFrame(path, error);
  if (!image) {
    // The code is taken from the beginning of the message: one that starts with 'cannot read'
    // gives -2, any other -4. Changing the wording in ReadScanFrame would therefore change the
    // code printed here.
    ReportScanFailure(name, error, error.starts_with("cannot read") ? kCannotReadFile : kNotAnImage, options.format);
    return false;
  }
  FullSizeGrey full;
  if (options.toCameraFrame) {
    // The reduced frame replaces the picture, and full may receive the picture at its own size for
    // the second search further down.
    image = ReduceToFrame(path, *image, options.reduction, error, &full);
    if (!image) {
      std::fprintf(stderr, "glyph scan: %s: %s\n", name.c_str(), error.c_str());
      return false;
    }
  }
  const ScanFrame frame = std::move(*image);
  if (options.liteEngine) {
    // Without --stream the context is replaced before each file, so a result does not depend on
    // the files before it.
    if (!options.stream) engines.lite = reader_lite::LiteEngineContext{};
    // Returns before the classification and the join are reached; RunScan has refused both for
    // this engine.
    return ScanWithLiteEngine(frame, name, engines.lite, options.format);
  }
  const std::span<std::uint8_t> block = engines.workArea.For(frame.width, frame.height, options.stream);
  if (block.empty()) {
    ReportScanFailure(name, "image too large for the engine", kTooLarge, options.format);
    return false;
  }
  ScanResult result;
  // Holds pointers to locals of this function, which is enough because the callback runs during
  // the engine calls below.
  KeptAndClassified both{&result, classified.Classifier()};
  const bool json = options.format == OutputFormat::kJson;
  // JSON needs the raw result and its classification, --classify and --join the classification
  // alone, and plain output the raw result alone. The printing branches below read just what the
  // callback chosen here has filled.
  const reader_engine::ResultClassifier classifier = json ? reader_engine::ResultClassifier{&KeepAndClassify, &both}
                                                     : options.classify || options.join
                                                         ? classified.Classifier()
                                                         : reader_engine::ResultClassifier{&KeepResult, &result};
  std::int32_t value =
      reader_engine::EngineDecodeFrame(frame.bgr, block, frame.width, frame.height, kBitsPerPixel, classifier);
  // The second search runs only after the frame gave no symbol, and uses the same callback, so its
  // result lands in the same place. If it fails too, value keeps the engine's answer to the frame,
  // which PrintNoSymbol then shows.
  if (value != 1 && DecodesAtFullSize(full, classifier)) value = 1;
  if (value == 1) {
    if (json) {
      // With --frame the engine's positions refer to the reduced frame and not to the image, so no
      // reduction is passed.
      return PrintScanRecord(name, result, &classified,
                             options.toCameraFrame ? std::nullopt : std::optional(frame.reduction));
    } else if (options.join) {
      // Nothing is printed yet, because a part says little alone. The series is judged in Finish
      // once all files have been read.
      join.Add(name, classified.record());
    } else if (options.classify) {
      return WriteStdout(classified.Describe(name));
    } else {
      return PrintScanResult(name, result.rawType, result.texts);
    }
    return true;
  }
  PrintNoSymbol(name, value, options.format);
  return false;
}

// A file whose frame or work area cannot be had fails alone; the next file still gets its turn.
bool ScanFile(const std::string& path, const std::string& name, const ScanOptions& options, Engines& engines,
              ClassifiedScan& classified, ScanJoin& join) {
  // Covers both the frame and the work area, whose sizes depend on the picture. The failure counts
  // like any other failed file.
  try {
    return ScanImage(path, name, options, engines, classified, join);
  } catch (const std::bad_alloc&) {
    ReportScanFailure(name, "not enough memory", kTooLarge, options.format);
    return false;
  }
}

int RunScan(std::span<char* const> args) {
  ScanOptions options;
  const ParsedOptions parsed = ParseOptions<ScanOptions>(args, kOptions, options);
  if (const std::optional<int> status = StatusOfStoppedParse(parsed, &PrintHelp, &Usage)) return *status;
  const std::vector<std::string> paths(parsed.operands.begin(), parsed.operands.end());
  if (paths.empty()) return Usage("no FILE given");
  // These combinations are refused before the first file is opened, so a usage error leaves no
  // partial output.
  if (options.reductionGiven && !options.toCameraFrame) return Usage("--frame-reduction needs --frame");
  if (options.classify && options.join) return Usage("give --classify or --join, not both");
  if (options.join && options.format == OutputFormat::kJson) return Usage("--format json has no meaning with --join");
  if (options.liteEngine && (options.classify || options.join || options.symbologyGiven)) {
    return Usage("--classify, --join and --symbology have no meaning with --engine lite");
  }
  // The work area copies the hint when it is constructed, so the options have to be parsed by
  // then.
  Engines engines{WorkArea(options.firstHint), {}};
  ClassifiedScan classified;
  ScanJoin join;
  StdinFile standardInput;
  bool allDecoded = true;
  for (const std::string& name : paths) {
    if (name == kStandardStream && !standardInput.Load()) {
      if (options.format == OutputFormat::kJson) WriteJsonLine(ErrorRecord(name, "cannot read", kCannotReadFile));
      allDecoded = false;
      continue;
    }
    const std::string& path = name == kStandardStream ? standardInput.path() : name;
    // ScanFile stands to the left of && on purpose. The other way round, the first failure would
    // make allDecoded false and the remaining files would be skipped.
    allDecoded = ScanFile(path, name, options, engines, classified, join) && allDecoded;
  }
  // With --join the status depends on the series, not on allDecoded: a file without a symbol does
  // not decide it, but a missing part does.
  if (options.join) return join.Finish();
  return allDecoded ? kExitOk : kExitFailure;
}

const CommandRegistration kReg{"scan", "run the reader's engine on image files", &RunScan};

}  // namespace
}  // namespace glyph_cli
