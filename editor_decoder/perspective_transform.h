#pragma once
// The plane projective transform that takes four points onto four others: the exact map from
// module coordinates to pixel coordinates of a flat symbol photographed at an angle.

#include <array>
#include <optional>

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class PerspectiveTransform {
 public:
  // The transform taking from[i] to to[i]; nothing when either four lie three on a line.
  static std::optional<PerspectiveTransform> Between(const std::array<PointF, 4>& from,
                                                     const std::array<PointF, 4>& to);

  PointF operator()(PointF p) const;

 private:
  // Row-major 3 x 3 matrix acting on (x, y, 1).
  std::array<double, 9> m_{};
};

}  // namespace editor_decoder
