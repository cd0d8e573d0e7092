#include "reader_engine/engine_work_area.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "reader_engine/local_threshold.h"

namespace reader_engine {
namespace {

// Enough for the header's double and the result's pointers; the regions that need it all lie
// before the image plane, whose size is only a multiple of 4.
constexpr std::size_t kRegionAlignment = 8;
static_assert(alignof(EngineHeader) <= kRegionAlignment && alignof(EngineResult) <= kRegionAlignment &&
              alignof(QrGeometry) <= kRegionAlignment);

constexpr std::size_t RoundUp(std::size_t bytes) {
  return (bytes + kRegionAlignment - 1) / kRegionAlignment * kRegionAlignment;
}

// Everything but the image plane, in block order; the image plane sits between the QR decoder's
// region and the contour buffer.
constexpr std::size_t kBytesBeforeImage = RoundUp(sizeof(EngineHeader)) + RoundUp(kModuleMatrixBytes) +
                                          RoundUp(sizeof(EngineResult)) + kCardLocatorBytes +
                                          RoundUp(sizeof(QrGeometry)) + kQrDecoderBytes;
constexpr std::size_t kBytesAfterImage =
    kMaxContourPoints * sizeof(ContourPoint) + kBlobTableSize * sizeof(BlobRecord) + kEngineTextSize * kEngineTextCount;
constexpr std::size_t kFixedBytes = 4 * 15394;
// The caller's block need not be aligned; the first region starts at the next aligned address.
static_assert(kBytesBeforeImage + kBytesAfterImage + kRegionAlignment - 1 <= kFixedBytes,
              "the regions must fit the size the caller allocates");
static_assert(kNestedContourTableBytes <= kModuleMatrixBytes);
// The texts follow the image plane, the contour buffer and the blob table, whose sizes keep them
// aligned for the scratch laid over them.
static_assert(sizeof(PreprocessScratch) <= kEngineTextSize * kEngineTextCount && alignof(PreprocessScratch) <= 4 &&
              sizeof(ContourPoint) % 4 == 0 && sizeof(BlobRecord) % 4 == 0);

}  // namespace

std::int32_t EngineWorkSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  if (width > std::numeric_limits<std::int32_t>::max() / 2 || height > std::numeric_limits<std::int32_t>::max() / 2) {
    return 0;
  }
  const std::int64_t bytes = 4 * (static_cast<std::int64_t>(width) * height + 15394) +
                             static_cast<std::int64_t>(FurtherAttemptScratchBytes(width, height));
  // The working image is 2 x width by 2 x height and indexed with int arithmetic.
  if (bytes > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(bytes);
}

std::size_t FurtherAttemptScratchBytes(int width, int height) {
  if (width <= 0 || height <= 0 || width > std::numeric_limits<std::int32_t>::max() / 2 ||
      height > std::numeric_limits<std::int32_t>::max() / 2) {
    return 0;
  }
  return 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height) +
         LocalThresholdScratchBytes(2 * width, 2 * height);
}

std::optional<EngineWorkArea> LayOutWorkArea(std::span<std::uint8_t> block, int width, int height) {
  const std::int32_t size = EngineWorkSize(width, height);
  if (size == 0 || block.data() == nullptr || block.size() < static_cast<std::size_t>(size)) {
    return std::nullopt;
  }
  void* start = block.data();
  std::size_t space = block.size();
  if (std::align(kRegionAlignment, kBytesBeforeImage, start, space) == nullptr) return std::nullopt;
  auto* cursor = static_cast<std::uint8_t*>(start);
  auto take = [&cursor](std::size_t bytes) {
    std::uint8_t* region = cursor;
    cursor += bytes;
    return region;
  };
  const std::size_t imageBytes = 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

  EngineWorkArea area{
      .header = reinterpret_cast<EngineHeader*>(take(RoundUp(sizeof(EngineHeader)))),
      .moduleMatrix =
          std::span<std::uint8_t, kModuleMatrixBytes>(take(RoundUp(kModuleMatrixBytes)), kModuleMatrixBytes),
      .result = reinterpret_cast<EngineResult*>(take(RoundUp(sizeof(EngineResult)))),
      .cardLocator = std::span<std::byte, kCardLocatorBytes>(reinterpret_cast<std::byte*>(take(kCardLocatorBytes)),
                                                             kCardLocatorBytes),
      .qrGeometry = reinterpret_cast<QrGeometry*>(take(RoundUp(sizeof(QrGeometry)))),
      .qrDecoder =
          std::span<std::byte, kQrDecoderBytes>(reinterpret_cast<std::byte*>(take(kQrDecoderBytes)), kQrDecoderBytes),
      .imagePlane = std::span<std::uint8_t>(take(imageBytes), imageBytes),
      .contourBuffer = std::span<ContourPoint, kMaxContourPoints>(
          reinterpret_cast<ContourPoint*>(take(kMaxContourPoints * sizeof(ContourPoint))), kMaxContourPoints),
      .blobTable = std::span<BlobRecord, kBlobTableSize>(
          reinterpret_cast<BlobRecord*>(take(kBlobTableSize * sizeof(BlobRecord))), kBlobTableSize),
      .texts = std::span<char, kEngineTextSize * kEngineTextCount>(
          reinterpret_cast<char*>(take(kEngineTextSize * kEngineTextCount)), kEngineTextSize * kEngineTextCount),
      .attemptScratch = std::span<std::uint8_t>(take(FurtherAttemptScratchBytes(width, height)),
                                                FurtherAttemptScratchBytes(width, height)),
  };
  area.header->workingWidth = 2 * width;
  area.header->workingHeight = 2 * height;
  return area;
}

PreprocessScratch& BeginPreprocessScratch(const EngineWorkArea& area) {
  // Default-initialised: the object's lifetime begins, no byte is written.
  return *::new (static_cast<void*>(area.texts.data())) PreprocessScratch;
}

void BringPersistentValuesIntoRange(EngineHeader& header) {
  // A NaN gamma fails both comparisons, so the range test is written to catch it.
  const bool gammaInRange = header.gamma >= kMinGamma && header.gamma <= kMaxGamma;
  if (header.thresholdBias < kMinThresholdBias || header.thresholdBias > kMaxThresholdBias) {
    header.thresholdBias = 0;
    header.gamma = kNeutralGamma;
  } else if (!gammaInRange) {
    header.gamma = kNeutralGamma;
  }
  if (header.symbologyHint < 0 || header.symbologyHint > 3) header.symbologyHint = kHintNone;
  // A fresh block has never computed a mean, so its failure value is 0; and a failure value is
  // never positive, which would read as success.
  if (header.usedMark != kUsedMark || header.meanCode > 0 || header.meanCode < -255) header.meanCode = 0;
  header.usedMark = kUsedMark;
}

void ClearEngineResult(const EngineWorkArea& area) {
  EngineResult& result = *area.result;
  result.rawType = 0;
  result.symbol = {};
  auto text = [&area](int index) {
    return EngineText(area.texts.data() + static_cast<std::size_t>(index) * kEngineTextSize, kEngineTextSize);
  };
  result.text1 = text(0);
  result.text2 = text(1);
  result.text3 = text(2);
  result.text4 = text(3);
  result.text5 = text(4);
  std::fill(area.texts.begin(), area.texts.end(), '\0');
}

}  // namespace reader_engine
