// Symbols of every version and level, each holding numeric, alphanumeric, kanji and byte segments,
// read back byte for byte by Debian's zbarimg as an independent decoder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "symbol/symbol_encoder.h"

namespace symbol {
namespace {

constexpr int kQuietZone = 4;
constexpr int kPixelsPerModule = 3;

// Runs long enough to start segments of their own modes in every version group.
const std::string kUnit =
    "0123456789012345678"               // numeric
    "HELLO WORLD $%*+-./:"              // alphanumeric
    "\x8A\xBF\x8E\x9A\x93\x5F\xE4\xAA"  // kanji
    "glyph \xB1\xB2\xB3 mixed ";        // bytes, half-width katakana among them

// The longest prefix of the repeated unit that version `version` holds at `level`.
std::string FillVersion(int version, EcLevel level) {
  std::string text;
  while (text.size() < 3000) text += kUnit;
  CSymbolEncoder encoder;
  std::size_t fits = 0;
  std::size_t fails = text.size();
  while (fails - fits > 1) {
    const std::size_t mid = (fits + fails) / 2;
    (encoder.Encode(level, version, false, std::string_view(text).substr(0, mid)) == version ? fits : fails) = mid;
  }
  return text.substr(0, fits);
}

void WritePgm(const CSymbolEncoder& symbol, const std::filesystem::path& path) {
  const int n = symbol.size();
  const int side = (n + 2 * kQuietZone) * kPixelsPerModule;
  std::ofstream out(path, std::ios::binary);
  out << "P5 " << side << ' ' << side << " 255\n";
  for (int py = 0; py < side; ++py) {
    for (int px = 0; px < side; ++px) {
      const int x = px / kPixelsPerModule - kQuietZone;
      const int y = py / kPixelsPerModule - kQuietZone;
      const bool dark = x >= 0 && y >= 0 && x < n && y < n && symbol.modules().at(x, y) != 0;
      out.put(static_cast<char>(dark ? 0 : 255));
    }
  }
}

std::string DecodeWithZbar(const std::filesystem::path& image) {
  const test_support::ProgramResult result = test_support::RunProgram(
      {"zbarimg", "--nodbus", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", "-Sbinary", image.string()});
  EXPECT_EQ(result.exitStatus, 0) << "zbarimg failed (installed by scripts/bootstrap.sh): " << result.err;
  return result.out;
}

class ZbarRoundTrip : public testing::TestWithParam<int> {};

TEST_P(ZbarRoundTrip, EveryLevelReadsBackExactly) {
  const int version = GetParam();
  for (const EcLevel level : kEcLevels) {
    SCOPED_TRACE(testing::Message() << "version " << version << " level "
                                    << "LMQH"[level]);
    const std::string text = FillVersion(version, level);
    CSymbolEncoder encoder;
    ASSERT_EQ(encoder.Encode(level, version, false, text), version);
    const std::filesystem::path image = std::filesystem::path(testing::TempDir()) /
                                        ("zbar-" + std::to_string(version) + "-" + std::to_string(level) + ".pgm");
    WritePgm(encoder, image);
    EXPECT_EQ(DecodeWithZbar(image), text);
    std::filesystem::remove(image);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, ZbarRoundTrip, testing::Range(1, kMaxVersion + 1));

}  // namespace
}  // namespace symbol
