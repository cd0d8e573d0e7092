#pragma once
// The card code as it is printed: the module matrix with the shapes a reader finds it by, in
// symbol units (1 unit = 1 module, x to the right, y down, the matrix covering [0, n] x [0, n]).
//
//   frame bars     four bars one unit wide on the left: the far pair at x in [-4, -3] and [-2, -1],
//                  y in [0, Lx]; the near pair in the same columns, y in [Lx + 1.25, n - 2.5],
//                  with Ly = max(3.25, (n - 7.25) / 2) and Lx = n - 3.75 - Ly. The bars of a pair
//                  stand two units apart, as far as the far pair stands from column 0.
//   spot           a square of side 1.75 centred at (-2.5, n - 1), below the near pair
//   marker E       a bar half a unit wide centred on x = n - 1/2, of length n - 8 (+2 below 23),
//                  centred on y = n/2: it points the reader from D to C
//   marker D       a parallelogram under the bottom-right corner: its top edge y = n - 1/2 runs
//                  from x = n + 1 - b to x = n - 1/4, its bottom edge y = n + 1 is the same edge
//                  1.5 units to the left. Its one acute corner on the top right lies a quarter
//                  unit past the centre of module (n-1, n-1), the fourth corner of the grid; its
//                  lower half reaches below the grid, where a reader looks for it.
//   quiet zone     light x in [-6, n + 2], y in [-2, n + 2.5]
//
// A, B and C are the single corner modules (0, 0), (n-1, 0) and (0, n-1) of the matrix.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "card_code/card_code_writer.h"

namespace card_code {

struct UnitPoint {
  double x;
  double y;
};

// A convex quadrilateral, corners in drawing order.
using Shape = std::array<UnitPoint, 4>;

struct DrawingExtent {
  double left;
  double top;
  double right;
  double bottom;
};

class CardDrawing {
 public:
  explicit CardDrawing(CardCode code);

  const CardCode& code() const { return code_; }
  const std::vector<Shape>& shapes() const { return shapes_; }
  // The drawing with its quiet zone.
  DrawingExtent extent() const;
  // Whether the symbol point (x, y) is dark: a dark module or inside a shape.
  bool IsDark(double x, double y) const;

 private:
  CardCode code_;
  std::vector<Shape> shapes_;
  std::vector<DrawingExtent> bounds_;  // of each shape, to pass over most points quickly
};

// An SVG document, one user unit per module, drawn at `moduleSize` pixels per module.
std::string CardDrawingSvg(const CardDrawing& drawing, int moduleSize);

struct CardRaster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> dark;  // row-major, 1 = dark
};

// The drawing with its quiet zone at `moduleSize` pixels per module; pixel centres decide.
CardRaster RasteriseCardDrawing(const CardDrawing& drawing, int moduleSize);

}  // namespace card_code
