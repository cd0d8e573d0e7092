#pragma once
// The pictures the webcam benchmark holds in front of its camera: our encoder's symbols and
// libqrencode's of versions 1 to 10, and the shared test photos cut around their symbol. Each is
// a grey picture with the place of its symbol, so that a clip can size the symbol itself.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace webcam_bench {

struct SymbolPicture {
  std::string source;    // "ours v3", "qrencode v7", "photo qrcode-2/_128"
  std::string expected;  // UTF-8
  std::vector<std::uint8_t> grey;
  int width = 0;
  int height = 0;
  // The symbol's centre and side (without its quiet zone), in picture pixels.
  double symbolCentreX = 0;
  double symbolCentreY = 0;
  double symbolSide = 0;
};

inline constexpr int kFirstVersion = 1;
inline constexpr int kLastVersion = 10;

// Versions 1 to 10 at level M, printed dark on light paper with their quiet zone.
std::vector<SymbolPicture> OurSymbols();
std::vector<SymbolPicture> QrencodeSymbols();

// The JPEG photos of the shared sets whose symbol zxing-cpp can place (the box is what sizes
// them), each cut to its symbol and a margin of its own scene around it.
std::vector<SymbolPicture> SharedPhotos(const std::filesystem::path& root);

}  // namespace webcam_bench
