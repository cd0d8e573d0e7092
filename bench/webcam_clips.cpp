/*
 * Renders synthetic webcam clips: a symbol picture is scaled, turned, smeared and blurred over a
 * fixed background, then dimmed and given noise. The constructor prepares what the frames share, a
 * pyramid of halved pictures and a blurred background. Render takes the frame's place, angle, blur
 * and gain from PoseAt, draws into plane_ and writes grey bytes. Random values depend only on the
 * clip's seed and the frame number, so frames can be rendered in any order and still come out the
 * same.
 */
#include "webcam_clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace webcam_bench {
namespace {

constexpr double kLensBlur = 0.8;       // pixels: the webcam's optics at best focus
constexpr double kDefocusPer480 = 4.0;  // pixels at 480 lines, before the focus settles
constexpr double kSettledShare = 0.6;   // of the clip, for focus and exposure to settle
constexpr double kDarkestGain = 0.2;    // the first frame of the exposure ramp
constexpr double kNoise = 3.0;          // grey levels, standard deviation
constexpr double kSlideSpan = 0.7;      // of the view's width, over the clip
constexpr double kShakeShare = 0.02;    // of the view's height, each way
constexpr double kExposedShare = 0.5;   // of the frame interval: motion smear
constexpr double kTurnDegrees = 180.0;  // over the clip
constexpr double kStillAngle = 8.0;

// Small deterministic generator; the clips need speed and repeatability, not quality.
class Random {
 public:
  // The shifts and xors in Next would keep a zero state at zero for ever, so the one seed that
  // maps to zero starts from 1 instead.
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    if (state_ == 0) state_ = 1;
  }
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Uniform() { return Next() / 4294967296.0; }  // [0, 1)
  double Signed() { return 2 * Uniform() - 1; }
  // About normal with deviation 1: four uniforms summed.
  double Normal() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0) * std::numbers::sqrt3; }

 private:
  std::uint32_t state_;
};

// Gives each frame of a clip its own seed. Frame -1, which the shake asks for at frame 0, wraps
// round as an unsigned value and is a valid seed too.
std::uint32_t FrameSeed(std::uint32_t seed, int frame) { return seed * 7919u + static_cast<std::uint32_t>(frame); }

// Eases 0 to 1 with zero slope at both ends, so neighbouring lattice cells join without a visible
// crease; 0.25 becomes 0.15625.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// Lattice noise with smooth interpolation, `octaves` of halving cells from `cell` pixels.
std::vector<float> TexturedBackground(View view, std::uint32_t seed) {
  std::vector<float> plane(static_cast<std::size_t>(view.width) * view.height, 0.0f);
  // Sizes follow the view's height, 96 pixels at 480 lines and 144 at 720, so the texture looks
  // alike in both views.
  const double cell0 = 96.0 * view.height / 480.0;
  double amplitude = 60.0;
  for (int octave = 0; octave < 4; ++octave, amplitude /= 2) {
    const double cell = cell0 / (1 << octave);
    // The two extra points cover the right-hand neighbour of the last cell: 640 / 96 gives 6, so
    // there are 8 columns, and the last pixel reads points 6 and 7.
    const int columns = static_cast<int>(view.width / cell) + 2;
    const int rows = static_cast<int>(view.height / cell) + 2;
    Random random(seed + static_cast<std::uint32_t>(octave) * 101u);
    std::vector<double> lattice(static_cast<std::size_t>(columns) * rows);
    for (double& value : lattice) value = random.Signed();
    for (int y = 0; y < view.height; ++y) {
      const double fy = y / cell;
      const int gy = static_cast<int>(fy);
      const double ty = Smooth(fy - gy);
      for (int x = 0; x < view.width; ++x) {
        const double fx = x / cell;
        const int gx = static_cast<int>(fx);
        const double tx = Smooth(fx - gx);
        const auto at = [&](int cx, int cy) { return lattice[static_cast<std::size_t>(cy) * columns + cx]; };
        const double top = at(gx, gy) + (at(gx + 1, gy) - at(gx, gy)) * tx;
        const double bottom = at(gx, gy + 1) + (at(gx + 1, gy + 1) - at(gx, gy + 1)) * tx;
        plane[static_cast<std::size_t>(y) * view.width + x] +=
            static_cast<float>(amplitude * (top + (bottom - top) * ty));
      }
    }
  }
  // A woven desk mat: fine diagonal threads over the blotches.
  const double thread = 2 * std::numbers::pi / (7.0 * view.height / 480.0);
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      float& value = plane[static_cast<std::size_t>(y) * view.width + x];
      // The four octaves can add up to 112.5 either way and the threads 22 more, so values may
      // leave 0 to 255; they stay as floats until Render clamps them.
      value = static_cast<float>(125.0 + value + 22.0 * std::sin((x + y) * thread) * std::sin((x - y) * thread));
    }
  }
  return plane;
}

// A light wall or desk, lit from the left.
std::vector<float> PlainBackground(View view) {
  std::vector<float> plane(static_cast<std::size_t>(view.width) * view.height);
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      plane[static_cast<std::size_t>(y) * view.width + x] = static_cast<float>(165.0 * (1.0 - 0.18 * x / view.width));
    }
  }
  return plane;
}

// Gaussian blur of the rectangle [left, right) x [top, bottom) of `plane`, rows then columns;
// pixels beyond the rectangle are read but not written.
void BlurRegion(std::vector<float>& plane, View view, int left, int top, int right, int bottom, double sigma) {
  // A very small sigma would change next to nothing, and an empty rectangle, which a symbol
  // outside the view can give, has nothing to blur.
  if (sigma <= 0.05 || right <= left || bottom <= top) return;
  // Three sigmas hold nearly all of the bell's weight: sigma 0.8 gives radius 3 and 7 weights.
  const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  float total = 0;
  for (int i = -radius; i <= radius; ++i) {
    total += kernel[static_cast<std::size_t>(i + radius)] = static_cast<float>(std::exp(-i * i / (2 * sigma * sigma)));
  }
  // Weights that sum to 1 keep a flat area at its own grey; without this the cut-off tails and the
  // missing Gaussian factor would change the brightness.
  for (float& weight : kernel) weight /= total;
  const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * view.width + x; };
  // Holds one finished row or column, because writing straight into the plane would feed blurred
  // pixels into the sums of their neighbours.
  std::vector<float> line(static_cast<std::size_t>(std::max(view.width, view.height)));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      float sum = 0;
      for (int i = -radius; i <= radius; ++i)
        sum += kernel[static_cast<std::size_t>(i + radius)] * plane[index(std::clamp(x + i, 0, view.width - 1), y)];
      line[static_cast<std::size_t>(x)] = sum;
    }
    std::copy(line.begin() + left, line.begin() + right, plane.begin() + static_cast<std::ptrdiff_t>(index(left, y)));
  }
  for (int x = left; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      float sum = 0;
      for (int i = -radius; i <= radius; ++i)
        sum += kernel[static_cast<std::size_t>(i + radius)] * plane[index(x, std::clamp(y + i, 0, view.height - 1))];
      line[static_cast<std::size_t>(y)] = sum;
    }
    for (int y = top; y < bottom; ++y) plane[index(x, y)] = line[static_cast<std::size_t>(y)];
  }
}

}  // namespace

ClipRenderer::ClipRenderer(const ClipSpec& spec)
    : spec_(spec), scale_(spec.heightShare * spec.view.height / spec.picture->symbolSide) {
  // Halvings of the picture, so that a small symbol is drawn from pixels averaged to its size.
  Level first{std::vector<float>(spec.picture->grey.begin(), spec.picture->grey.end()), spec.picture->width,
              spec.picture->height};
  levels_.push_back(std::move(first));
  // Another halving is added while its pixels are still no larger than a view pixel. With scale_
  // 0.25, levels 1 and 2 pass (0.5 and 1.0) and level 3 would give 2.0, so the loop stops with
  // three levels and level_ becomes 2.
  while (levels_.back().width >= 4 && levels_.back().height >= 4 && (1 << levels_.size()) * scale_ <= 1.0) {
    const Level& above = levels_.back();
    // Integer halving drops an odd last column or row, so the reads at 2x + 1 and 2y + 1 stay
    // inside the level above.
    Level next{{}, above.width / 2, above.height / 2};
    next.grey.resize(static_cast<std::size_t>(next.width) * next.height);
    for (int y = 0; y < next.height; ++y) {
      for (int x = 0; x < next.width; ++x) {
        const auto at = [&](int ax, int ay) { return above.grey[static_cast<std::size_t>(ay) * above.width + ax]; };
        next.grey[static_cast<std::size_t>(y) * next.width + x] =
            (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4;
      }
    }
    // This comes last in the loop because growing the vector may move its elements and leave
    // `above` dangling.
    levels_.push_back(std::move(next));
  }
  level_ = static_cast<int>(levels_.size()) - 1;
  const SymbolPicture& picture = *spec.picture;
  // Takes the longer side on each axis, since a symbol cut from a photo need not sit in the
  // middle; the distance then covers the picture at any angle.
  pictureReach_ = std::hypot(std::max(picture.symbolCentreX, picture.width - picture.symbolCentreX),
                             std::max(picture.symbolCentreY, picture.height - picture.symbolCentreY));
  background_ = spec.textured ? TexturedBackground(spec.view, spec.seed) : PlainBackground(spec.view);
  BlurRegion(background_, spec.view, 0, 0, spec.view.width, spec.view.height, kLensBlur);
}

ClipRenderer::Pose ClipRenderer::PoseAt(int frame) const {
  const View view = spec_.view;
  const double t = frame / static_cast<double>(kClipFrames - 1);
  // Reaches 1 at 0.6 of the clip: with 45 frames t is frame / 44, so frame 27 is the first fully
  // settled one.
  const double settled = std::min(1.0, t / kSettledShare);
  Pose pose{view.width / 2.0, view.height / 2.0, kStillAngle, kLensBlur, 1.0, 0.0, 0.0};
  switch (spec_.scene.motion) {
    case Motion::kStill: break;
    case Motion::kSlide: {
      // In a 640-pixel view the centre moves about 10.2 pixels a frame, from the left edge to x =
      // 448, with a smear of about 5.1. The symbol therefore starts half outside the view.
      const double step = kSlideSpan * view.width / (kClipFrames - 1);
      pose.centreX = frame * step;
      pose.angleDegrees = 3.0;
      pose.smearX = step * kExposedShare;
      break;
    }
    case Motion::kShake: {
      const double reach = kShakeShare * view.height;
      Random now(FrameSeed(spec_.seed, frame));
      // Rebuilds the previous frame's generator instead of remembering its offset. The draws from
      // `before` must keep the order used for `now`, x first and then y, or the smear would not
      // match the real movement between the two frames.
      Random before(FrameSeed(spec_.seed, frame - 1));
      const double dx = now.Signed() * reach;
      const double dy = now.Signed() * reach;
      pose.centreX += dx;
      pose.centreY += dy;
      pose.angleDegrees += 3.0 * now.Signed();
      pose.smearX = (dx - before.Signed() * reach) * kExposedShare;
      pose.smearY = (dy - before.Signed() * reach) * kExposedShare;
      break;
    }
    case Motion::kDefocus:
      // At 480 lines sigma falls from 4.0 to the lens's own 0.8; at 720 lines it starts from 6.0.
      pose.blurSigma = kLensBlur + (kDefocusPer480 * view.height / 480.0 - kLensBlur) * (1.0 - settled);
      break;
    case Motion::kExposure: pose.gain = kDarkestGain + (1.0 - kDarkestGain) * settled; break;
    case Motion::kRotate: pose.angleDegrees = kTurnDegrees * t; break;
  }
  return pose;
}

bool ClipRenderer::SymbolInView(int frame) const {
  const Pose pose = PoseAt(frame);
  const double angle = pose.angleDegrees * std::numbers::pi / 180.0;
  const double half = spec_.heightShare * spec_.view.height / 2.0;
  // Half the side of the upright box around the turned square: a 240-pixel symbol at 8 degrees
  // reaches about 135.5 pixels from its centre. Only the symbol counts, not the margin around it.
  const double reach = half * (std::abs(std::cos(angle)) + std::abs(std::sin(angle)));
  return pose.centreX - reach >= 0 && pose.centreX + reach <= spec_.view.width && pose.centreY - reach >= 0 &&
         pose.centreY + reach <= spec_.view.height;
}

// The picture's grey at view point (x, y), bilinear on the pyramid level; a negative value where
// the point is off the picture.
float ClipRenderer::SamplePicture(double x, double y, double cosine, double sine, const Pose& pose, int level) const {
  const double dx = x - pose.centreX;
  const double dy = y - pose.centreY;
  // Goes backwards from view to picture: undo the turn, divide by the scale, then shift to the
  // symbol's centre. Starting from view pixels leaves no holes in the drawn picture.
  const double u = (cosine * dx + sine * dy) / scale_ + spec_.picture->symbolCentreX;
  const double v = (-sine * dx + cosine * dy) / scale_ + spec_.picture->symbolCentreY;
  if (u < 0 || v < 0 || u >= spec_.picture->width || v >= spec_.picture->height) return -1.0f;
  const Level& pyramid = levels_[static_cast<std::size_t>(level)];
  const double reduction = 1 << level;
  // Pixel centres lie at halves, hence the 0.5: at level 2, u = 10 gives 2.0, exactly the pixel
  // that covers 8 to 12. The upper limit keeps the right-hand neighbour inside, so a width of 100
  // stops at 98.999.
  const double lu = std::clamp(u / reduction - 0.5, 0.0, pyramid.width - 1.001);
  const double lv = std::clamp(v / reduction - 0.5, 0.0, pyramid.height - 1.001);
  const int iu = static_cast<int>(lu);
  const int iv = static_cast<int>(lv);
  const auto fu = static_cast<float>(lu - iu);
  const auto fv = static_cast<float>(lv - iv);
  const float* row = pyramid.grey.data() + static_cast<std::size_t>(iv) * pyramid.width + iu;
  const int next = iu + 1 < pyramid.width ? 1 : 0;
  const std::size_t below = iv + 1 < pyramid.height ? static_cast<std::size_t>(pyramid.width) : 0;
  const float top = row[0] + (row[next] - row[0]) * fu;
  const float bottom = row[below] + (row[below + next] - row[below]) * fu;
  return top + (bottom - top) * fv;
}

void ClipRenderer::DrawPicture(const Pose& pose, int left, int top, int right, int bottom) {
  const double angle = pose.angleDegrees * std::numbers::pi / 180.0;
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  const double smear = std::hypot(pose.smearX, pose.smearY);
  // About one sample per pixel of smear, at most 7 to bound the cost; a smear of 5.1 takes 6
  // samples, spread evenly from half the smear behind to half ahead.
  const int steps = std::clamp(static_cast<int>(std::ceil(smear)), 1, 7);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      float& out = plane_[static_cast<std::size_t>(y) * spec_.view.width + x];
      const float behind = out;
      float sum = 0;
      for (int s = 0; s < steps; ++s) {
        const double along = steps == 1 ? 0.0 : (s / double(steps - 1) - 0.5);
        const float value =
            SamplePicture(x + 0.5 - along * pose.smearX, y + 0.5 - along * pose.smearY, cosine, sine, pose, level_);
        // Samples off the picture count as the background behind it, so a moving edge fades into
        // the background.
        sum += value < 0 ? behind : value;
      }
      out = sum / static_cast<float>(steps);
    }
  }
}

void ClipRenderer::Render(int frame, std::span<std::uint8_t> grey) {
  const View view = spec_.view;
  const Pose pose = PoseAt(frame);
  // Starts from a fresh copy, so nothing drawn for one frame shows up in the next.
  plane_ = background_;
  // The picture's box in the view, with room for the smear and the blur.
  const double reach = pictureReach_ * scale_ + std::hypot(pose.smearX, pose.smearY) + 3 * pose.blurSigma + 2;
  const int left = std::clamp(static_cast<int>(pose.centreX - reach), 0, view.width);
  const int right = std::clamp(static_cast<int>(pose.centreX + reach) + 1, 0, view.width);
  const int top = std::clamp(static_cast<int>(pose.centreY - reach), 0, view.height);
  const int bottom = std::clamp(static_cast<int>(pose.centreY + reach) + 1, 0, view.height);
  DrawPicture(pose, left, top, right, bottom);
  // Blurring after drawing lets the picture's edges mix with the background; only the box is
  // blurred again, as the constructor has already blurred the whole background.
  BlurRegion(plane_, view, left, top, right, bottom, pose.blurSigma);
  // The xor keeps the noise apart from the shake's draws, which start from the plain FrameSeed of
  // the same frame.
  Random noise(FrameSeed(spec_.seed, frame) ^ 0xa5a5a5a5u);
  for (std::size_t i = 0; i < plane_.size() && i < grey.size(); ++i) {
    // The gain dims picture and background but not the noise, so dark frames are noisier in
    // proportion. Normal never exceeds about 3.46, which limits the noise to about 10.4 levels.
    const double value = plane_[i] * pose.gain + kNoise * noise.Normal();
    grey[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
  }
}

}  // namespace webcam_bench
