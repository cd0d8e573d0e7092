// Decode rates on the shared photo and synthetic sets, held as floors the decoder reaches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor_decoder/decode_sources.h"
#include "editor_decoder/qr_decoder.h"
#include "platform/text_codec.h"

namespace editor_decoder::test {
namespace {

const std::filesystem::path kTestData = GLYPH_TESTDATA_DIR;

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

struct Sample {
  std::filesystem::path file;
  std::string expected;  // UTF-8
};

// Tab-separated manifest rows after the header; `fileOf` picks the file from a row.
template <typename FileOf>
std::vector<Sample> ReadManifest(const std::filesystem::path& manifest, FileOf fileOf) {
  std::vector<Sample> samples;
  std::ifstream in(manifest);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    samples.push_back({fileOf(cells), FromHex(cells[2])});
  }
  return samples;
}

// Texts that are not UTF-8 are Shift_JIS, the editor's own code page.
std::string AsUtf8(const std::string& text) {
  if (platform::IsValidUtf8(text)) return text;
  const platform::ConversionResult converted = platform::Cp932ToUtf8(text);
  return converted.text ? *converted.text : text;
}

int CountDecoded(const std::vector<Sample>& samples) {
  int decoded = 0;
  for (const Sample& s : samples) {
    std::string text;
    const std::string extension = s.file.extension().string().substr(1);
    if (DecodeFileByExtension(s.file.string(), extension, text) == DecodeOk && AsUtf8(text) == s.expected) ++decoded;
  }
  return decoded;
}

class DecodeRate : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kTestData / "qr-photos" / "manifest.tsv")) GTEST_SKIP() << "no shared test images";
  }
  static std::vector<Sample> Photos(const char* kind, const char* extension) {
    return ReadManifest(kTestData / "qr-photos" / "manifest.tsv", [&](const std::vector<std::string>& c) {
      return kTestData / "qr-photos" / kind / c[0] / (c[1] + extension);
    });
  }
  static std::vector<Sample> Synthetic(const std::string& set) {
    std::vector<Sample> all = ReadManifest(kTestData / "synthetic" / "manifest.tsv", [&](const std::vector<std::string>& c) {
      return c.size() > 5 && c[0] == set ? kTestData / "synthetic" / c[5] : std::filesystem::path();
    });
    std::erase_if(all, [](const Sample& s) { return s.file.empty(); });
    return all;
  }
};

TEST_F(DecodeRate, PhotosAsJpeg) {
  const std::vector<Sample> samples = Photos("jpg", ".jpg");
  ASSERT_EQ(samples.size(), 72u);
  EXPECT_GE(CountDecoded(samples), 47);
}

TEST_F(DecodeRate, PhotosAsBmp) {
  const std::vector<Sample> samples = Photos("bmp", ".bmp");
  ASSERT_EQ(samples.size(), 72u);
  EXPECT_GE(CountDecoded(samples), 47);
}

TEST_F(DecodeRate, SyntheticEditorImages) {
  const std::vector<Sample> samples = Synthetic("editor");
  ASSERT_EQ(samples.size(), 60u);
  EXPECT_GE(CountDecoded(samples), 60);
}

TEST_F(DecodeRate, SyntheticCameraFrames) {
  const std::vector<Sample> samples = Synthetic("reader");
  ASSERT_EQ(samples.size(), 60u);
  EXPECT_GE(CountDecoded(samples), 23);
}

}  // namespace
}  // namespace editor_decoder::test
