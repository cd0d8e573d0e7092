// The editor's decoder beside zbar and zxing-cpp on pages printed full of finder patterns and
// nothing else: the worst case of the location stage, where every plausible triple of finders
// becomes a symbol candidate and each is sampled with all its corner offsets before it fails.
// The pages are drawn here (light background, finders of 7 x 7 modules three modules apart), so
// the case needs no image files.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor_decoder/qr_decoder.h"
#include "qr_peers.h"

namespace {

struct FinderPage {
  std::vector<std::uint8_t> grey;
  int width = 0;
  int height = 0;
};

constexpr int kFinderModules = 7;
constexpr int kGapModules = 3;

FinderPage DrawFinderPage(int columns, int rows, int module) {
  const int cell = (kFinderModules + kGapModules) * module;
  FinderPage page;
  page.width = columns * cell + kGapModules * module;
  page.height = rows * cell + kGapModules * module;
  page.grey.assign(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height), 255);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int left = kGapModules * module + c * cell;
      const int top = kGapModules * module + r * cell;
      for (int y = 0; y < kFinderModules * module; ++y) {
        for (int x = 0; x < kFinderModules * module; ++x) {
          const int ring = std::max(std::abs(x / module - 3), std::abs(y / module - 3));
          if (ring == 2) continue;  // the light ring
          page.grey[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(page.width) +
                    static_cast<std::size_t>(left + x)] = 0;
        }
      }
    }
  }
  return page;
}

void RegisterPage(const std::string& name, int columns, int rows, int module) {
  static const ZbarQrReader zbar;
  const FinderPage page = DrawFinderPage(columns, rows, module);
  benchmark::RegisterBenchmark(("finder_page/" + name + "/ours").c_str(), [page](benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
      benchmark::DoNotOptimize(editor_decoder::DecodeGreyImage(page.grey, page.width, page.height, 127, false, text));
    }
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("finder_page/" + name + "/zbar").c_str(), [page](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zbar.Read(page.grey.data(), page.width, page.height));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("finder_page/" + name + "/zxing").c_str(), [page](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ZxingReadQr(page.grey.data(), page.width, page.height));
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterPage("24_finders_3px", 6, 4, 3);
  RegisterPage("72_finders_4px", 9, 8, 4);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
