/*
 * Samples single modules by stepping from a finder's centre in module-sized vectors, packs their
 * darkness into a word and looks for the nearest valid format or version word. StepsOf derives the
 * vectors from the finder's corners, ModuleWord collects the bits, and the Match functions search
 * the valid words. Both readers try a second copy at other finders only after the first fails to
 * match, and write their output only on a match.
 */
#include "editor_decoder/format_version_reading.h"

#include <bit>
#include <cstdint>

#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"
#include "symbol/format_version_info.h"

namespace editor_decoder {
namespace {

// Valid QR format words differ in at least 7 bits and version words in at least 8, so at tolerance
// 2 no word matches two values and the search order cannot change the result.
constexpr int kMaxWrongBits = 2;
constexpr int kFormatDataValues = 32;

// Module steps at one finder, from its corners.
struct FinderSteps {
  PointF centre;
  PointF across;  // averaged column step
  PointF down;    // averaged row step
  PointF top;
  PointF bottom;
  PointF left;
  PointF right;
};

// A finder is 7 modules wide, so an edge divided by 7 is one module step. Summing two opposite
// edges and dividing by 14 averages them, while the single-edge steps follow perspective better
// beside that edge.
FinderSteps StepsOf(const CQrDecoder& decoder, int finder, const FinderCorners& c) {
  const FinderCandidate& f = decoder.finders[static_cast<std::size_t>(finder)];
  FinderSteps s;
  s.centre = {f.x, f.y};
  s.across = ((c[kTopRight] - c[kTopLeft]) + (c[kBottomRight] - c[kBottomLeft])) / 14.0f;
  s.down = ((c[kBottomLeft] - c[kTopLeft]) + (c[kBottomRight] - c[kTopRight])) / 14.0f;
  s.top = (c[kTopRight] - c[kTopLeft]) / 7.0f;
  s.bottom = (c[kBottomRight] - c[kBottomLeft]) / 7.0f;
  s.left = (c[kBottomLeft] - c[kTopLeft]) / 7.0f;
  s.right = (c[kBottomRight] - c[kTopRight]) / 7.0f;
  return s;
}

// Gathers bits, bit 0 first; a module outside the image spoils the whole word.
struct ModuleWord {
  const CQrDecoder& decoder;
  std::uint32_t word = 0;
  bool inside = true;

  void Read(int bit, PointF at) {
    const int x = RoundHalf(at.x);
    const int y = RoundHalf(at.y);
    if (x < 0 || y < 0 || x >= decoder.width || y >= decoder.height) {
      // Stays false for the rest of the word, so one missing module rejects this copy but still
      // lets the caller try the other.
      inside = false;
      return;
    }
    if (decoder.PixelAt(x, y)) word |= 1u << bit;
  }
};

// The EcLevel code and mask of the first data value whose format word lies within 2 bits.
bool MatchFormat(const ModuleWord& read, FormatInfo& format) {
  if (!read.inside) return false;
  for (std::uint32_t data = 0; data < kFormatDataValues; ++data) {
    // The upper two bits of the data value pick the level and the lower three the mask: 13 is 01
    // 101, indicator 1 and mask 5.
    const int level = symbol::LevelOfFormatIndicator(data >> 3);
    const int mask = static_cast<int>(data & 7);
    if (std::popcount(symbol::FormatWord(level, mask) ^ read.word) <= kMaxWrongBits) {
      format = {level, mask};
      return true;
    }
  }
  return false;
}

bool MatchVersion(const ModuleWord& read, int& version) {
  if (!read.inside) return false;
  for (int v = symbol::kFirstVersionWithVersionInfo; v <= symbol::kMaxVersion; ++v) {
    if (std::popcount(symbol::VersionWord(v) ^ read.word) <= kMaxWrongBits) {
      version = v;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ReadFormatInfo(const CQrDecoder& decoder, const SymbolCandidate& candidate, FormatInfo& format) {
  const FinderSteps f0 = StepsOf(decoder, candidate.c0, candidate.corners[0]);
  ModuleWord first{decoder};
  // The centre is module 3, so five steps reach column 8; k - 3 then makes k the row.
  const PointF column8 = f0.centre + 5.0f * f0.across;
  for (int k = 0; k <= 5; ++k) first.Read(k, column8 + static_cast<float>(k - 3) * f0.down);
  // Row 6 belongs to the timing pattern, so bit 6 comes from row 7.
  first.Read(6, column8 + 4.0f * f0.down);
  first.Read(7, column8 + 5.0f * f0.down);
  first.Read(8, f0.centre + 4.0f * f0.across + 5.0f * f0.down);
  const PointF row8 = f0.centre + 5.0f * f0.down;
  // Columns 5 down to 0, again passing over the timing pattern at column 6.
  for (int bit = 9, n = 2; bit <= 14; ++bit, --n) first.Read(bit, row8 + static_cast<float>(n) * f0.across);
  if (MatchFormat(first, format)) return true;

  const FinderSteps f1 = StepsOf(decoder, candidate.c1, candidate.corners[1]);
  const FinderSteps f2 = StepsOf(decoder, candidate.c2, candidate.corners[2]);
  ModuleWord second{decoder};
  const PointF rightRow8 = f1.centre + 5.0f * f1.down;
  // Runs inwards from the symbol's right edge, n = 3 to -4, stepping by the bottom edge because
  // row 8 lies just below it.
  for (int bit = 0, n = 3; bit <= 7; ++bit, --n) second.Read(bit, rightRow8 + static_cast<float>(n) * f1.bottom);
  const PointF bottomColumn8 = f2.centre + 5.0f * f2.across;
  for (int bit = 8, j = -3; bit <= 14; ++bit, ++j) second.Read(bit, bottomColumn8 + static_cast<float>(j) * f2.right);
  return MatchFormat(second, format);
}

bool ReadVersionInfo(const CQrDecoder& decoder, const SymbolCandidate& candidate, int& version) {
  // Bit 3 (i + 3) + (j + 7): i runs along the block's long side, j across it.
  const FinderSteps f1 = StepsOf(decoder, candidate.c1, candidate.corners[1]);
  ModuleWord first{decoder};
  for (int i = -3; i <= 2; ++i) {
    for (int j = -7; j <= -5; ++j) {
      // Covers bits 0 to 17: i = -3, j = -7 gives 0 and i = 2, j = -5 gives 17.
      first.Read(3 * (i + 3) + (j + 7),
                 f1.centre + static_cast<float>(j) * f1.across + static_cast<float>(i) * f1.left);
    }
  }
  if (MatchVersion(first, version)) return true;

  const FinderSteps f2 = StepsOf(decoder, candidate.c2, candidate.corners[2]);
  ModuleWord second{decoder};
  for (int i = -3; i <= 2; ++i) {
    for (int j = -7; j <= -5; ++j) {
      // The second copy is transposed, so i now steps across and j upwards from the finder.
      second.Read(3 * (i + 3) + (j + 7), f2.centre + static_cast<float>(i) * f2.top + static_cast<float>(j) * f2.down);
    }
  }
  return MatchVersion(second, version);
}

}  // namespace editor_decoder
