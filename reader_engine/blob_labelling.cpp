#include "reader_engine/blob_labelling.h"

#include <bit>
#include <cstring>

#include "reader_engine/binarisation.h"
#include "reader_engine/contour_analysis.h"
#include "reader_engine/contour_tracing.h"
#include "reader_engine/image_probe.h"
#include "reader_engine/nested_contour_table.h"

namespace reader_engine {
namespace {

constexpr std::uint8_t kVisitedLight = 254;
static_assert(kVisitedLight == kLightPixel, "the locators read the visited light as light");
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
  BlobRecord& record = area.blob(label);
  std::memset(&record, 0, sizeof record);
  if (TraceContour(area, record, y, x, label, kOuterFirstDirection, kCollectAndMeasure)) {
    AnalyseContour(area, record, label, 1);
  }
  area.pixel(x, y) = static_cast<std::uint8_t>(label);
  return true;
}

// A run of `label` ended at a light pixel never visited: the pixel lies in a hole not yet traced.
void TraceHole(const EngineWorkArea& area, int x, int y, int label) {
  BlobRecord& record = area.blob(label);
  if (TraceContour(area, record, y, x - 1, label, kHoleFirstDirection, kMarkOnly)) {
    AnalyseContour(area, record, label, 0);
  }
}

// The run of pixels from `x` up to `end` that are all light (`light`) or all dark, sixteen at a
// time where the processor has the instructions for it; its length.
int SameSideRun(const std::uint8_t* row, int x, int end, bool light) {
  int i = x;
#if defined(__SSE2__)
  for (; i + 16 <= end; i += 16) {
    const unsigned darkBits = DarkBitsOf16(row + i);
    const unsigned other = light ? darkBits : (~darkBits & 0xFFFFu);
    if (other != 0) return i + std::countr_zero(other) - x;
  }
#endif
  while (i < end && (row[i] >= kVisitedLight) == light) ++i;
  return i - x;
}

// Each row in runs: light pixels outside a blob all become visited light, dark pixels after a
// blob's first all take its label. Between runs, a dark pixel not yet labelled starts a blob, a
// labelled one continues its blob, and a light pixel never visited after a blob's run lies in a
// hole not yet traced. The traces write ahead into the row, so each run is measured after them.
bool ScanRow(const EngineWorkArea& area, std::uint8_t* row, int y, int end) {
  int runLabel = 0;
  for (int x = 1; x < end;) {
    const bool light = runLabel == 0;
    const int length = SameSideRun(row, x, end, light);
    std::memset(row + x, light ? kVisitedLight : runLabel, static_cast<std::size_t>(length));
    x += length;
    if (x == end) break;
    if (!light) {
      if (row[x] == kUnvisitedLight) {
        TraceHole(area, x, y, runLabel);
        row[x] = kVisitedLight;
      }
      runLabel = 0;
    } else if (row[x] != 0) {
      runLabel = row[x];
    } else if (!StartBlob(area, x, y, runLabel)) {
      return false;
    }
    ++x;
  }
  return true;
}

bool ScanRows(const EngineWorkArea& area) {
  const int w = area.width();
  const int h = area.height();
  for (int y = 1; y <= h - 2; ++y) {
    std::uint8_t* const row = area.imagePlane.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    if (!ScanRow(area, row, y, w - 1)) return false;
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
