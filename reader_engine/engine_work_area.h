#pragma once
// The engine's single caller-provided block and the regions carved from it. The caller allocates
// EngineWorkSize(width, height) bytes once and passes the same block with every frame; the
// engine lays the regions out again at every call and keeps only the persistent values of the
// header (meanCode, thresholdBias, gamma, symbologyHint) from one call to the next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_result.h"
#include "reader_engine/qr_geometry.h"

namespace reader_engine {

inline constexpr int kModuleMatrixStride = 70;
inline constexpr std::size_t kModuleMatrixBytes = kModuleMatrixStride * kModuleMatrixStride;
// Before sampling, the module matrix bytes hold the nested-contour table.
inline constexpr std::size_t kNestedContourTableBytes = 4096;
inline constexpr std::size_t kCardLocatorBytes = 512;
// Tables and working arrays of the QR matrix decoder (format decoder, codewords, Reed-Solomon).
inline constexpr std::size_t kQrDecoderBytes = 12288;

inline constexpr double kNeutralGamma = 1.0;
inline constexpr double kMinGamma = 0.55;
inline constexpr double kMaxGamma = 1.45;
inline constexpr std::int32_t kMinThresholdBias = -255;
inline constexpr std::int32_t kMaxThresholdBias = 128;

enum SymbologyHint : std::int32_t { kHintNone = 0, kHintQrCode = 1, kHintCardCode = 2 };

struct EngineHeader {
  std::int32_t workingHeight;  // 2 x frame height
  std::int32_t workingWidth;   // 2 x frame width
  std::int32_t blobCount;      // labels handed out, plus one
  std::int32_t meanCode;       // persistent: negated mean grey of the last thresholded image
  std::int32_t threshold;
  std::int32_t thresholdBias;  // persistent
  double gamma;                // persistent
  std::int32_t squareCount;    // compact contours (classes 1 and 200)
  std::int32_t barCount;
  std::int32_t nestedContourCount;
  std::int32_t contourLength;  // points the last trace stored in the contour buffer
  std::int32_t symbologyHint;  // persistent
  std::uint32_t usedMark;      // kUsedMark once a call has run on the block
};

// Tells a block the engine has worked in from a fresh one, whose meanCode means nothing yet.
inline constexpr std::uint32_t kUsedMark = 0x454E4731;

// Pointers and spans into the caller's block; built by LayOutWorkArea, valid for one call.
struct EngineWorkArea {
  EngineHeader* header;
  std::span<std::uint8_t, kModuleMatrixBytes> moduleMatrix;  // row-major, stride 70
  EngineResult* result;
  std::span<std::byte, kCardLocatorBytes> cardLocator;
  QrGeometry* qrGeometry;
  std::span<std::byte, kQrDecoderBytes> qrDecoder;
  std::span<std::uint8_t> imagePlane;  // working image, 2 x width columns, 2 x height rows
  std::span<ContourPoint, kMaxContourPoints> contourBuffer;
  std::span<BlobRecord, kBlobTableSize> blobTable;
  std::span<char, kEngineTextSize * kEngineTextCount> texts;  // text1 ... text5
  // The further attempts' scratch (tone table, histogram, their working grey image, tile
  // thresholds), after the texts.
  std::span<std::uint8_t> attemptScratch;

  int width() const { return header->workingWidth; }
  int height() const { return header->workingHeight; }
  std::uint8_t& pixel(int x, int y) const {
    return imagePlane[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
  }
  std::uint8_t& module(int row, int column) const {
    return moduleMatrix[static_cast<std::size_t>(row * kModuleMatrixStride + column)];
  }
  BlobRecord& blob(int label) const { return blobTable[static_cast<std::size_t>(label)]; }
  ContourPoint centroid(int label) const { return blob(label).centroid(); }
};

// The preprocessing's scratch, laid over text1 and text2, which are free until a decoder writes
// its texts there.
struct PreprocessScratch {
  std::array<std::uint8_t, 256> toneTable;
  std::array<std::uint32_t, 256> histogram;
};

// Begins the scratch over the start of the texts and returns it; the bytes stay as they are.
PreprocessScratch& BeginPreprocessScratch(const EngineWorkArea& area);

// Bytes the caller must allocate for frames of width x height: 4 x (width x height + 15394) for
// the design's regions, plus one more region for the scratch of the engine's further attempts
// (FurtherAttemptScratchBytes: 81600 bytes at 160 x 120). 0 when the size is not positive or the
// block would not fit in an int32.
std::int32_t EngineWorkSize(int width, int height);

// The further attempts' region for frames of width x height: their working grey image (4 x width
// x height) and the local threshold's tiles, measured once and shared by all its cuts.
std::size_t FurtherAttemptScratchBytes(int width, int height);

// Lays the regions out in the block for frames of width x height; nothing when the size is
// invalid or the block is smaller than EngineWorkSize. Leaves every byte of the block as it is.
std::optional<EngineWorkArea> LayOutWorkArea(std::span<std::uint8_t> block, int width, int height);

// Brings garbage or stale persistent values into their valid ranges before any use.
void BringPersistentValuesIntoRange(EngineHeader& header);

// Points the EngineResult at the five text buffers, clears the raw type and the texts.
void ClearEngineResult(const EngineWorkArea& area);

}  // namespace reader_engine
