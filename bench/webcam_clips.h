#pragma once
// The webcam benchmark's clips: a symbol picture held in front of a desktop webcam, on a plain or
// a textured background, in a 640 x 480 or 1280 x 720 view, sliding or shaking, turning, coming
// into focus or out of the dark, always with a little defocus and sensor noise. Frames are
// rendered in memory as the camera's full-size grey, the same for the same clip in every run.

#include <cstdint>
#include <span>
#include <vector>

#include "webcam_pictures.h"

namespace webcam_bench {

inline constexpr int kFramesPerSecond = 15;
inline constexpr int kClipFrames = 3 * kFramesPerSecond;

struct View {
  int width;
  int height;
};

enum class Motion { kStill, kSlide, kShake, kDefocus, kExposure, kRotate };

struct Scene {
  const char* name;
  Motion motion;
};

inline constexpr Scene kScenes[] = {
    {"still", Motion::kStill},     {"slide", Motion::kSlide},       {"shake", Motion::kShake},
    {"defocus", Motion::kDefocus}, {"exposure", Motion::kExposure}, {"rotate", Motion::kRotate},
};

struct ClipSpec {
  const SymbolPicture* picture;
  View view;
  double heightShare;  // the symbol's side over the view's height
  Scene scene;
  bool textured;
  std::uint32_t seed;
};

class ClipRenderer {
 public:
  explicit ClipRenderer(const ClipSpec& spec);

  // Whether the whole symbol is inside the view in `frame` (0 ... kClipFrames - 1).
  bool SymbolInView(int frame) const;
  // The camera's grey of `frame`, view width x height bytes.
  void Render(int frame, std::span<std::uint8_t> grey);

 private:
  struct Pose {
    double centreX;
    double centreY;
    double angleDegrees;
    double blurSigma;
    double gain;
    double smearX;  // how far the symbol moves while the frame is exposed
    double smearY;
  };
  struct Level {
    std::vector<float> grey;
    int width;
    int height;
  };
  Pose PoseAt(int frame) const;
  void DrawPicture(const Pose& pose, int left, int top, int right, int bottom);
  float SamplePicture(double x, double y, double cosine, double sine, const Pose& pose, int level) const;

  ClipSpec spec_;
  double scale_;         // view pixels per picture pixel
  double pictureReach_;  // picture pixels from the symbol's centre to the farthest corner
  std::vector<Level> levels_;
  int level_;  // the pyramid level whose pixels are about as large as the view's
  std::vector<float> background_;
  std::vector<float> plane_;
};

}  // namespace webcam_bench
