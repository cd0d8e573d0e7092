// Prints what the editor's decoder makes of a set of inputs, one line per input, so that two
// builds can be compared with diff: a speed-up must leave every line as it was.
//
//   editor_decoder_results files PATH...    each image file (directories walked, sorted) through
//                                           the file sources; a file without an extension goes
//                                           through the BMP and the JPEG source both
//   editor_decoder_results bilevel PATH...  each file read as the bilevel fuzzer reads it
//   editor_decoder_results stages PATH...   each BMP or JPEG file binarised as DecodeGreyImage
//                                           does, and every one of its attempts at every scale
//                                           run to the end: the finders, the symbol candidates
//                                           (floats exact) and what reading them gave
//
// The time of each input goes to standard error, so that standard output stays comparable.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/decode_sources.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/symbol_candidates.h"
#include "editor_decoder/symbol_reading.h"
#include "image_files/bmp_file.h"
#include "image_files/image_format.h"
#include "tests/support/hex_text.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_decoder;

// Paths start at argv[2], after the mode. A path that is not a directory is taken as given, even
// if no such file exists, and one named twice stays in the list twice.
std::vector<fs::path> Inputs(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 2; i < argc; ++i) {
    const fs::path root(argv[i]);
    if (fs::is_directory(root)) {
      for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
      }
    } else {
      inputs.push_back(root);
    }
  }
  // Directory iteration has no specified order, so without the sort two runs over the same tree
  // could print their lines in different orders.
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// Decoded text can hold tabs, newlines or NUL bytes; as hex it stays within its one field and
// line.
std::string Hex(std::string_view bytes) { return test_support::HexText(bytes); }

// Stream buffer iterators take every byte, whitespace included. A file that cannot be opened gives
// an empty vector, which RunBilevel skips as too short.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The printing done inside work is part of the time. In files mode so is reading the file, whereas
// the other two modes load their input beforehand.
template <typename Work>
void Timed(const fs::path& path, Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%10.3f ms  %s\n", ms, path.c_str());
}

// ---- files -----------------------------------------------------------------------------------

void PrintFileResult(const char* source, const fs::path& path, DecodeResult code, const std::string& text) {
  // The text field is left empty unless the code is DecodeOk, but its tab is still written, so
  // each line has four fields.
  std::printf("%s\t%s\t%d\t%s\n", path.c_str(), source, static_cast<int>(code),
              code == DecodeOk ? Hex(text).c_str() : "");
}

void RunFiles(const std::vector<fs::path>& inputs) {
  for (const fs::path& path : inputs) {
    const std::string extension = path.extension().string();
    const bool bare = extension.empty();
    const bool jpeg = bare || image_files::IsJpegExtension(extension.substr(1));
    const bool bmp = bare || extension == ".bmp";
    const bool png = !bare && image_files::IsPngExtension(extension.substr(1));
    Timed(path, [&] {
      std::string text;
      if (bmp) PrintFileResult("bmp", path, DecodeBmpFile(path.string(), text), text);
      if (jpeg) PrintFileResult("jpeg", path, DecodeJpegFile(path.string(), text), text);
      if (png) PrintFileResult("png", path, DecodePngFile(path.string(), text), text);
    });
  }
}

// ---- bilevel ---------------------------------------------------------------------------------

void RunBilevel(const std::vector<fs::path>& inputs) {
  for (const fs::path& path : inputs) {
    const std::vector<std::uint8_t> data = ReadBytes(path);
    // Three bytes are the least that hold a width and some pixels.
    if (data.size() < 3) continue;
    // The bilevel fuzzer's reading: two bytes of width (1 to 512), then one bit per pixel.
    const int width = 1 + ((data[0] | (data[1] << 8)) % 512);
    // Bits that do not fill a whole row are dropped. Bytes 9 and 0 give width 10; with 12 bytes in
    // all, 80 bits remain and the height is 8. A file of 3 bytes at that width has 8 bits, so
    // height 0, and is skipped.
    const int height = static_cast<int>((data.size() - 2) * 8 / static_cast<std::size_t>(width));
    if (height == 0) continue;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The high bit comes first: pixel 0 is bit 7 of data[2] and pixel 9 is bit 6 of data[3]. The
    // rounded-down height keeps the index inside data.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = (data[2 + i / 8] >> (7 - i % 8)) & 1;
    Timed(path, [&] {
      const auto decoder = std::make_unique<CQrDecoder>();
      const DecodeResult code = decoder->DecodeBilevelImage(image, width, height);
      PrintFileResult("bilevel", path, code, decoder->DecodedText());
    });
  }
}

// ---- stages ----------------------------------------------------------------------------------

bool LoadGrey(const fs::path& path, GreyImage& grey) {
  if (path.extension() == ".jpg") return ReadJpegGrey(path.string(), grey) == DecodeOk;
  if (path.extension() != ".bmp") return false;
  std::string bytes;
  image_files::BmpFileParts parts;
  DibHeader header;
  return image_files::ReadBmpFile(path.string(), bytes).ok() &&
         image_files::SplitBmpFile(image_files::BytesOf(bytes), parts) == image_files::ReadStatus::kOk &&
         ParseDibHeader(parts.dib, header) && IsDirectDib(header) && header.height > 0 &&
         ReadDibGrey(header, parts.dib, parts.pixels, grey) == DecodeOk;
}

// One attempt's stages on one image, printed whole; the stages run as far as they can.
void PrintStages(CQrDecoder& decoder, const std::uint8_t* image, int w, int h) {
  // The stages are called directly, so the fields they work on are set here. One decoder serves
  // all scales and attempts of a file, and finders or symbols left from the previous image would
  // otherwise leak into this one. The decoder only borrows image, which must stay alive during the
  // call.
  decoder.image = image;
  decoder.width = w;
  decoder.height = h;
  decoder.finderCount = 0;
  decoder.symbols.clear();
  const int finders = ScanFinders(decoder);
  std::printf(" [%dx%d f%d", w, h, finders);
  for (int i = 0; i < finders; ++i) {
    const FinderCandidate& f = decoder.finders[static_cast<std::size_t>(i)];
    // %a writes the exact binary value, 0.5 as 0x1p-1, so even a difference in the last bit shows
    // up in a diff.
    std::printf(" %a,%a", static_cast<double>(f.x), static_cast<double>(f.y));
  }
  // A QR Code has three finder patterns, so with fewer the search is skipped and s0 is printed.
  const int symbols = finders >= 3 ? FindSymbols(decoder) : 0;
  std::printf(" s%d", symbols);
  for (const SymbolCandidate& s : decoder.symbols) {
    std::printf(" (%d %d %d v%d l%d m%d", s.c0, s.c1, s.c2, s.version, s.level, s.mask);
    for (const FinderCorners& corners : s.corners) {
      for (const PointF& p : corners) std::printf(" %a,%a", static_cast<double>(p.x), static_cast<double>(p.y));
    }
    std::printf(")");
  }
  if (symbols >= 1) {
    const int read = ReadSymbol(decoder);
    std::printf(" r%d", read);
    if (read == 1) std::printf(" %s", Hex(decoder.text.view()).c_str());
    std::printf(" u");
    // The used flags are printed after ReadSymbol has run, so they show the state it leaves
    // behind.
    for (int i = 0; i < finders; ++i) std::printf("%d", decoder.finders[static_cast<std::size_t>(i)].used);
  }
  std::printf("]");
}

// Full, half and quarter scale, as DecodeBilevelImage makes them.
void PrintScales(CQrDecoder& decoder, std::span<const std::uint8_t> image, int w, int h) {
  // Works on a copy, so the caller's image stays whole while larger is replaced by each smaller
  // scale.
  std::vector<std::uint8_t> larger(image.begin(), image.end());
  // The size is tested before halving. 160 x 120 gives 160 x 120, 80 x 60 and 40 x 30; 7 x 7 gives
  // 7 x 7 and 3 x 3, then stops because 3 is below 4.
  for (int level = 0; level < 3 && w >= 4 && h >= 4; ++level) {
    if (level > 0) {
      std::vector<std::uint8_t> half(static_cast<std::size_t>(w / 2) * static_cast<std::size_t>(h / 2));
      // HalveBilevel needs the old width and height, so they are halved only after the call.
      HalveBilevel(larger, w, h, half);
      larger = std::move(half);
      w /= 2;
      h /= 2;
      if (w < 1 || h < 1) break;
    }
    PrintStages(decoder, larger.data(), w, h);
  }
}

void RunStages(const std::vector<fs::path>& inputs) {
  for (const fs::path& path : inputs) {
    GreyImage grey;
    if (!LoadGrey(path, grey)) continue;
    Timed(path, [&] {
      const std::size_t count = static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height);
      const std::span<const std::uint8_t> g(grey.pixels.get(), count);
      std::vector<std::uint8_t> i1(count), i2(count), i3(count);
      const auto decoder = std::make_unique<CQrDecoder>();
      const int w = grey.width;
      const int h = grey.height;
      // The midpoint of the grey range: 20 and 220 give 120, and the two shifted thresholds below
      // become 90 and 150.
      const int t = (grey.darkest + grey.lightest) / 2;
      std::printf("%s", path.c_str());
      ThresholdGlobal(g, t, i1);
      PrintScales(*decoder, i1, w, h);
      // Below 4, t / 4 is 0 and both shifted thresholds would only repeat the first attempt.
      if (t >= 4) {
        ThresholdGlobal(g, t - t / 4, i2);
        ThresholdGlobal(g, t + t / 4, i3);
        PrintScales(*decoder, i2, w, h);
        PrintScales(*decoder, i3, w, h);
      }
      // The three buffers are reused for each tile size, so all three must be printed before the
      // next round overwrites them.
      for (const int tile : {16, 32}) {
        ThresholdTiles(g, w, h, tile, i1, i2, i3);
        PrintScales(*decoder, i1, w, h);
        PrintScales(*decoder, i2, w, h);
        PrintScales(*decoder, i3, w, h);
      }
      std::printf("\n");
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  const std::vector<fs::path> inputs = Inputs(argc, argv);
  if (mode == "files") {
    RunFiles(inputs);
  } else if (mode == "bilevel") {
    RunBilevel(inputs);
  } else if (mode == "stages") {
    RunStages(inputs);
  } else {
    std::fprintf(stderr, "usage: editor_decoder_results files|bilevel|stages PATH...\n");
    // Only an unknown mode gives a failing exit code; inputs that do not decode are part of the
    // result, and the program still returns 0.
    return 2;
  }
  return 0;
}
