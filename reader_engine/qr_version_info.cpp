/*
 * Reads the version a symbol states about itself. The bits of one copy are sampled through the
 * caller's mapping into a word, which is compared with the version words; the second copy is read
 * only when the first is near none.
 */
#include "reader_engine/qr_version_info.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "reader_engine/image_probe.h"
#include "reader_engine/qr_geometry.h"
#include "symbol/format_version_info.h"
#include "symbol/module_matrix.h"

namespace reader_engine {
namespace {

constexpr int kLastReaderVersion = (kMaxQrDimension - 17) / 4;
// Words of this code differ in at least eight bits, so none lies within three of two versions and
// the first hit is the only one.
constexpr int kCorrectableVersionBitErrors = 3;
constexpr int kCopyBesideB = 1;
constexpr int kCopyBesideC = 0;

int NearestVersion(std::uint32_t word) {
  for (int version = symbol::kFirstVersionWithVersionInfo; version <= kLastReaderVersion; ++version) {
    if (std::popcount(word ^ symbol::VersionWord(version)) <= kCorrectableVersionBitErrors) return version;
  }
  return 0;
}

bool IsDarkModule(const EngineWorkArea& area, const ProjectiveMapping& mapping, int x, int y) {
  const std::optional<ContourPoint> p = mapping.Map(x, y);
  // A point that cannot be mapped or lies outside the margin reads as light, leaving its bit 0.
  return p && InsideMargin(area, *p, 1) && area.pixel(p->x, p->y) < kLightPixel;
}

}  // namespace

int SampleStatedVersion(const EngineWorkArea& area, const ProjectiveMapping& mapping, int dimension) {
  if (dimension < symbol::SymbolSize(symbol::kFirstVersionWithVersionInfo) || dimension > kMaxQrDimension) return 0;
  for (int copy : {kCopyBesideB, kCopyBesideC}) {
    std::uint32_t word = 0;
    for (int bit = 0; bit < symbol::kVersionBits; ++bit) {
      const symbol::ModulePosition p = symbol::VersionBitPosition(bit, copy, dimension);
      if (IsDarkModule(area, mapping, p.x, p.y)) word |= 1u << bit;
    }
    if (const int version = NearestVersion(word); version != 0) return version;
  }
  return 0;
}

}  // namespace reader_engine
