#include "reader_engine/qr_version_info.h"

#include <bit>
#include <cstdint>

#include "reader_engine/qr_geometry.h"
#include "symbol/format_version_info.h"

namespace reader_engine {
namespace {

constexpr int kLastReaderVersion = (kMaxQrDimension - 17) / 4;
constexpr int kCorrectableVersionBitErrors = 3;
constexpr int kCopyBesideB = 1;
constexpr int kCopyBesideC = 0;

std::uint32_t SampledVersionWord(const EngineWorkArea& area, int copy, int dimension) {
  std::uint32_t word = 0;
  for (int bit = 0; bit < symbol::kVersionBits; ++bit) {
    const symbol::ModulePosition p = symbol::VersionBitPosition(bit, copy, dimension);
    if (area.module(p.y, p.x) != 0) word |= 1u << bit;
  }
  return word;
}

int NearestVersion(std::uint32_t word) {
  for (int version = symbol::kFirstVersionWithVersionInfo; version <= kLastReaderVersion; ++version) {
    if (std::popcount(word ^ symbol::VersionWord(version)) <= kCorrectableVersionBitErrors) return version;
  }
  return 0;
}

}  // namespace

int ReadStatedVersion(const EngineWorkArea& area, int dimension) {
  if (dimension < 17 + 4 * symbol::kFirstVersionWithVersionInfo || dimension > kMaxQrDimension) return 0;
  for (int copy : {kCopyBesideB, kCopyBesideC}) {
    if (const int version = NearestVersion(SampledVersionWord(area, copy, dimension)); version != 0) return version;
  }
  return 0;
}

}  // namespace reader_engine
