#include "tools/glyph/decode_all_symbols.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "editor_decoder/qr_decoder.h"
#include "tools/glyph/read_image_grey.h"

namespace glyph_cli {
namespace {

// More than any picture of symbols side by side holds; it bounds the work on a hostile one.
constexpr int kMaxSymbols = 64;
// The painted area reaches this much beyond the outline, for the sampling's inaccuracy.
constexpr float kOutlineMargin = 0.1F;

// Which side of the edge a to b the point p lies on (the sign of the cross product).
float Side(editor_decoder::PointF a, editor_decoder::PointF b, editor_decoder::PointF p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A point is inside a convex outline when it is on the same side of all edges. Both signs are
// tracked, so the corners may run clockwise or anticlockwise, and a point exactly on an edge (side
// 0) counts as inside.
bool Inside(const editor_decoder::SymbolOutline& quad, editor_decoder::PointF p) {
  bool anyNegative = false;
  bool anyPositive = false;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const float side = Side(quad[i], quad[(i + 1) % quad.size()], p);
    anyNegative = anyNegative || side < 0;
    anyPositive = anyPositive || side > 0;
  }
  return !(anyNegative && anyPositive);
}

// The average of the four corners, hence the weight of 0.25 for each.
editor_decoder::PointF CentreOf(const editor_decoder::SymbolOutline& outline) {
  editor_decoder::PointF centre{};
  for (const auto& corner : outline) centre = centre + corner * 0.25F;
  return centre;
}

editor_decoder::SymbolOutline Grown(editor_decoder::SymbolOutline outline) {
  const editor_decoder::PointF centre = CentreOf(outline);
  // The factor is 1.2 because the margin applies on both sides: a square of side 10 has its edges
  // 5 from the centre, and they move to 6, which is 0.1 of the side beyond each edge.
  for (auto& corner : outline) corner = centre + (corner - centre) * (1 + 2 * kOutlineMargin);
  return outline;
}

// Paints the outline with `light`.
void PaintOver(const editor_decoder::SymbolOutline& outline, editor_decoder::GreyImage& grey, std::uint8_t light) {
  float left = outline[0].x, right = outline[0].x, top = outline[0].y, bottom = outline[0].y;
  for (const auto& corner : outline) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
  }
  // The bounding box is clamped to the image, since a grown outline can reach past its borders. An
  // outline wholly outside leaves an empty range and paints nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int x1 = std::min(grey.width - 1, static_cast<int>(std::ceil(right)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(grey.height - 1, static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // The pixel's middle is tested, not its corner, hence the added 0.5.
      if (Inside(outline, {x + 0.5F, y + 0.5F})) grey.pixels[static_cast<std::size_t>(y) * grey.width + x] = light;
    }
  }
}

// The outline in the file's pixels, of a picture reduced to fit the decoders too.
void PlaceInFile(editor_decoder::SymbolFacts& facts, const editor_decoder::GreyImage& grey) {
  if (!facts.outline) return;
  for (editor_decoder::PointF& corner : *facts.outline) corner = corner * static_cast<float>(grey.reduction);
}

}  // namespace

editor_decoder::DecodeResult DecodeFirstSymbolWithFacts(const std::string& path, image_files::ImageFormat format,
                                                        std::string_view extension, DecodedSymbol& symbol,
                                                        image_files::ImageRead& read) {
  DecodablePicture picture;
  if (const editor_decoder::DecodeResult code = ReadPicture(path, format, extension, picture, read);
      code != editor_decoder::DecodeOk) {
    return code;
  }
  const editor_decoder::DecodeResult code = editor_decoder::DecodeGreyImageWithFacts(
      picture.pixels(), picture.grey.width, picture.grey.height, picture.startThreshold(), picture.singleThreshold,
      symbol.text, symbol.facts);
  PlaceInFile(symbol.facts, picture.grey);
  return code;
}

editor_decoder::DecodeResult DecodeAllSymbols(const std::string& path, image_files::ImageFormat format,
                                              std::string_view extension, std::vector<DecodedSymbol>& symbols,
                                              image_files::ImageRead& read) {
  DecodablePicture picture;
  if (const editor_decoder::DecodeResult code = ReadPicture(path, format, extension, picture, read);
      code != editor_decoder::DecodeOk) {
    return code;
  }
  editor_decoder::GreyImage& grey = picture.grey;
  const std::span<const std::uint8_t> pixels = picture.pixels();
  const int threshold = picture.startThreshold();
  const bool singleThreshold = picture.singleThreshold;
  editor_decoder::DecodeResult first = editor_decoder::DecodeNoSymbol;
  std::vector<editor_decoder::SymbolOutline> painted;
  for (int i = 0; i < kMaxSymbols; ++i) {
    DecodedSymbol symbol;
    editor_decoder::SymbolOutline outline{};
    // The designed attempts alone, whose outline lies in this picture's pixels, to be painted over.
    const editor_decoder::DecodeResult code = editor_decoder::DecodeGreyImageAsDesigned(
        pixels, grey.width, grey.height, threshold, singleThreshold, symbol.text, &outline, &symbol.facts);
    if (i == 0) first = code;
    if (code != editor_decoder::DecodeOk) break;
    // A symbol found again where one was painted over is the same one, read through the paint.
    const editor_decoder::PointF centre = CentreOf(outline);
    if (std::ranges::any_of(painted, [&](const auto& area) { return Inside(area, centre); })) break;
    symbols.push_back(std::move(symbol));
    painted.push_back(Grown(outline));
    PaintOver(painted.back(), grey, static_cast<std::uint8_t>(grey.lightest));
    PlaceInFile(symbols.back().facts, grey);
  }
  return symbols.empty() ? first : editor_decoder::DecodeOk;
}

}  // namespace glyph_cli
