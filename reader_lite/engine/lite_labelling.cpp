/*
 * Numbers the dark blobs of a binarised image, writing the labels over their pixels, and sorts the
 * blobs by the shape of their outer contour. The scan goes row by row: an unlabelled dark pixel
 * starts a blob and traces its outside, and an unvisited light pixel just right of a blob starts
 * the trace of a hole. Holes count only for compact blobs, so the outside must be measured before
 * them. Image, records and counts stay in the context for the decoders.
 */
#include "reader_lite/engine/lite_labelling.h"

#include <algorithm>
#include <cstdlib>

#include "reader_engine/contour_analysis.h"
#include "reader_engine/contour_tracing.h"
#include "reader_lite/engine/lite_preprocess.h"

namespace reader_lite {
namespace {

using reader_engine::BlobRecord;
using reader_engine::ContourPoint;

// One byte serves for labels and light: 0 is dark without a label, 1 ... 252 a label, 254 light
// already dealt with, 255 light not yet seen.
constexpr std::uint8_t kVisitedLight = 254;
constexpr std::uint8_t kUnvisitedLight = 255;
constexpr int kOuterFirstDirection = 0;
constexpr int kHoleFirstDirection = 1;
// Ring sizes whose holes count, in contour points.
constexpr int kMinRingPoints = 49;
constexpr int kMaxRingPoints = 239;

reader_engine::ContourCanvas CanvasOf(LiteEngineContext& context) {
  return {context.buffers->imagePlane.data(), context.workingWidth, context.workingHeight, context.buffers->points,
          context.header.contourLength};
}

// Makes the border light that calls for no hole trace, so that blobs end before the image edge.
void MarkBorder(LiteEngineContext& context) {
  const int w = context.workingWidth;
  const int h = context.workingHeight;
  for (int y = 0; y < h; ++y) {
    const bool borderRow = y < kLiteBorder || y >= h - kLiteBorder;
    for (int x = 0; x < w; ++x) {
      if (borderRow || x < kLiteBorder || x >= w - kLiteBorder) context.pixel(x, y) = kVisitedLight;
    }
  }
}

void MeasureOuterContour(LiteEngineContext& context, BlobRecord& record) {
  const int n = record.pointCount;
  if (n <= 0 || n >= reader_engine::kMaxContourPoints) return;
  // The centre arrives as a sum of coordinates and becomes their rounded mean: a sum of 205 over
  // 10 points gives 20992, plus 512 is 21504, shifted down 21. The product is 64 bits wide because
  // a long contour's sum times 1024 can exceed 32.
  record.cx = static_cast<std::int32_t>((static_cast<std::int64_t>(record.cx) * 1024 / n + 512) >> 10);
  record.cy = static_cast<std::int32_t>((static_cast<std::int64_t>(record.cy) * 1024 / n + 512) >> 10);
  ClassifyLiteContour(context, record);
}

bool StartBlob(LiteEngineContext& context, int x, int y, int& label) {
  label = context.header.blobCount + 1;
  context.header.blobCount = label;
  // Labels end at 252, since 254 and 255 mean light; the 253rd blob ends the scan.
  if (label > kLiteMaxLabel) return false;
  BlobRecord& record = context.blob(label);
  record = BlobRecord{};
  context.buffers->holeCounts[static_cast<std::size_t>(label)] = 0;
  if (reader_engine::TraceContour(CanvasOf(context), record, y, x, label, kOuterFirstDirection,
                                  reader_engine::kCollectAndMeasure)) {
    // Must follow its trace directly: the points lie in one buffer that the next outer trace uses
    // again.
    MeasureOuterContour(context, record);
  }
  // Written even when the trace fails, so that the pixel does not remain an unlabelled start.
  context.pixel(x, y) = static_cast<std::uint8_t>(label);
  return true;
}

// Carries the label of the current dark run to the right. In a row 7 0 0 255 the run takes up
// label 7, both zeros become 7, and the 255 starts a hole trace of blob 7 from the pixel before
// it.
bool ScanRows(LiteEngineContext& context) {
  for (int y = kLiteBorder; y < context.workingHeight - kLiteBorder; ++y) {
    int runLabel = 0;
    for (int x = kLiteBorder; x < context.workingWidth - kLiteBorder; ++x) {
      std::uint8_t& value = context.pixel(x, y);
      if (value >= kVisitedLight) {
        if (value == kUnvisitedLight) {
          if (runLabel != 0 && reader_engine::TraceContour(CanvasOf(context), context.blob(runLabel), y, x - 1,
                                                           runLabel, kHoleFirstDirection, reader_engine::kMarkOnly)) {
            RegisterLiteHole(context, runLabel);
          }
          // Marked whether or not a hole was traced, so that this pixel starts no further trace.
          value = kVisitedLight;
        }
        runLabel = 0;
      } else if (runLabel != 0) {
        value = static_cast<std::uint8_t>(runLabel);
      } else if (value != 0) {
        runLabel = value;
      } else if (!StartBlob(context, x, y, runLabel)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void ClassifyLiteContour(LiteEngineContext& context, BlobRecord& record) {
  const int n = record.pointCount;
  const int w = context.workingWidth;
  // Leaves out contours too short to measure or too long for the image: at a working width of 640,
  // those of 960 points or more.
  if (n <= 5 || 2 * n >= 3 * w) return;
  const std::span<const ContourPoint> points(context.buffers->points.data(), static_cast<std::size_t>(n));
  const reader_engine::ContourMeasures m = reader_engine::MeasureContour(points, record.centroid());
  record.diagonal = m.diagonal;
  record.crossLength = m.crossLength();
  const int d = record.diagonal;
  const int k = record.crossLength;
  // A blob at least three times as long as it is wide is a bar, and its class is then a length: 40
  // by 6 gives max(12, 20) = 20, 40 by 12 gives max(24, 20) = 24.
  if (d >= 3 * k) {
    record.shapeClass = std::max(2 * k, d / 2);
    record.corners[kFarCorner] = m.chordStart();
    record.corners[kNearCorner] = m.chordEnd();
    ++context.header.barCount;
    return;
  }
  // Nearly equal extents make a blob compact: with 60 points they must differ by less than 15.
  if (n > 8 && 4 * std::abs(d - k) < n) record.shapeClass = reader_engine::kShapeCompact;
}

// Called once a hole of the blob has been traced; counts it only if the blob looks like the ring
// of a finder pattern, with a dark pixel at its centre.
void RegisterLiteHole(LiteEngineContext& context, int label) {
  const BlobRecord& record = context.blob(label);
  const int n = record.pointCount;
  const int d = record.diagonal;
  const int k = record.crossLength;
  if (record.shapeClass != reader_engine::kShapeCompact || n < kMinRingPoints || n > kMaxRingPoints) return;
  if (!context.isDark(record.cx, record.cy)) return;
  // Stricter than the compact test: with 100 points the extents may differ by 12 at most, and
  // their sum must exceed 50.
  if (8 * std::abs(d - k) >= n || n >= 2 * (d + k)) return;
  ++context.buffers->holeCounts[static_cast<std::size_t>(label)];
}

bool LabelLiteBlobs(LiteEngineContext& context) {
  reader_engine::EngineHeader& header = context.header;
  header.barCount = 0;
  header.blobCount = 0;
  header.nestedContourCount = 0;
  MarkBorder(context);
  const bool withinLabels = ScanRows(context);
  // Turns the last label into a record count that includes the unused record 0: three blobs give
  // 4.
  ++header.blobCount;
  if (!withinLabels) {
    RaiseLiteBias(header);
    return false;
  }
  const auto holes = std::span(context.buffers->holeCounts).first(static_cast<std::size_t>(header.blobCount));
  // Counts the labels with exactly one hole, leaving out record 0. Older counts do no harm, as
  // StartBlob zeroes each label's count when it gives the label out.
  header.nestedContourCount = static_cast<std::int32_t>(std::count(holes.begin() + 1, holes.end(), 1));
  return true;
}

}  // namespace reader_lite
