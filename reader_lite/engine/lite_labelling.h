#pragma once
// The earlier engine's labelling pass: the raster pass of the current engine inside a border three
// pixels wide, with its own shape classes and its own rule for the holes that mark finder rings.

#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

inline constexpr int kLiteBorder = 3;

// Labels the binary working image. False when a 253rd label was needed: the bias is then raised
// by a quarter of the threshold. Afterwards header.nestedContourCount is the number of blobs with
// exactly one registered hole.
bool LabelLiteBlobs(LiteEngineContext& context);

// Measures the outer contour just traced into the context's points (class 0, 1 or a bar length).
void ClassifyLiteContour(LiteEngineContext& context, reader_engine::BlobRecord& record);

// Counts a hole of `label` when its blob looks like a finder ring.
void RegisterLiteHole(LiteEngineContext& context, int label);

}  // namespace reader_lite
