#include "reader_engine/blob_labelling.h"

#include <cstring>

#include "reader_engine/binarisation.h"
#include "reader_engine/contour_analysis.h"
#include "reader_engine/contour_tracing.h"
#include "reader_engine/nested_contour_table.h"

namespace reader_engine {
namespace {

constexpr std::uint8_t kVisitedLight = 254;
constexpr std::uint8_t kUnvisitedLight = 255;
constexpr int kOuterFirstDirection = 0;
constexpr int kHoleFirstDirection = 1;

void MarkBorder(const EngineWorkArea& area) {
  const int w = area.width();
  const int h = area.height();
  for (int x = 0; x < w; ++x) {
    area.pixel(x, 0) = kVisitedLight;
    area.pixel(x, h - 1) = kVisitedLight;
  }
  for (int y = 0; y < h; ++y) {
    area.pixel(0, y) = kVisitedLight;
    area.pixel(w - 1, y) = kVisitedLight;
  }
}

// Starts a blob at its first pixel in raster order: a new label, its outer contour traced and
// measured. False when the label would exceed the 252 the image bytes can carry.
bool StartBlob(const EngineWorkArea& area, int x, int y, int& label) {
  EngineHeader& header = *area.header;
  label = header.blobCount + 1;
  header.blobCount = label;
  if (label > kMaxLabel) return false;
  BlobRecord& record = area.blobTable[static_cast<std::size_t>(label)];
  std::memset(&record, 0, sizeof record);
  if (TraceContour(area, record, y, x, label, kOuterFirstDirection, kCollectAndMeasure)) {
    AnalyseContour(area, record, label, 1);
  }
  area.pixel(x, y) = static_cast<std::uint8_t>(label);
  return true;
}

// A run of `label` ended at a light pixel never visited: the pixel lies in a hole not yet traced.
void TraceHole(const EngineWorkArea& area, int x, int y, int label) {
  BlobRecord& record = area.blobTable[static_cast<std::size_t>(label)];
  if (TraceContour(area, record, y, x - 1, label, kHoleFirstDirection, kMarkOnly)) {
    AnalyseContour(area, record, label, 0);
  }
}

// Eight pixels at a time where the pixel-by-pixel scan would only relabel them: light pixels
// outside a run (all become visited light) and dark pixels inside one (all take its label).
// Returns the pixels taken, 0 or 8.
int ScanEightAtOnce(std::uint8_t* pixels, int runLabel) {
  constexpr std::uint64_t kBytesOf254 = 0xFEFEFEFEFEFEFEFEULL;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::uint64_t word;
  std::memcpy(&word, pixels, sizeof word);
  const std::uint64_t light = word & kBytesOf254;  // 254 in each byte that is 254 or 255
  if (runLabel == 0) {
    if (light != kBytesOf254) return 0;
    std::memcpy(pixels, &kBytesOf254, sizeof word);
    return 8;
  }
  const std::uint64_t other = light ^ kBytesOf254;  // a zero byte for each light pixel
  if (((other - kOnes) & ~other & kHighBits) != 0) return 0;
  std::memset(pixels, runLabel, sizeof word);
  return 8;
}

bool ScanRows(const EngineWorkArea& area) {
  const int w = area.width();
  const int h = area.height();
  for (int y = 1; y <= h - 2; ++y) {
    std::uint8_t* const row = area.imagePlane.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    int runLabel = 0;
    for (int x = 1; x <= w - 2; ++x) {
      if (x + 8 <= w - 1) {
        const int taken = ScanEightAtOnce(row + x, runLabel);
        if (taken != 0) {
          x += taken - 1;
          continue;
        }
      }
      const std::uint8_t value = row[x];
      if (value >= kVisitedLight) {
        if (value == kUnvisitedLight) {
          if (runLabel != 0) TraceHole(area, x, y, runLabel);
          row[x] = kVisitedLight;
        }
        runLabel = 0;
      } else if (runLabel != 0) {
        row[x] = static_cast<std::uint8_t>(runLabel);
      } else if (value != 0) {
        runLabel = value;
      } else if (!StartBlob(area, x, y, runLabel)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool LabelBlobs(const EngineWorkArea& area) {
  EngineHeader& header = *area.header;
  header.barCount = 0;
  header.squareCount = 0;
  header.blobCount = 0;
  NestedContourTable(area).Clear();
  MarkBorder(area);
  const bool withinLabels = ScanRows(area);
  ++header.blobCount;
  if (!withinLabels || header.blobCount - 1 < kMinBlobs) {
    RaiseThresholdBias(header);
    return false;
  }
  return true;
}

}  // namespace reader_engine
