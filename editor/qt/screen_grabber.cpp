#include "editor/qt/screen_grabber.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace editor_qt {

bool IsWaylandSession() {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
  return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("DISPLAY");
}

ScreenGrab DesktopScreenGrabber::GrabScreen() {
  if (IsWaylandSession()) return {ScreenGrabStatus::kNotAllowed, {}};
  // Lets the menu that gave the command go and the windows beneath it repaint first.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  QImage picture = screen->grabWindow(0).toImage();
  if (picture.isNull()) return {};
  return {ScreenGrabStatus::kGrabbed, std::move(picture)};
}

}  // namespace editor_qt
