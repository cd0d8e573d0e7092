// Large photographs through `glyph decode`, beside zbarimg in the same run: a symbol in a
// 48-megapixel and a 200-megapixel picture, each as PNG, baseline JPEG and progressive JPEG. Prints each program's peak
// resident set and time, and the ratios; the pictures are made in a temporary folder and read by
// the glyph of this build.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/hostile_images.h"
#include "tests/editor_decoder/image_files.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace {

namespace fs = std::filesystem;
namespace test = editor_decoder::test;

constexpr std::string_view kText = "https://example.org/large-photo";

struct Run {
  bool read = false;  // printed the symbol's text
  long peakKb = 0;
  double seconds = 0;
};

// The program's standard output goes to a file beside the pictures; its peak set from wait4.
// Forked rather than spawned: a child that shares this process's memory until it starts the
// program would count this process's peak as its own.
Run RunProgram(const std::vector<std::string>& argv, const fs::path& output) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    if (out < 0 || null < 0 || ::dup2(out, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(127);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    run.peakKb = usage.ru_maxrss;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream in(output);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.read = printed.find(kText) != std::string::npos;
  }
  return run;
}

// A grey photograph-like picture: a soft gradient with noise, the symbol in the middle.
test::RenderedImage Photo(int width, int height, int moduleSize) {
  const test::EncodedSymbol symbol = test::EncodeForTest(kText, symbol::kLevelM, 0);
  test::RenderOptions options;
  options.moduleSize = static_cast<float>(moduleSize);
  const test::RenderedImage drawn = test::RenderMatrix(symbol.modules, symbol.size, options);
  test::RenderedImage photo{std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height), width, height};
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int base = 150 + 60 * x / width + static_cast<int>(noise >> 28);
      photo.grey[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(base);
    }
  }
  const int left = (width - drawn.width) / 2;
  const int top = (height - drawn.height) / 2;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      photo.grey[static_cast<std::size_t>(top + y) * width + left + x] =
          drawn.grey[static_cast<std::size_t>(y) * drawn.width + x];
    }
  }
  return photo;
}

void Write(const fs::path& path, const test::Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main() {
  const std::string glyph = GLYPH_PROGRAM;
  const fs::path folder = fs::temp_directory_path() / ("bench-large-pictures-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const struct {
    const char* name;
    int width, height, moduleSize;
  } sizes[] = {{"48MP", 8000, 6000, 40}, {"200MP", 16320, 12240, 80}};
  // Every picture is written before any program runs, so that this process is small by then.
  std::vector<std::pair<std::string, fs::path>> files;
  for (const auto& size : sizes) {
    const test::RenderedImage photo = Photo(size.width, size.height, size.moduleSize);
    Write(folder / (std::string(size.name) + ".png"), test::PngFile(photo, false));
    Write(folder / (std::string(size.name) + ".jpg"), test::JpegFile(photo, 1));
    const std::string progressive = test_support::GreyRowsJpeg(photo.grey, photo.width, photo.height, 1, 90, true);
    Write(folder / (std::string(size.name) + "-progressive.jpg"), test::Bytes(progressive.begin(), progressive.end()));
    for (const char* kind : {".png", ".jpg", "-progressive.jpg"}) {
      files.emplace_back(std::string(size.name) + kind, folder / (std::string(size.name) + kind));
    }
  }
  std::printf("%-22s %12s %12s %8s %10s %10s %8s\n", "picture", "glyph MiB", "zbarimg MiB", "ratio", "glyph s",
              "zbarimg s", "ratio");
  for (const auto& [name, file] : files) {
    const Run ours = RunProgram({glyph, "decode", file.string()}, folder / "glyph.out");
    const Run peer = RunProgram({"zbarimg", "-q", "--raw", file.string()}, folder / "zbarimg.out");
    std::printf("%-22s %9.1f%3s %9.1f%3s %8.2f %10.2f %10.2f %8.2f\n", name.c_str(), ours.peakKb / 1024.0,
                ours.read ? "" : " ✗", peer.peakKb / 1024.0, peer.read ? "" : " ✗",
                peer.peakKb > 0 ? double(ours.peakKb) / double(peer.peakKb) : 0.0, ours.seconds, peer.seconds,
                peer.seconds > 0 ? ours.seconds / peer.seconds : 0.0);
    std::fflush(stdout);
  }
  std::printf("(✗: the program did not print the symbol's text)\n");
  fs::remove_all(folder);
  return 0;
}
