// Writes seed inputs for fuzz_engine_frame: 160 x 120 grey frames of our own QR Code symbols and
// card codes, so that fuzzing starts where every locator and sampler has work to do.
//
// usage: write_engine_frame_seeds FOLDER

#include <cstdio>
#include <string>
#include <vector>

#include "symbol/module_matrix.h"
#include "tests/reader_engine/card_frames.h"
#include "tests/reader_engine/frame_generator.h"

namespace {

// The frame's grey, one byte per pixel, as the fuzz target reads its input.
bool WriteSeed(const std::string& path, const std::vector<std::uint8_t>& bgr) {
  std::vector<std::uint8_t> grey;
  for (std::size_t i = 0; i < bgr.size(); i += 3) grey.push_back(bgr[i + 1]);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(grey.data(), 1, grey.size(), file) == grey.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_engine_frame_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  for (int version : {1, 2, 4, 7}) {
    const auto symbol = test_frames::EncodeSymbol(test_frames::VersionFrameText(version), version, symbol::kLevelM);
    if (!symbol) continue;
    for (double angle : {0.0, 33.0}) {
      const auto params = test_frames::FittedFrameParams(*symbol, angle, 1.0, 0.5, 3.0);
      ok = WriteSeed(folder + "/qr-v" + std::to_string(version) + "-" + std::to_string(static_cast<int>(angle)),
                     test_frames::RenderFrame(*symbol, params)) &&
           ok;
    }
  }
  for (const card_code::CardCodeSize& size : card_code::kCardCodeSizes) {
    for (test_frames::CardPayloadKind kind : test_frames::CardPayloadKinds(size.n)) {
      const card_code::CardDrawing drawing = test_frames::DrawCardCode(test_frames::FullCardContent(size.n, kind, 3));
      for (double angle : {0.0, 45.0, 270.0}) {
        const auto params = test_frames::FittedCardParams(size.n, angle, 1.0, 0.5, 3.0);
        ok = WriteSeed(folder + "/card-" + std::to_string(size.n) + "-" +
                           std::string(test_frames::CardPayloadKindName(kind)) + "-" +
                           std::to_string(static_cast<int>(angle)),
                       test_frames::RenderCardFrame(drawing, params)) &&
             ok;
      }
    }
  }
  if (!ok) std::fprintf(stderr, "write_engine_frame_seeds: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
