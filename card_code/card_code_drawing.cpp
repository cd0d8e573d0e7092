/*
 * Turns a finished module matrix into a printable symbol, as an SVG document or a pixel raster.
 * Constructing a CardDrawing derives the finder shapes from the matrix size alone, with a bounding
 * box for each. The SVG writer emits modules and shapes as outlines, while the rasteriser asks
 * IsDark about the centre of each pixel. Coordinates stay in symbol units, and moduleSize scales
 * them only on output.
 */
#include "card_code/card_code_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace card_code {
namespace {

constexpr double kBarSpacing = 2.0;
constexpr double kPairGap = 1.25;
constexpr double kSpotSide = 1.75;
constexpr double kMarkerEWidth = 0.5;
constexpr double kMarkerDOvershoot = 0.25;
constexpr double kMarkerDHeight = 1.5;  // leaning one unit left per unit down
constexpr double kQuietLeft = 6.0;
constexpr double kQuietTop = 2.0;
constexpr double kQuietRight = 2.0;
constexpr double kQuietBottom = 2.5;

Shape Rectangle(double left, double top, double right, double bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

std::vector<Shape> FinderShapes(int n) {
  const CardCodeSize& size = *FindCardCodeSize(n);
  const double ly = std::max(3.25, (n - 7.25) / 2);
  const double lx = n - 3.75 - ly;
  std::vector<Shape> shapes;
  for (double left : {-2 * kBarSpacing, -kBarSpacing}) {
    shapes.push_back(Rectangle(left, 0, left + 1, lx));
    shapes.push_back(Rectangle(left, lx + kPairGap, left + 1, n - 2.5));
  }
  const double half = kSpotSide / 2;
  shapes.push_back(Rectangle(-2.5 - half, n - 1 - half, -2.5 + half, n - 1 + half));
  // At n = 13 the length is 7 and the bar runs from y = 3 to 10; at n = 23 the extra 2 is gone and
  // it is 15.
  const double lengthE = n - 8 + (n < 23 ? 2 : 0);
  shapes.push_back(Rectangle(n - 0.5 - kMarkerEWidth / 2, n / 2.0 - lengthE / 2, n - 0.5 + kMarkerEWidth / 2,
                             n / 2.0 + lengthE / 2));
  const double tip = n - 0.5 + kMarkerDOvershoot;
  // At n = 13, b is 5: the top edge runs from x = 9 to 12.75 at y = 12.5, the bottom edge from 7.5
  // to 11.25 at y = 14.
  const double tail = n - 0.5 - (size.b - 1.5);
  const double bottom = n - 0.5 + kMarkerDHeight;
  shapes.push_back(
      {{{tail, n - 0.5}, {tip, n - 0.5}, {tip - kMarkerDHeight, bottom}, {tail - kMarkerDHeight, bottom}}});
  return shapes;
}

double Cross(UnitPoint o, UnitPoint a, UnitPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// A point is outside a convex shape once it lies on different sides of two edges. Looking for
// mixed signs works for either corner order, and a zero counts for neither side, so the outline
// itself is inside.
bool Inside(const Shape& shape, double x, double y) {
  bool negative = false;
  bool positive = false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const double side = Cross(shape[i], shape[(i + 1) % shape.size()], {x, y});
    negative = negative || side < 0;
    positive = positive || side > 0;
  }
  return !(negative && positive);
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

// shapes_ is built from code_, not from the moved-from parameter, which relies on code_ being
// declared first in the class.
CardDrawing::CardDrawing(CardCode code) : code_(std::move(code)), shapes_(FinderShapes(code_.size())) {
  for (const Shape& shape : shapes_) {
    DrawingExtent bounds{shape[0].x, shape[0].y, shape[0].x, shape[0].y};
    for (const UnitPoint& p : shape) {
      bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                std::max(bounds.bottom, p.y)};
    }
    bounds_.push_back(bounds);
  }
}

DrawingExtent CardDrawing::extent() const {
  const double n = code_.size();
  return {-kQuietLeft, -kQuietTop, n + kQuietRight, n + kQuietBottom};
}

bool CardDrawing::IsDark(double x, double y) const {
  const int n = code_.size();
  // The range test comes before the casts, since truncation would turn x = -0.5 into column 0. y
  // picks the row, x the column.
  if (x >= 0 && y >= 0 && x < n && y < n && code_.IsDark(static_cast<int>(y), static_cast<int>(x))) return true;
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const DrawingExtent& b = bounds_[i];
    if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom && Inside(shapes_[i], x, y)) return true;
  }
  return false;
}

std::string CardDrawingSvg(const CardDrawing& drawing, int moduleSize) {
  const DrawingExtent e = drawing.extent();
  const double width = e.right - e.left;
  const double height = e.bottom - e.top;
  // Only the pixel size is scaled; the viewBox keeps symbol units, so path data is written
  // unscaled. n = 13 at moduleSize 10 gives 210 by 175 pixels over a 21 by 17.5 box.
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    Number(width * moduleSize) + "\" height=\"" + Number(height * moduleSize) + "\" viewBox=\"" +
                    Number(e.left) + " " + Number(e.top) + " " + Number(width) + " " + Number(height) + "\">\n";
  svg += "<rect x=\"" + Number(e.left) + "\" y=\"" + Number(e.top) + "\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" fill=\"#fff\"/>\n<path fill=\"#000\" d=\"";
  const CardCode& code = drawing.code();
  for (int row = 0; row < code.size(); ++row) {
    for (int column = 0; column < code.size(); ++column) {
      if (code.IsDark(row, column)) svg += "M" + std::to_string(column) + " " + std::to_string(row) + "h1v1h-1z";
    }
  }
  for (const Shape& shape : drawing.shapes()) {
    svg += "M" + Number(shape[0].x) + " " + Number(shape[0].y);
    for (std::size_t i = 1; i < shape.size(); ++i) svg += "L" + Number(shape[i].x) + " " + Number(shape[i].y);
    svg += "z";
  }
  svg += "\"/>\n</svg>\n";
  return svg;
}

CardRaster RasteriseCardDrawing(const CardDrawing& drawing, int moduleSize) {
  const DrawingExtent e = drawing.extent();
  CardRaster raster;
  raster.width = static_cast<int>(std::lround((e.right - e.left) * moduleSize));
  // Halves round away from zero: n = 13 at moduleSize 3 is 52.5, hence 53 rows.
  raster.height = static_cast<int>(std::lround((e.bottom - e.top) * moduleSize));
  raster.dark.assign(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height), 0);
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      const bool dark = drawing.IsDark(e.left + (x + 0.5) / moduleSize, e.top + (y + 0.5) / moduleSize);
      raster.dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width) + static_cast<std::size_t>(x)] =
          dark ? 1 : 0;
    }
  }
  return raster;
}

}  // namespace card_code
