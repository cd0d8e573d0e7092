#pragma once
// Where the screen capture gets its frozen picture of the desktop. The program grabs the real
// screen; tests hand in a picture of their own.

#include <QImage>

namespace editor_qt {

enum class ScreenGrabStatus {
  kGrabbed,
  kNotAllowed,  // a Wayland session: clients may not read the screen
  kFailed,      // the platform gave no picture
};

struct ScreenGrab {
  ScreenGrabStatus status = ScreenGrabStatus::kFailed;
  QImage picture;  // the whole primary screen, device pixels, when grabbed
};

class ScreenGrabber {
 public:
  virtual ~ScreenGrabber() = default;
  virtual ScreenGrab GrabScreen() = 0;
};

// True when the program runs as a Wayland client, or in a Wayland session without an X server.
bool IsWaylandSession();

// The primary screen through the X server. On Wayland it does not try: the compositor would hand
// back a black picture, which the user would take for a screen without a symbol.
class DesktopScreenGrabber final : public ScreenGrabber {
 public:
  ScreenGrab GrabScreen() override;
};

}  // namespace editor_qt
