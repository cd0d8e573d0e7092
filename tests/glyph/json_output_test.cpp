// `glyph decode --format json` and `glyph scan --format json` as scripts use them: the facts of
// symbols whose version, level, mask and position are known (ours and qrencode's), a damaged
// symbol's corrections, structured-append parts, failing files, and jq and Python reading it all.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "image_files/image_limits.h"
#include "image_files/png_writer.h"
#include "support/run_program.h"
#include "symbol/format_version_info.h"
#include "symbol/module_matrix.h"
#include "tests/support/bmp24_file.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Matrix = std::vector<std::string>;  // rows of '0' and '1', 1 dark

// Runs glyph decode and scan with JSON output and compares the parsed records with facts obtained
// in other ways. Module matrices come from glyph or qrencode, are drawn at a known scale and
// margin, and so give the expected version, mask and corners. Other tests flip single modules,
// split a text over several symbols, or mix good and failing files in one run. jq and Python then
// parse the same output as independent readers. The tests need qrencode, jq and python3 to be
// installed.
const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";

// The first argument is the program itself, which lets the tests start qrencode, jq and python3 by
// name. Glyph below goes through here with its own path put in front.
test_support::ProgramResult RunTool(std::vector<std::string> args, const std::string& input = {}) {
  return test_support::RunProgram(args, input);
}

test_support::ProgramResult Glyph(std::vector<std::string> args) {
  args.insert(args.begin(), kGlyph);
  return RunTool(args);
}

std::vector<Json> JsonLines(const std::string& out) {
  std::vector<Json> records;
  std::istringstream lines(out);
  // Each line must be a complete JSON document. Json::parse throws on anything else, a blank line
  // included, which fails the test.
  for (std::string line; std::getline(lines, line);) records.push_back(Json::parse(line));
  return records;
}

Matrix Lines(const std::string& text) {
  Matrix rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) rows.push_back(line);
  }
  return rows;
}

// `qrencode -t ASCII -m 0` draws a dark module as "##" and a light one as two spaces.
Matrix FromQrencodeAscii(const std::string& art) {
  Matrix rows;
  for (const std::string& line : Lines(art)) {
    std::string row;
    // Two characters make one module and are always equal, so looking at the first is enough: a
    // line of 42 characters gives 21 modules.
    for (std::size_t i = 0; i < line.size(); i += 2) row += line[i] == '#' ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

// The mask the symbol's format information names, read from its first copy.
int MaskOf(const Matrix& matrix, int level) {
  // Rebuilds the 15-bit format word from the modules, bit 0 first. The matrix is indexed by row
  // and then column, so y comes before x.
  std::uint32_t word = 0;
  for (int bit = 0; bit < 15; ++bit) {
    const symbol::ModulePosition at = symbol::FormatBitPosition(bit, 0, static_cast<int>(matrix.size()));
    if (matrix[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] == '1') word |= 1U << bit;
  }
  // The level is known to the caller, so only the eight masks are tried, and the word must match
  // exactly. A wrong level or a damaged format module gives -1.
  for (int mask = 0; mask < 8; ++mask) {
    if (symbol::FormatWord(level, mask) == word) return mask;
  }
  return -1;
}

// The matrix as a 24-bit BMP of `scale` pixels a module inside a quiet zone of `quiet` modules.
void WriteBmp(const std::string& path, const Matrix& matrix, int scale, int quiet) {
  const int side = (static_cast<int>(matrix.size()) + 2 * quiet) * scale;
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(side) * side * 3, 255);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Maps a pixel back to its module. At scale 4 with a margin of 4, x = 15 gives -1, still in
      // the quiet zone, and x = 16 gives module 0.
      const int mx = x / scale - quiet;
      const int my = y / scale - quiet;
      if (mx < 0 || my < 0 || mx >= static_cast<int>(matrix.size()) || my >= static_cast<int>(matrix.size())) continue;
      if (matrix[static_cast<std::size_t>(my)][static_cast<std::size_t>(mx)] != '1') continue;
      const auto at = (static_cast<std::size_t>(y) * side + x) * 3;
      bgr[at] = bgr[at + 1] = bgr[at + 2] = 0;
    }
  }
  // A failed ASSERT leaves only this function. The calling test goes on and fails later, when it
  // reads the file.
  ASSERT_TRUE(test_support::WriteBmp24(path, bgr, side, side));
}

// The outer corners of a symbol of `modules` drawn as WriteBmp draws it.
Json Corners(int modules, int scale, int quiet) {
  // The order is top left, top right, bottom right, bottom left. The far edge lies just past the
  // last pixel: 21 modules at scale 20 with a margin of 4 run from 80 to 500, the last pixel being
  // 499.
  const double near = quiet * scale;
  const double far = (quiet + modules) * scale;
  return Json::array({{near, near}, {far, near}, {far, far}, {near, far}});
}

class JsonOutput : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  // The process number keeps test programs that run at the same time apart. Tests within one
  // process use the same path in turn, each removing it when it ends.
  fs::path folder_ = fs::temp_directory_path() / ("glyph_json_" + std::to_string(::getpid()));
};

struct KnownSymbol {
  const char* source;  // "glyph" or "qrencode"
  const char* text;
  const char* level;
  // The level is needed in two forms: the letter for the command line and the JSON record, and
  // this code for computing the format word in MaskOf.
  int levelCode;
  int version;
  int scale;
  int quiet;
};

// Both encoders are told the level and the version, so the test knows these beforehand. The mask
// is left to the encoder and is read from the matrix afterwards.
Matrix MatrixOf(const KnownSymbol& known) {
  const std::string version = std::to_string(known.version);
  if (std::string(known.source) == "glyph") {
    return Lines(Glyph({"encode", "-l", known.level, "-v", version, "-t", "matrix", known.text}).out);
  }
  return FromQrencodeAscii(
      RunTool({"qrencode", "-t", "ASCII", "-m", "0", "-l", known.level, "-v", version, known.text}).out);
}

TEST_F(JsonOutput, DecodeAndScanTellTheVersionLevelMaskAndCornersOfKnownSymbols) {
  const KnownSymbol cases[] = {
      {"glyph", "HELLO JSON 123", "Q", symbol::kLevelQ, 5, 4, 4},
      {"glyph", "https://example.org/", "L", symbol::kLevelL, 2, 5, 6},
      {"qrencode", "qrencode peer", "H", symbol::kLevelH, 3, 4, 4},
  };
  for (const KnownSymbol& known : cases) {
    SCOPED_TRACE(std::string(known.source) + " " + known.text);
    const Matrix matrix = MatrixOf(known);
    // A symbol of version v has 17 + 4v modules a side, so version 5 has 37. This confirms that
    // the encoder kept to the version asked for before the modules are looked up.
    ASSERT_EQ(matrix.size(), static_cast<std::size_t>(17 + 4 * known.version));
    const int mask = MaskOf(matrix, known.levelCode);
    // A result of -1 means the format word was not recognised, and comparing it with the record
    // would only hide the cause.
    ASSERT_GE(mask, 0);
    const std::string file = Path("known.bmp");
    WriteBmp(file, matrix, known.scale, known.quiet);

    const test_support::ProgramResult decoded = Glyph({"decode", "--format", "json", file});
    ASSERT_EQ(decoded.exitStatus, 0) << decoded.err;
    const std::vector<Json> records = JsonLines(decoded.out);
    ASSERT_EQ(records.size(), 1U);
    const Json& record = records[0];
    EXPECT_EQ(record["file"], file);
    EXPECT_EQ(record["symbology"], "QR Code");
    EXPECT_EQ(record["text"], known.text);
    // These texts come without a bytes field. The Shift JIS test below shows the case in which it
    // appears.
    EXPECT_FALSE(record.contains("bytes"));
    EXPECT_EQ(record["charset"], "UTF-8");
    EXPECT_EQ(record["version"], known.version);
    EXPECT_EQ(record["level"], known.level);
    EXPECT_EQ(record["mask"], mask);
    EXPECT_EQ(record["corrected_codewords"], 0);
    EXPECT_FALSE(record.contains("structured_append"));
    // Decode has to give the drawn corners exactly, while the scan corners further down are
    // allowed a tolerance.
    EXPECT_EQ(record["corners"], Corners(static_cast<int>(matrix.size()), known.scale, known.quiet));

    const test_support::ProgramResult scanned = Glyph({"scan", "--format", "json", file});
    ASSERT_EQ(scanned.exitStatus, 0) << scanned.err;
    const Json scan = JsonLines(scanned.out).at(0);
    EXPECT_EQ(scan["symbology"], "QR Code");
    EXPECT_EQ(scan["text"], known.text);
    EXPECT_EQ(scan["texts"].size(), 5U);
    EXPECT_EQ(scan["version"], known.version);
    EXPECT_EQ(scan["level"], known.level);
    EXPECT_EQ(scan["mask"], mask);
    EXPECT_TRUE(scan["raw_type"].is_number());
    EXPECT_TRUE(scan["classification"]["type"].is_string());
    // The engine samples between the far corners of its traced finder rings, a little outside.
    const Json expected = Corners(static_cast<int>(matrix.size()), known.scale, known.quiet);
    // Has to stop the test here, since the loop below indexes four corners.
    ASSERT_EQ(scan["corners"].size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
      for (std::size_t axis = 0; axis < 2; ++axis) {
        // The tolerance is one module and one pixel: 5 pixels at scale 4, 6 at scale 5.
        EXPECT_NEAR(scan["corners"][i][axis].get<double>(), expected[i][axis].get<double>(), known.scale + 1.0)
            << "corner " << i;
      }
    }
  }
}

// More pixels than the decoders take, so the picture is reduced before them: the corners are
// still the file's.
TEST_F(JsonOutput, ThePictureOfALargeFileIsReducedButItsCornersAreTheFiles) {
  const Matrix matrix = Lines(Glyph({"encode", "-l", "M", "-v", "1", "-t", "matrix", "LARGE FILE"}).out);
  ASSERT_EQ(matrix.size(), 21U);
  constexpr int kScale = 20;
  constexpr int kQuiet = 4;
  constexpr int kWidth = (21 + 2 * kQuiet) * kScale;
  // The width is (21 + 8) * 20 = 580, so the picture has 33,640,000 pixels, far below the 200
  // megapixels at which files are refused.
  constexpr int kHeight = 58000;  // light below the symbol
  // Guards the purpose of the test: if the decoders' limit were raised above this size, the
  // picture would no longer be reduced and the checks below would prove nothing.
  ASSERT_GT(std::int64_t{kWidth} * kHeight, image_files::kMaxDecodedPixels);
  // Eight pixels a byte, rounded up: 580 pixels take 73 bytes, with four bits unused.
  const std::size_t stride = (kWidth + 7) / 8;
  // A set bit is light, so the picture starts blank and only dark modules clear bits.
  std::vector<std::uint8_t> rows(stride * kHeight, 0xFF);
  // Visits just the pixels of the symbol, 80 to 499 both ways, which keeps the module indices
  // within 0 to 20.
  for (int y = kQuiet * kScale; y < (kQuiet + 21) * kScale; ++y) {
    for (int x = kQuiet * kScale; x < (kQuiet + 21) * kScale; ++x) {
      if (matrix[static_cast<std::size_t>(y / kScale - kQuiet)][static_cast<std::size_t>(x / kScale - kQuiet)] == '1') {
        // The leftmost pixel is the highest bit: x = 83 is in byte 10 and clears 0x10.
        rows[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)] &=
            static_cast<std::uint8_t>(~(0x80U >> (x % 8)));
      }
    }
  }
  const std::string file = Path("large.png");
  std::FILE* stream = std::fopen(file.c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  const bool written = image_files::WriteBilevelPngRows(stream, rows.data(), stride, kWidth, kHeight);
  // The stream is closed before the write result is checked, so it does not stay open when writing
  // failed. Closing also flushes the last bytes, which the glyph process needs.
  ASSERT_EQ(std::fclose(stream), 0);
  ASSERT_TRUE(written);

  const test_support::ProgramResult decoded = Glyph({"decode", "--format", "json", file});
  ASSERT_EQ(decoded.exitStatus, 0) << decoded.err;
  const Json record = JsonLines(decoded.out).at(0);
  EXPECT_EQ(record["text"], "LARGE FILE");
  // Corners measured in the reduced picture have to be scaled back, giving 80 and 500 exactly.
  EXPECT_EQ(record["corners"], Corners(21, kScale, kQuiet));
}

TEST_F(JsonOutput, QrencodesOwnImageReadsAtItsPosition) {
  const std::string file = Path("peer.png");
  ASSERT_EQ(RunTool({"qrencode", "-l", "M", "-v", "4", "-s", "3", "-m", "5", "-o", file, "peer image"}).exitStatus, 0);
  const Json record = JsonLines(Glyph({"decode", "--format", "json", file}).out).at(0);
  EXPECT_EQ(record["version"], 4);
  EXPECT_EQ(record["level"], "M");
  // Version 4 has 33 modules, so at scale 3 with a margin of 5 the symbol runs from 15 to 114.
  EXPECT_EQ(record["corners"], Corners(33, 3, 5));
}

// Modules of the first two codewords in placement order, which starts at the bottom right.
TEST_F(JsonOutput, CorrectedCodewordsCountTheDamagedOnes) {
  // Level H carries the most error correction, so the text still reads with two damaged codewords.
  Matrix matrix = Lines(Glyph({"encode", "-l", "H", "-v", "2", "-t", "matrix", "DAMAGED"}).out);
  const std::size_t last = matrix.size() - 1;
  for (const std::size_t damaged : {std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE(damaged);
    Matrix copy = matrix;
    // The characters '0' and '1' differ only in their lowest bit, so this turns a dark module
    // light or a light one dark.
    copy[last][last] ^= 1;                        // the first codeword
    // A codeword here fills two columns of four rows, going up from the corner, so four rows
    // higher is the next one. Both flips inside the same codeword would count as one correction.
    if (damaged == 2) copy[last - 4][last] ^= 1;  // the second
    const std::string file = Path("damaged.bmp");
    WriteBmp(file, copy, 4, 4);
    const Json record = JsonLines(Glyph({"decode", "--format", "json", file}).out).at(0);
    EXPECT_EQ(record["text"], "DAMAGED");
    EXPECT_EQ(record["corrected_codewords"], damaged);
  }
}

TEST_F(JsonOutput, StructuredAppendPartsGiveIndexTotalAndParity) {
  const std::string text = "one content split over three structured-append symbols";
  ASSERT_EQ(Glyph({"encode", "--structured", "3", "-t", "png", "-o", Path("part.png"), text}).exitStatus, 0);
  int parity = 0;
  // Structured append uses the XOR of all bytes of the whole text as its parity, so every part
  // carries the same value and a reader can tell which parts belong together.
  for (const char c : text) parity ^= static_cast<unsigned char>(c);
  std::string joined;
  for (int part = 1; part <= 3; ++part) {
    SCOPED_TRACE(part);
    // The encoder adds the part number to the name given, counting from 1, while the index in the
    // record counts from 0.
    const std::string file = Path("part-0" + std::to_string(part) + ".png");
    const Json decoded = JsonLines(Glyph({"decode", "--format", "json", file}).out).at(0);
    const Json expected = {{"index", part - 1}, {"total", 3}, {"parity", parity}};
    EXPECT_EQ(decoded["structured_append"], expected);
    joined += decoded["text"].get<std::string>();
    const Json scanned = JsonLines(Glyph({"scan", "--format", "json", file}).out).at(0);
    EXPECT_EQ(scanned["structured_append"], expected);
    EXPECT_EQ(scanned["classification"]["type"], "TypeAppendPart");
  }
  // The split loses and repeats nothing: the parts' texts, put together in order with no
  // separator, are the original.
  EXPECT_EQ(joined, text);
}

TEST_F(JsonOutput, AShiftJisTextComesWithItsBytes) {
  const std::string file = Path("kanji.png");
  ASSERT_EQ(Glyph({"encode", "-t", "png", "-o", file, "漢字"}).exitStatus, 0);
  const Json record = JsonLines(Glyph({"decode", "--format", "json", file}).out).at(0);
  EXPECT_EQ(record["text"], "漢字");
  // The hexadecimal Shift JIS bytes of the two characters, 8ABF and 8E9A, while the text field
  // holds the same characters in UTF-8.
  EXPECT_EQ(record["bytes"], "8abf8e9a");
  EXPECT_EQ(record["charset"], "Shift_JIS");
  const Json scanned = JsonLines(Glyph({"scan", "--format", "json", file}).out).at(0);
  EXPECT_EQ(scanned["text"], "漢字");
  EXPECT_EQ(scanned["bytes"], "8abf8e9a");
  EXPECT_EQ(scanned["charset"], "Shift_JIS");
}

// A record says what the text form's line says, on standard output, and the run still fails.
TEST_F(JsonOutput, FailingFilesAreErrorRecordsAndFailTheRun) {
  const std::string good = Path("good.png");
  const std::string missing = Path("missing.png");
  const std::string garbage = Path("garbage.png");
  const std::string blank = Path("blank.bmp");
  ASSERT_EQ(Glyph({"encode", "-t", "png", "-o", good, "GOOD"}).exitStatus, 0);
  std::ofstream(garbage) << "not an image";
  // All modules are light, so this is a readable image without a symbol, unlike the garbage file,
  // which can't be read as an image at all.
  WriteBmp(blank, Matrix(21, std::string(21, '0')), 4, 4);

  const test_support::ProgramResult run = Glyph({"decode", "--format", "json", good, missing, garbage, blank});
  EXPECT_EQ(run.exitStatus, 1);
  const std::vector<Json> records = JsonLines(run.out);
  // Every file gets a record, in the order of the arguments, and a failing one does not end the
  // run.
  ASSERT_EQ(records.size(), 4U);
  EXPECT_EQ(records[0]["text"], "GOOD");
  for (std::size_t i = 1; i < records.size(); ++i) {
    // Rebuilds the line of the text form from the record's fields, path, message and code, so the
    // two forms can't drift apart. Record 0 is skipped because it has no error.
    const std::string line = records[i]["file"].get<std::string>() + ": " + records[i]["error"].get<std::string>() +
                             " (code " + std::to_string(records[i]["code"].get<int>()) + ")";
    EXPECT_NE(run.err.find(line), std::string::npos) << line << " not in\n" << run.err;
  }
  EXPECT_EQ(records[1]["code"], -2);
  EXPECT_EQ(records[3]["code"], -1);

  const test_support::ProgramResult scan = Glyph({"scan", "--format", "json", good, missing, garbage, blank});
  EXPECT_EQ(scan.exitStatus, 1);
  const std::vector<Json> scanned = JsonLines(scan.out);
  ASSERT_EQ(scanned.size(), 4U);
  EXPECT_EQ(scanned[0]["text"], "GOOD");
  EXPECT_EQ(scanned[1]["file"], missing);
  EXPECT_EQ(scanned[1]["code"], -2);
  EXPECT_EQ(scanned[2]["file"], garbage);
  EXPECT_EQ(scanned[2]["code"], -4);
  EXPECT_EQ(scanned[3]["error"], "no symbol");
  // For an image without a symbol only the message is fixed; the code just must not be positive.
  EXPECT_LE(scanned[3]["code"].get<int>(), 0);
}

// The card code has no version, level, mask or corners to tell; a QR Code symbol in the same run has.
TEST_F(JsonOutput, ACardCodeCarriesNoQrFacts) {
  const std::string qr = Path("qr.png");
  const std::string card = Path("card.png");
  ASSERT_EQ(Glyph({"encode", "-t", "png", "-s", "2", "-o", qr, "FIRST"}).exitStatus, 0);
  ASSERT_EQ(Glyph({"encode", "-t", "card", "-o", card, "example.com"}).exitStatus, 0);
  const std::vector<Json> records = JsonLines(Glyph({"scan", "--format", "json", "--frame", qr, card}).out);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0]["symbology"], "QR Code");
  EXPECT_EQ(records[1]["symbology"], "card code");
  EXPECT_EQ(records[1]["text"], "example.com");
  for (const char* absent : {"version", "level", "mask", "corrected_codewords", "corners", "structured_append"}) {
    // Checks that the key itself is absent. A key present with a null value would still count as
    // contained and fail here.
    EXPECT_FALSE(records[1].contains(absent)) << absent;
  }
}

TEST_F(JsonOutput, TheEarlierEngineLeavesOutWhatItCannotTell) {
  const std::string file = Path("lite.png");
  ASSERT_EQ(Glyph({"encode", "-t", "png", "-s", "2", "-o", file, "LITE"}).exitStatus, 0);
  // The scan passes the same options as a normal one apart from the engine, and still yields the
  // text and a numeric raw_type.
  const Json record = JsonLines(Glyph({"scan", "--engine", "lite", "--format", "json", "--frame", file}).out).at(0);
  EXPECT_EQ(record["text"], "LITE");
  EXPECT_TRUE(record["raw_type"].is_number());
  for (const char* absent : {"symbology", "version", "level", "mask", "corners", "classification"}) {
    EXPECT_FALSE(record.contains(absent)) << absent;
  }
}

TEST_F(JsonOutput, JqAndPythonReadTheOutput) {
  const std::string symbol = Path("read.png");
  // The line feed, quotes, tab and backslash must all be escaped in JSON. An unescaped line feed
  // would also split the record over two lines.
  ASSERT_EQ(Glyph({"encode", "-t", "png", "-o", symbol, "line one\nline \"two\"\t\\"}).exitStatus, 0);
  // Gives three records in a fixed order: the decoded symbol, the missing file's error and the
  // scanned symbol. The decode run fails because of the missing file, so its status is not checked
  // here.
  const std::string out = Glyph({"decode", "--format", "json", symbol, Path("absent.png")}).out +
                          Glyph({"scan", "--format", "json", symbol}).out;
  // In jq, // takes the right side when the left is missing or null, so error records print their
  // message. With -r the strings come out unescaped, ready to compare with the original text.
  const test_support::ProgramResult jq = RunTool({"jq", "-r", ".text // .error"}, out);
  EXPECT_EQ(jq.exitStatus, 0) << jq.err;
  // The error is the message standard error shows, with the system's reason.
  EXPECT_EQ(
      jq.out,
      "line one\nline \"two\"\t\\\ncannot read the file: No such file or directory\nline one\nline \"two\"\t\\\n");
  const test_support::ProgramResult python =
      RunTool({"python3", "-c",
               "import json, sys\n"
               "records = [json.loads(line) for line in sys.stdin]\n"
               "print(len(records), records[0]['version'] == records[2]['version'], records[1]['code'])"},
              out);
  EXPECT_EQ(python.exitStatus, 0) << python.err;
  EXPECT_EQ(python.out, "3 True -2\n");
}

TEST_F(JsonOutput, OptionsThatCannotMixAreRefused) {
  EXPECT_EQ(Glyph({"decode", "--raw", "--format", "json", "x.png"}).exitStatus, 2);
  EXPECT_EQ(Glyph({"scan", "--join", "--format", "json", "x.png"}).exitStatus, 2);
  EXPECT_EQ(Glyph({"decode", "--format", "xml", "x.png"}).exitStatus, 2);
}

}  // namespace
