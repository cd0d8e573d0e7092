/*
 * Loads and stores grey frames of one fixed size as binary PGM; both directions insist on that
 * size, so a frame written here passes the reader's header check.
 */
#include "tests/reader_engine/pgm_frames.h"

#include <fstream>
#include <iterator>
#include <string>

#include "tests/reader_engine/frame_generator.h"

namespace test_frames {
namespace {

constexpr std::size_t kFrameBytes = static_cast<std::size_t>(kFrameWidth) * kFrameHeight;

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadPgmFrame(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  // The final get() takes exactly the one whitespace byte after the maximum. Skipping more could
  // swallow grey bytes that happen to equal a space or newline.
  if (!(in >> magic >> width >> height >> maximum) || magic != "P5" || width != kFrameWidth || height != kFrameHeight ||
      maximum != 255 || in.get() == EOF) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> grey(kFrameBytes);
  if (!in.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()))) return std::nullopt;
  return grey;
}

bool WritePgmFrame(const std::filesystem::path& file, const std::vector<std::uint8_t>& grey) {
  if (grey.size() != kFrameBytes) return false;
  std::ofstream out(file, std::ios::binary);
  out << "P5\n" << kFrameWidth << ' ' << kFrameHeight << "\n255\n";
  out.write(reinterpret_cast<const char*>(grey.data()), static_cast<std::streamsize>(grey.size()));
  // Flushing first makes a failure of the buffered write show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace test_frames
