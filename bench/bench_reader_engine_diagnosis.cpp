// Where the reader's engine loses the frames it does not decode. Each frame runs through the
// engine's stages one by one (preprocessing, labelling, finder candidates, roles, ring corners,
// dimension, fourth corner, sampling and the nine samplings' format, block correction and data
// stream), and the first stage that fails is counted. For generated frames the true geometry is
// known, so the harness also checks the finders' roles, the far corners, the dimension and the
// fourth corner against it, counts the modules sampled wrongly, and says whether the true
// dimension or the true fourth corner would have decoded the frame. Frames the stages lose but the
// engine reads at the size the symbol's version information states are counted apart.
//
// Usage: bench_reader_engine_diagnosis [OPTION]...
//   --verbose      one line per failing frame: its stage and what was measured
//   --all          with --verbose, the decoded frames too
//   --maps         the first sampling of each generated frame against its symbol (X = wrong)
//   --data         the first data codewords of symbols whose data stream fails
//   --threshold T  binarise at T instead of the chosen threshold (an experiment, not the engine)
//   --no-sharpen   leave the sharpening out (an experiment, not the engine)
//   --dump VERSION ANGLE FILE   the clean frame binarised, as a PGM file, with its histogram
//   --orientations   a table of clean frames, version by angle: the frame of a held symbol that
//                    the engine reads first ('-' for none of 8)
//   --files FILE...  only these images (reduced to 160 x 120 as `glyph scan --frame
//                    --frame-reduction subsample` does)
//   --dump-file IMAGE FILE      that image's frame binarised, as a PGM file

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader_engine/binarisation.h"
#include "reader_engine/blob_labelling.h"
#include "reader_engine/block_correction.h"
#include "reader_engine/codeword_reader.h"
#include "reader_engine/data_stream.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/format_bits.h"
#include "reader_engine/frame_preprocess.h"
#include "reader_engine/nested_contour_table.h"
#include "reader_engine/qr_dimension.h"
#include "reader_engine/qr_finder_corners.h"
#include "reader_engine/qr_finder_order.h"
#include "reader_engine/qr_finder_search.h"
#include "reader_engine/qr_fourth_corner.h"
#include "reader_engine/qr_matrix_decoder.h"
#include "reader_engine/qr_sampler.h"
#include "reader_text/text_conversion.h"
#include "tests/editor_decoder/shared_images.h"
#include "tests/reader_engine/engine_frames.h"
#include "tests/reader_engine/frame_generator.h"
#include "tools/glyph/scan_image_file.h"

namespace {

namespace fs = std::filesystem;
using namespace reader_engine;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kHeldFrames = 8;

struct Options {
  bool verbose = false;
  bool all = false;
  bool maps = false;
  bool data = false;
  int threshold = -1;  // forced threshold, -1 for the engine's own
  bool sharpen = true;
};

// ---- Truth of a generated frame -----------------------------------------------------------

struct Truth {
  test_frames::EncodedSymbol symbol;
  test_frames::FrameParams params;

  // The symbol point (u, v) in working-image pixels: the sharpening moves the image three frame
  // pixels up and left, the upscaling doubles it.
  test_frames::FramePoint Working(double u, double v) const {
    const test_frames::FramePoint f = test_frames::SymbolPointInFrame(symbol.size, params, u, v);
    return {2 * (f.x - 3), 2 * (f.y - 3)};
  }
  double ModuleLength() const { return 2 * params.modulePixels; }
  // The symbol coordinates of a working-image pixel's middle (the frames of the sweep are affine).
  test_frames::FramePoint Symbol(ContourPoint p) const {
    const test_frames::FramePoint o = Working(0, 0), ex = Working(1, 0), ey = Working(0, 1);
    const double ax = ex.x - o.x, ay = ex.y - o.y, bx = ey.x - o.x, by = ey.y - o.y;
    const double det = ax * by - ay * bx;
    const double px = p.x + 0.5 - o.x, py = p.y + 0.5 - o.y;
    return {(px * by - py * bx) / det, (ax * py - ay * px) / det};
  }
  // Distance in modules from a located pixel to the symbol point (u, v), taken at the pixel's middle.
  double ErrorInModules(ContourPoint p, double u, double v) const {
    const test_frames::FramePoint t = Working(u, v);
    return std::hypot(p.x + 0.5 - t.x, p.y + 0.5 - t.y) / ModuleLength();
  }
};

// ---- One frame, stage by stage ------------------------------------------------------------

enum class Stage {
  kDecoded,
  kLabelling,
  kCandidates,
  kWrongCandidates,
  kRoles,
  kCorners,
  kFarCorners,
  kDimension,
  kFourthCorner,
  kFourthCornerOff,
  kSampling,
  kFormat,
  kCorrection,
  kData,
};

const char* StageName(Stage s) {
  switch (s) {
    case Stage::kDecoded: return "decoded";
    case Stage::kLabelling: return "labelling (blob count)";
    case Stage::kCandidates: return "finder candidates (count != 3)";
    case Stage::kWrongCandidates: return "not the finders";
    case Stage::kRoles: return "roles wrong";
    case Stage::kCorners: return "ring corners (no contour)";
    case Stage::kFarCorners: return "far corner off";
    case Stage::kDimension: return "dimension";
    case Stage::kFourthCorner: return "fourth corner (none)";
    case Stage::kFourthCornerOff: return "fourth corner off";
    case Stage::kSampling: return "sampling";
    case Stage::kFormat: return "format";
    case Stage::kCorrection: return "block correction";
    case Stage::kData: return "data stream";
  }
  return "?";
}

struct Diagnosis {
  Stage stage = Stage::kDecoded;
  Stage suspect = Stage::kDecoded;  // the first located value the truth contradicts
  std::string detail;
  bool engineDecoded = false;     // EngineDecodeFrame on a fresh work area
  bool readAtStatedSize = false;  // the engine read it at the size its version information states
  int heldFrames = 0;             // frames until the held frame decoded, 0 never
  bool decodesWithTrueDimension = false;
  bool decodesWithTrueCorner = false;
};

std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The core, light and dark runs across a ring as the candidate test counts them.
std::string CrossSectionRuns(const EngineWorkArea& area, ContourPoint centre) {
  int runs[4] = {0, 0, 0, 0};
  constexpr ContourPoint kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (ContourPoint step : kSteps) {
    int run = 0;
    int previous = area.pixel(centre.x, centre.y);
    for (ContourPoint p{centre.x + step.x, centre.y + step.y};
         p.x >= 1 && p.y >= 1 && p.x < area.width() - 1 && p.y < area.height() - 1; p = {p.x + step.x, p.y + step.y}) {
      const int value = area.pixel(p.x, p.y);
      if (value != previous) {
        ++run;
        previous = value;
      }
      ++runs[run];
      if (run == 3) break;
    }
  }
  const int c = runs[0], l = runs[1], d = runs[2];
  const bool passes = std::abs(d - l) <= (d + l) / 3 && d + l >= c && 2 * d <= 3 * c && 2 * l <= 3 * c;
  return Format("%s (C %d L %d D %d)", passes ? "candidate" : "cross-section fails", c, l, d);
}

// Why the finder whose centre is at (u, v) of the symbol is no candidate: the ring around the
// dark pixel at its centre, checked test by test.
std::string FinderVerdict(const EngineWorkArea& area, const Truth& truth, double u, double v) {
  const test_frames::FramePoint t = truth.Working(u, v);
  const int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
  if (x < 1 || y < 1 || x >= area.width() - 1 || y >= area.height() - 1) return "outside";
  const int core = area.pixel(x, y);
  if (core >= 254) return "centre light";
  int ring = 0;
  for (int walk = x; walk < area.width() - 1; ++walk) {
    const int value = area.pixel(walk, y);
    if (value < 254 && value != core) {
      ring = value;
      break;
    }
  }
  if (ring == 0) return "no ring";
  const BlobRecord& r = area.blob(ring);
  const BlobRecord& c = area.blob(core);
  const NestedContourTable table(area);
  int holes = -1;
  for (int i = 0; i < table.size(); ++i) {
    if (table.at(i).label == ring) holes = table.at(i).holeCount;
  }
  if (holes < 0) return Format("ring %d not in table (class %d, %d points)", ring, r.shapeClass, r.pointCount);
  if (holes != 1) return Format("ring with %d holes", holes);
  const int atCentroid = area.pixel(r.cx, r.cy);
  if (atCentroid != core) return Format("ring centroid on %d not core %d", atCentroid, core);
  if (!IsCompactClass(c.shapeClass)) {
    return Format("core class %d (%d points, diagonal %d cross %d)", c.shapeClass, c.pointCount, c.diagonal,
                  c.crossLength);
  }
  if (!IsEnclosed(area, core)) return "core not enclosed";
  return CrossSectionRuns(area, {r.cx, r.cy});
}

// Decodes the sampled matrix the way the matrix decoder does, telling the stage that fails.
Stage DecodeSampled(const EngineWorkArea& area, int dimension, const Options& options) {
  auto* state = ::new (area.qrDecoder.data()) QrDecoderState;
  QrMatrix& m = state->matrix;
  if (!SetUpQrMatrix(m, area.moduleMatrix, dimension)) return Stage::kDimension;
  if (!ReadFormatInformation(state->format, m)) return Stage::kFormat;
  const auto total = static_cast<std::size_t>(m.totalCodewords);
  const std::span<std::uint8_t> codewords = std::span(state->codewords).first(total);
  const std::span<std::uint8_t> data = std::span(state->dataCodewords).first(total);
  ReadCodewords(m, codewords);
  if (!CorrectBlocks(state->rs, m.version, m.ecLevel, codewords, state->block, data)) return Stage::kCorrection;
  SetUpBitReader(state->bitReader, data);
  EngineResult& r = *area.result;
  if (!DecodeDataStream(state->bitReader, m.version, r.text1, r.text2)) {
    if (options.data) {
      std::printf("    version %d level %d data:", m.version, m.ecLevel);
      for (std::size_t i = 0; i < 12 && i < total; ++i) std::printf(" %02x", data[i]);
      std::printf("\n");
    }
    return Stage::kData;
  }
  return r.text1[0] == '\0' && r.text2[0] == '\0' ? Stage::kData : Stage::kDecoded;
}

int SampledMismatches(const EngineWorkArea& area, const Truth& truth) {
  int wrong = 0;
  for (int row = 0; row < truth.symbol.size; ++row) {
    for (int column = 0; column < truth.symbol.size; ++column) {
      wrong += (area.module(row, column) != 0) != (truth.symbol.modules.at(column, row) != 0) ? 1 : 0;
    }
  }
  return wrong;
}

// The nine samplings of the decoder; the furthest stage any of them reaches.
Stage SampleAndDecode(const EngineWorkArea& area, const Truth* truth, std::string& detail, const Options& options) {
  constexpr int kShifts[9][2] = {{0, 0},  {1, 0},   {1, 1},  {0, 1}, {-1, 1},
                                 {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};  // (dx, dy)
  Stage furthest = Stage::kSampling;
  int fewestWrong = 1 << 30;
  for (const auto& shift : kShifts) {
    if (!SampleQrCode(area, shift[0], shift[1])) break;
    if (truth != nullptr) fewestWrong = std::min(fewestWrong, SampledMismatches(area, *truth));
    if (truth != nullptr && shift[0] == 0 && shift[1] == 0 && options.maps) {
      for (int row = 0; row < truth->symbol.size; ++row) {
        std::string line;
        for (int column = 0; column < truth->symbol.size; ++column) {
          const bool wrong = (area.module(row, column) != 0) != (truth->symbol.modules.at(column, row) != 0);
          line += wrong ? 'X' : (truth->symbol.modules.at(column, row) != 0 ? '#' : '.');
        }
        std::printf("    %s\n", line.c_str());
      }
    }
    const Stage s = DecodeSampled(area, area.qrGeometry->dimension, options);
    if (s == Stage::kDecoded) return s;
    if (furthest == Stage::kSampling || s > furthest) furthest = s;
  }
  if (truth != nullptr)
    detail += Format(" wrong modules %d of %d", fewestWrong, truth->symbol.size * truth->symbol.size);
  return furthest;
}

class FrameDiagnoser {
 public:
  // The binarised working image of a frame, as a PGM file (dark 0, light 255).
  void DumpBinary(const std::vector<std::uint8_t>& bgr, const char* path) {
    std::fill(block_.begin(), block_.end(), std::uint8_t{0});
    const EngineWorkArea area = *LayOutWorkArea(block_, kWidth, kHeight);
    Prepare(area, bgr, true);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return;
    std::printf("threshold %d bias %d\n", area.header->threshold, area.header->thresholdBias);
    std::fprintf(file, "P5 %d %d 255\n", area.width(), area.height());
    std::fwrite(area.imagePlane.data(), 1, static_cast<std::size_t>(area.width() * area.height()), file);
    std::fclose(file);
  }

  explicit FrameDiagnoser(const Options& options)
      : options_(options), block_(static_cast<std::size_t>(EngineWorkSize(kWidth, kHeight))) {}

  Diagnosis Run(const std::vector<std::uint8_t>& bgr, const Truth* truth) {
    Diagnosis d;
    std::fill(block_.begin(), block_.end(), std::uint8_t{0});
    d.engineDecoded = EngineDecodeFrame(bgr, block_, kWidth, kHeight, 24, {}) == 1;
    const int engineDimension = LayOutWorkArea(block_, kWidth, kHeight)->qrGeometry->dimension;
    // Held in front of the camera, the frame comes again with the bias raised by each failure.
    d.heldFrames = d.engineDecoded ? 1 : 0;
    for (int frame = 2; frame <= kHeldFrames && d.heldFrames == 0; ++frame) {
      if (EngineDecodeFrame(bgr, block_, kWidth, kHeight, 24, {}) == 1) d.heldFrames = frame;
    }
    std::fill(block_.begin(), block_.end(), std::uint8_t{0});
    const EngineWorkArea area = *LayOutWorkArea(block_, kWidth, kHeight);
    Prepare(area, bgr);
    d.stage = Locate(area, truth, d.detail, d.suspect);
    if (d.stage == Stage::kDecoded) d.stage = SampleAndDecode(area, truth, d.detail, options_);
    d.readAtStatedSize = d.engineDecoded && d.stage != Stage::kDecoded && engineDimension != area.qrGeometry->dimension;
    if (truth != nullptr && d.stage != Stage::kDecoded) TryTruth(bgr, *truth, d);
    return d;
  }

 private:
  void Prepare(const EngineWorkArea& area, const std::vector<std::uint8_t>& bgr, bool histogram = false) {
    EngineHeader& header = *area.header;
    BringPersistentValuesIntoRange(header);
    ClearEngineResult(area);
    ConvertFrameToGrey(bgr, kWidth, kHeight, 24, area.imagePlane);
    PrepareWorkingImage(area, kWidth, kHeight, options_.sharpen);
    if (histogram) {
      std::array<long, 17> bins{};
      for (std::uint8_t v : area.imagePlane.first(static_cast<std::size_t>(area.width() * area.height())))
        ++bins[v / 16];
      for (std::size_t i = 0; i < 16; ++i) std::printf("%zu:%ld ", i * 16, bins[i]);
      std::printf("\n");
    }
    if (options_.threshold >= 0) header.threshold = options_.threshold;
    BinariseAndAdapt(header, area.imagePlane);
  }

  // Labelling to the fourth corner; kDecoded when all of it passed.
  Stage Locate(const EngineWorkArea& area, const Truth* truth, std::string& detail, Stage& suspect) {
    if (!LabelBlobs(area)) {
      detail = Format("blobs %d threshold %d", area.header->blobCount, area.header->threshold);
      return Stage::kLabelling;
    }
    std::memset(area.qrGeometry, 0, sizeof *area.qrGeometry);
    const FinderCandidates candidates = FindFinderCandidates(area);
    if (candidates.count != 3 || area.header->nestedContourCount < 3) {
      detail = Format("candidates %d rings with holes %d", candidates.count, area.header->nestedContourCount);
      if (truth != nullptr) {
        const double far = truth->symbol.size - 3.5;
        detail += " A: " + FinderVerdict(area, *truth, 3.5, 3.5) + "; B: " + FinderVerdict(area, *truth, far, 3.5) +
                  "; C: " + FinderVerdict(area, *truth, 3.5, far);
      }
      return Stage::kCandidates;
    }
    QrGeometry& g = *area.qrGeometry;
    std::array<ContourPoint, 3> centroids{};
    for (std::size_t i = 0; i < 3; ++i) {
      const BlobRecord& b = area.blob(candidates.labels[i]);
      centroids[i] = {b.cx, b.cy};
    }
    const FinderRoles roles = AssignFinderRoles(centroids);
    g.finderA = candidates.labels[static_cast<std::size_t>(roles.a)];
    g.finderB = candidates.labels[static_cast<std::size_t>(roles.b)];
    g.finderC = candidates.labels[static_cast<std::size_t>(roles.c)];
    const int size = truth != nullptr ? truth->symbol.size : 0;
    if (truth != nullptr) {
      const auto& c = centroids;
      const double eA = truth->ErrorInModules(c[static_cast<std::size_t>(roles.a)], 3.5, 3.5);
      const double eB = truth->ErrorInModules(c[static_cast<std::size_t>(roles.b)], size - 3.5, 3.5);
      const double eC = truth->ErrorInModules(c[static_cast<std::size_t>(roles.c)], 3.5, size - 3.5);
      if (std::max({eA, eB, eC}) > 2.5) {
        const double anyOrder = std::min({eA, eB, eC});
        detail = Format("centroid errors %.1f %.1f %.1f modules", eA, eB, eC);
        if (suspect == Stage::kDecoded) suspect = anyOrder > 2.5 ? Stage::kWrongCandidates : Stage::kRoles;
      }
    }
    const BlobRecord& bRec = area.blob(g.finderB);
    const BlobRecord& cRec = area.blob(g.finderC);
    const ContourPoint b{bRec.cx, bRec.cy}, c{cRec.cx, cRec.cy};
    if (!FindRingCorners(area, g.finderB, c) || !FindRingCorners(area, g.finderC, b) ||
        !FindRingCorners(area, g.finderA, {(b.x + c.x) / 2, (b.y + c.y) / 2})) {
      return Stage::kCorners;
    }
    auto corner = [&area](int label, int i) { return area.blob(label).corners[i]; };
    if (truth != nullptr) {
      const double eA = truth->ErrorInModules(corner(g.finderA, 0), 0, 0);
      const double eB = truth->ErrorInModules(corner(g.finderB, 0), size, 0);
      const double eC = truth->ErrorInModules(corner(g.finderC, 0), 0, size);
      if (std::max({eA, eB, eC}) > 1.0) {
        detail += Format(" far corner errors %.2f %.2f %.2f modules", eA, eB, eC);
        if (suspect == Stage::kDecoded) suspect = Stage::kFarCorners;
      }
    }
    const int viaC = MeasureDimension(area, corner(g.finderC, 1), corner(g.finderA, 1));
    const int viaB = MeasureDimension(area, corner(g.finderB, 1), corner(g.finderA, 1));
    g.dimension = std::max(viaC, viaB);
    if (viaC == 0 || viaB == 0 || (truth != nullptr && g.dimension != size)) {
      detail += Format(" via C %d via B %d true %d", viaC, viaB, size);
      if (truth != nullptr) {
        for (int label : {g.finderA, g.finderB, g.finderC}) {
          const test_frames::FramePoint m = truth->Symbol(corner(label, 1));
          detail += Format(" near (%.2f, %.2f)", m.x, m.y);
        }
      }
      return Stage::kDimension;
    }
    return FindCorner(area, truth, detail, suspect);
  }

  Stage FindCorner(const EngineWorkArea& area, const Truth* truth, std::string& detail, Stage& suspect) {
    QrGeometry& g = *area.qrGeometry;
    const std::optional<ContourPoint> fourth = FindFourthCorner(area);
    if (!fourth || fourth->x < 1 || fourth->y < 1 || fourth->x + 2 > area.width() || fourth->y + 2 > area.height()) {
      detail += Format(" dimension %d alignment label %d", g.dimension, g.alignmentLabel);
      return Stage::kFourthCorner;
    }
    g.fourthCorner = *fourth;
    if (truth != nullptr) {
      const double e = truth->ErrorInModules(*fourth, truth->symbol.size, truth->symbol.size);
      const test_frames::FramePoint t = truth->Working(truth->symbol.size, truth->symbol.size);
      const test_frames::FramePoint o = truth->Working(truth->symbol.size / 2.0, truth->symbol.size / 2.0);
      const double outward = ((fourth->x + 0.5 - t.x) * (t.x - o.x) + (fourth->y + 0.5 - t.y) * (t.y - o.y)) /
                             std::hypot(t.x - o.x, t.y - o.y) / truth->ModuleLength();
      detail += Format(" fourth corner error %.2f modules (%.2f outward)", e, outward);
      auto far = [&area](int label) { return FarCorner(area, label); };
      const ContourPoint parallel{far(g.finderB).x + far(g.finderC).x - far(g.finderA).x,
                                  far(g.finderB).y + far(g.finderC).y - far(g.finderA).y};
      const double ox = fourth->x - parallel.x, oy = fourth->y - parallel.y;
      detail +=
          Format(" [%.2f off the parallelogram, %.2f outward]", std::hypot(ox, oy) / truth->ModuleLength(),
                 (ox * (t.x - o.x) + oy * (t.y - o.y)) / std::hypot(t.x - o.x, t.y - o.y) / truth->ModuleLength());
      if (e > 1.0 && suspect == Stage::kDecoded) suspect = Stage::kFourthCornerOff;
    }
    return Stage::kDecoded;
  }

  // Would the frame decode with the true dimension, or with the true fourth corner?
  void TryTruth(const std::vector<std::uint8_t>& bgr, const Truth& truth, Diagnosis& d) {
    std::fill(block_.begin(), block_.end(), std::uint8_t{0});
    const EngineWorkArea area = *LayOutWorkArea(block_, kWidth, kHeight);
    Prepare(area, bgr);
    std::string ignored;
    Stage suspect = Stage::kDecoded;
    const Stage located = Locate(area, &truth, ignored, suspect);
    QrGeometry& g = *area.qrGeometry;
    if (located == Stage::kDimension) {
      g.dimension = truth.symbol.size;
      d.decodesWithTrueDimension = FindCorner(area, nullptr, ignored, suspect) == Stage::kDecoded &&
                                   SampleAndDecode(area, nullptr, ignored, options_) == Stage::kDecoded;
    }
    if (located == Stage::kDimension || located == Stage::kFourthCorner || located == Stage::kDecoded) {
      g.dimension = truth.symbol.size;
      const test_frames::FramePoint t =
          truth.Working(truth.symbol.size - 0.5 / truth.ModuleLength(), truth.symbol.size - 0.5 / truth.ModuleLength());
      g.fourthCorner = {static_cast<int>(std::floor(t.x)), static_cast<int>(std::floor(t.y))};
      d.decodesWithTrueCorner = SampleAndDecode(area, nullptr, ignored, options_) == Stage::kDecoded;
    }
  }

  const Options& options_;
  std::vector<std::uint8_t> block_;
};

// ---- Frame sets ---------------------------------------------------------------------------

// The failing stage, and what the truth says went wrong before it.
std::string Key(const Diagnosis& d) {
  std::string key = StageName(d.stage);
  if (d.suspect != Stage::kDecoded && d.suspect != d.stage) key += std::string(" after ") + StageName(d.suspect);
  return key;
}

struct Tally {
  int total = 0;
  int decoded = 0;
  int engineDisagrees = 0;
  int readAtStatedSize = 0;
  int held = 0;
  int trueDimensionWouldDecode = 0;
  int trueCornerWouldDecode = 0;
  std::map<std::string, int> stages;

  void Add(const Diagnosis& d) {
    ++total;
    if (d.stage != Stage::kDecoded) ++stages[Key(d)];
    decoded += d.stage == Stage::kDecoded ? 1 : 0;
    readAtStatedSize += d.readAtStatedSize ? 1 : 0;
    engineDisagrees += (d.stage == Stage::kDecoded) != d.engineDecoded && !d.readAtStatedSize ? 1 : 0;
    held += d.heldFrames != 0 ? 1 : 0;
    trueDimensionWouldDecode += d.decodesWithTrueDimension ? 1 : 0;
    trueCornerWouldDecode += d.decodesWithTrueCorner ? 1 : 0;
  }
  void Print(const std::string& name) const {
    std::printf("%-22s decoded %3d of %3d (held %d frames: %3d)", name.c_str(), decoded, total, kHeldFrames, held);
    for (const auto& [key, count] : stages) std::printf("  | %s %d", key.c_str(), count);
    if (trueDimensionWouldDecode + trueCornerWouldDecode > 0) {
      std::printf("  | would decode with true dimension %d, true corner %d", trueDimensionWouldDecode,
                  trueCornerWouldDecode);
    }
    if (readAtStatedSize != 0) std::printf("  | of them read at the stated size %d", readAtStatedSize);
    if (engineDisagrees != 0) std::printf("  | ENGINE DISAGREES %d", engineDisagrees);
    std::printf("\n");
  }
};

void Report(const Options& options, const std::string& name, const Diagnosis& d) {
  if (options.verbose && (d.stage != Stage::kDecoded || options.all)) {
    std::printf("  %s: %s: %s%s%s\n", name.c_str(), Key(d).c_str(), d.detail.c_str(),
                d.decodesWithTrueDimension ? " [true dimension decodes]" : "",
                d.decodesWithTrueCorner ? " [true corner decodes]" : "");
  }
}

// The per-version sweep of the engine's own decode-rate test: 24 angles, two scales, mild blur
// and noise; and the clean frames at the right angles and a few odd ones.
void RunGenerated(FrameDiagnoser& diagnoser, const Options& options) {
  Tally sweepAll, cleanAll;
  for (int version = 1; version <= 13; ++version) {
    const auto symbol = test_frames::EncodeSymbol(test_frames::VersionFrameText(version), version, symbol::kLevelM);
    if (!symbol) continue;
    Tally sweep, clean;
    auto run = [&](double angle, double share, double blur, double noise, Tally& tally, Tally& all) {
      const test_frames::FrameParams p = test_frames::FittedFrameParams(*symbol, angle, share, blur, noise);
      const Truth truth{*symbol, p};
      const Diagnosis d = diagnoser.Run(test_frames::RenderFrame(*symbol, p), &truth);
      tally.Add(d);
      all.Add(d);
      Report(options, Format("v%d %.0f deg x%.2f blur %.1f noise %.0f", version, angle, share, blur, noise), d);
    };
    for (int angle = 0; angle < 360; angle += 15) {
      for (double share : {1.0, 0.85}) run(angle, share, 0.5, 3.0, sweep, sweepAll);
    }
    for (double angle : {0.0, 90.0, 180.0, 270.0, 17.0, 45.0, 135.0, 200.0, 333.0})
      run(angle, 1.0, 0, 0, clean, cleanAll);
    sweep.Print(Format("sweep v%d", version));
    clean.Print(Format("clean v%d", version));
  }
  sweepAll.Print("sweep all");
  cleanAll.Print("clean all");
}

// Clean frames of each version at the right angles, their diagonals and three odd angles, each
// held in front of a fresh work area for up to kHeldFrames frames.
void RunOrientations() {
  constexpr double kAngles[] = {0, 90, 180, 270, 45, 135, 225, 315, 17, 200, 333};
  std::vector<std::uint8_t> block(static_cast<std::size_t>(EngineWorkSize(kWidth, kHeight)));
  std::printf("version");
  for (double angle : kAngles) std::printf(" %4.0f", angle);
  std::printf("   (the frame that decodes first; - none of %d)\n", kHeldFrames);
  for (int version = 1; version <= 13; ++version) {
    const auto symbol = test_frames::EncodeSymbol(test_frames::VersionFrameText(version), version, symbol::kLevelM);
    if (!symbol) continue;
    std::printf("%7d", version);
    for (double angle : kAngles) {
      const std::vector<std::uint8_t> frame =
          test_frames::RenderFrame(*symbol, test_frames::FittedFrameParams(*symbol, angle, 1.0, 0.0, 0.0));
      std::fill(block.begin(), block.end(), std::uint8_t{0});
      int first = 0;
      for (int i = 1; i <= kHeldFrames && first == 0; ++i) {
        if (EngineDecodeFrame(frame, block, kWidth, kHeight, 24, {}) == 1) first = i;
      }
      if (first == 0)
        std::printf("    -");
      else
        std::printf(" %4d", first);
    }
    std::printf("   %.2f px/module at 0, %.2f at 45\n", test_frames::FittingModulePixels(symbol->size, 0),
                test_frames::FittingModulePixels(symbol->size, 45));
  }
}

void RunShared(FrameDiagnoser& diagnoser, const std::string& name,
               const std::vector<editor_decoder::test::SharedImage>& images, const Options& options) {
  Tally tally;
  for (const editor_decoder::test::SharedImage& shared : images) {
    std::optional<glyph_cli::ScanFrame> image = engine_frames::SharedImageFrame(shared);
    if (!image) continue;
    const glyph_cli::ScanFrame frame =
        image->width == kWidth && image->height == kHeight ? std::move(*image) : glyph_cli::ReduceToCameraFrame(*image);
    const Diagnosis d = diagnoser.Run(frame.bgr, nullptr);
    tally.Add(d);
    Report(options, shared.file.filename().string(), d);
  }
  tally.Print(name);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--verbose") options.verbose = true;
    if (option == "--all") options.all = true;
    if (option == "--maps") options.maps = true;
    if (option == "--data") options.data = true;
    if (option == "--no-sharpen") options.sharpen = false;
    if (option == "--threshold" && i + 1 < argc) options.threshold = std::atoi(argv[++i]);
  }
  FrameDiagnoser diagnoser(options);
  if (argc == 5 && std::strcmp(argv[1], "--dump") == 0) {
    // --dump VERSION ANGLE FILE: the clean frame of that version and angle, binarised.
    const int version = std::atoi(argv[2]);
    const auto symbol = test_frames::EncodeSymbol(test_frames::VersionFrameText(version), version, symbol::kLevelM);
    if (!symbol) return 1;
    const test_frames::FrameParams p = test_frames::FittedFrameParams(*symbol, std::atof(argv[3]), 1.0, 0.0, 0.0);
    diagnoser.DumpBinary(test_frames::RenderFrame(*symbol, p), argv[4]);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--dump-file") == 0) {
    std::string error;
    const std::optional<glyph_cli::ScanFrame> image = glyph_cli::ReadScanFrame(argv[2], error);
    if (!image) return 1;
    diagnoser.DumpBinary(glyph_cli::ReduceToCameraFrame(*image).bgr, argv[3]);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--orientations") == 0) {
    RunOrientations();
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--files") != 0) continue;
    std::vector<editor_decoder::test::SharedImage> files;
    for (int j = i + 1; j < argc; ++j) files.push_back({"files", argv[j], argv[j], ""});
    RunShared(diagnoser, "files", files, options);
    return 0;
  }
  RunGenerated(diagnoser, options);
  std::vector<editor_decoder::test::SharedImage> reader, photos;
  for (const auto& image : editor_decoder::test::SharedImages(GLYPH_TESTDATA_DIR)) {
    if (image.set == "synthetic/reader") reader.push_back(image);
    if (image.set.starts_with("photos-frame160/")) photos.push_back(image);
  }
  RunShared(diagnoser, "synthetic/reader", reader, options);
  RunShared(diagnoser, "photos-frame160", photos, options);
  return 0;
}
