#pragma once
// Where the preview and its aiming marks sit in the main window's client area.

#include <algorithm>
#include <array>

namespace reader {

struct ClientPoint {
  int x;
  int y;
};

struct LineSegment {
  ClientPoint from;
  ClientPoint to;
};

// Four corner brackets around the square from (50, 77) to (125, 152), in client coordinates,
// drawn one pixel wide in pure red over the preview.
// clang-format off
inline constexpr std::array<LineSegment, 8> kAimingMarks = {{
    {{50, 77}, {50, 107}},
    {{50, 77}, {80, 77}},
    {{125, 77}, {125, 107}},
    {{95, 77}, {125, 77}},
    {{50, 122}, {50, 152}},
    {{50, 152}, {80, 152}},
    {{125, 122}, {125, 152}},
    {{95, 152}, {125, 152}},
}};
// clang-format on

// The marks' coordinates were drawn for the 176 x 220 layout, whose preview lands at (8, 50):
// there they frame the preview's centre. Every layout draws them at that place relative to the
// preview (scaled with a preview larger than 160 x 120).
inline constexpr ClientPoint kMarksPreviewOrigin = {8, 50};

constexpr ClientPoint AimingMarkPoint(ClientPoint mark, ClientPoint previewOrigin, int previewWidth = 160,
                                      int previewHeight = 120) {
  return {previewOrigin.x + (mark.x - kMarksPreviewOrigin.x) * previewWidth / 160,
          previewOrigin.y + (mark.y - kMarksPreviewOrigin.y) * previewHeight / 120};
}

// The logo's top-left corner in the client area.
inline constexpr ClientPoint kLogoPosition = {22, 5};

// The preview's top-left corner: centred horizontally, and vertically about the centre of the
// whole window, then moved up by the menu bar and down by 25 pixels. A 240 x 320 window with a
// 26-pixel menu bar puts it at (40, 99).
constexpr ClientPoint PreviewPosition(int windowWidth, int windowHeight, int menuHeight, int previewWidth = 160,
                                      int previewHeight = 120) {
  const int previewX = (windowWidth - previewWidth) >> 1;
  const int previewYBase = (windowHeight - previewHeight) >> 1;
  return {previewX, previewYBase - menuHeight + 25};
}

struct WindowSize {
  int width;
  int height;
};

// The window for a preview larger than 160 x 120: the layout's window grown by as much as the
// preview exceeds that size, so that the preview lands where the 160 x 120 one does and the
// logo, the menu bar and the margins round it keep their places.
constexpr WindowSize WindowSizeForPreview(WindowSize layout, int previewWidth, int previewHeight) {
  return {layout.width + std::max(previewWidth - 160, 0), layout.height + std::max(previewHeight - 120, 0)};
}

}  // namespace reader
