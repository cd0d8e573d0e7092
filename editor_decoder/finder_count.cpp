/*
 * Binarises a grey picture into temporary buffers and runs the finder scan on each, keeping just
 * the counts. A global threshold gives one buffer, while tiles give three from a single
 * ThresholdTiles call.
 */
#include "editor_decoder/finder_count.h"

#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"

namespace editor_decoder {
namespace {

int CountFindersOf(std::span<const std::uint8_t> bilevel, int width, int height) {
  // A new decoder for each count keeps one cut's scan apart from the next. It borrows the pixels,
  // which must outlive the scan.
  CQrDecoder decoder;
  decoder.image = bilevel.data();
  decoder.width = width;
  decoder.height = height;
  return ScanFinders(decoder);
}

}  // namespace

int CountFindersAtThreshold(std::span<const std::uint8_t> grey, int width, int height, int threshold) {
  std::vector<std::uint8_t> bilevel(grey.size());
  ThresholdGlobal(grey, threshold, bilevel);
  return CountFindersOf(bilevel, width, height);
}

std::array<int, 3> CountFindersInTiles(std::span<const std::uint8_t> grey, int width, int height, int tile) {
  std::vector<std::uint8_t> mid(grey.size());
  std::vector<std::uint8_t> dark(grey.size());
  std::vector<std::uint8_t> light(grey.size());
  ThresholdTiles(grey, width, height, tile, mid, dark, light);
  return {CountFindersOf(mid, width, height), CountFindersOf(dark, width, height),
          CountFindersOf(light, width, height)};
}

}  // namespace editor_decoder
