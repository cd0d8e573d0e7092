#pragma once
// The earlier engine keeps its state in one context that the program owns for its whole run. The
// buffers are made on the first frame and kept; a frame of another size has them made again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/qr_matrix_decoder.h"

namespace reader_lite {

inline constexpr int kLiteMatrixStride = 66;
inline constexpr int kLiteMaxDimension = 65;  // version 12; the matrix keeps a column spare
inline constexpr int kLiteBlobRecords = 254;  // labels 0 ... 253
inline constexpr int kLiteMaxLabel = 252;
inline constexpr std::size_t kLongTextUnits = 1024;  // text1, text5
inline constexpr std::size_t kShortTextUnits = 40;   // text2 ... text4: telephone digits, card fields

// Texts of one decoded byte per 16-bit unit, 0-terminated; what does not fit is dropped.
template <std::size_t Units>
using LiteText = std::array<char16_t, Units>;

struct LiteEngineResult {
  std::uint32_t rawType = 0;
  LiteText<kLongTextUnits> text1{};
  LiteText<kShortTextUnits> text2{};
  LiteText<kShortTextUnits> text3{};
  LiteText<kShortTextUnits> text4{};
  LiteText<kLongTextUnits> text5{};
};

// Clears the raw type and every text.
void ClearLiteResult(LiteEngineResult& result);

// Stores the bytes as units from the start of `text`, dropping what does not fit before the
// terminating 0.
void StoreBytes(std::span<char16_t> text, std::span<const char> bytes);

// Where the finder corners of the QR locator go in a blob record: the centre of the symbol's
// corner module (far) and of the module three rows and columns further in (near); for a bar the
// ends of its long chord.
inline constexpr int kFarCorner = 0;
inline constexpr int kNearCorner = 1;

struct LiteBuffers {
  std::vector<std::uint8_t> imagePlane;  // the working image, 2 x frame size at most
  std::vector<std::uint8_t> savedGrey;   // the working grey image before binarisation
  std::array<reader_engine::ContourPoint, reader_engine::kMaxContourPoints> points{};
  std::array<reader_engine::BlobRecord, kLiteBlobRecords> blobs{};
  std::array<std::uint16_t, kLiteBlobRecords> holeCounts{};  // registered holes per label
  std::array<std::uint8_t, kLiteMatrixStride * kLiteMatrixStride> moduleMatrix{};
  reader_engine::QrDecoderState decoder{};
  std::array<char, kLongTextUnits> decodedBytes{};  // the data stream's bytes before widening
  // The card-code stages are the reader's: they run in a work area of their own, laid out for
  // the frame size, into which the labelled image and the blob records are copied.
  std::vector<std::uint8_t> cardWorkArea;
  LiteEngineResult result;
};

struct LiteEngineContext {
  int frameWidth = 0;
  int frameHeight = 0;
  int workingWidth = 0;
  int workingHeight = 0;
  // threshold, bias, mean, blob and bar counts, the one-hole count (nestedContourCount) and the
  // contour length of the shared tracing; gamma and the symbology hint stay unused here.
  reader_engine::EngineHeader header{};
  bool qrLocated = false;
  bool cardLocated = false;
  std::unique_ptr<LiteBuffers> buffers;

  // Makes the buffers for frames of width x height unless they are already of that size.
  void PrepareFor(int width, int height);
  // Frees the buffers; the persistent values stay.
  void Release();

  std::uint8_t& pixel(int x, int y) const {
    return buffers->imagePlane[static_cast<std::size_t>(y) * static_cast<std::size_t>(workingWidth) +
                               static_cast<std::size_t>(x)];
  }
  reader_engine::BlobRecord& blob(int label) const { return buffers->blobs[static_cast<std::size_t>(label)]; }
  std::uint8_t& module(int row, int column) const {
    return buffers->moduleMatrix[static_cast<std::size_t>(row * kLiteMatrixStride + column)];
  }
  bool isDark(int x, int y) const { return pixel(x, y) < 254; }
  bool contains(reader_engine::ContourPoint p, int margin) const {
    return p.x >= 2 && p.y >= 2 && p.x + margin <= workingWidth && p.y + margin <= workingHeight;
  }
};

}  // namespace reader_lite
