// The desktop grabber on a real X server (run the suite with QT_QPA_PLATFORM=xcb, for instance
// under xvfb-run): a symbol shown in a window is in the picture and decodes.

#include <QGuiApplication>
#include <QLabel>

#include "editor/qt/screen_capture_dialog.h"
#include "editor/qt/screen_grabber.h"
#include "editor/qt/symbol_image.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

TEST(DesktopScreenGrabber, PictureHoldsWhatTheScreenShows) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
  const editor::SymbolBitmap symbol = SymbolOf(QStringLiteral("MEBKM:TITLE:x;URL:http://example.jp/;;"));
  QLabel window;
  window.setPixmap(QPixmap::fromImage(SymbolImage(symbol).scaled(symbol.side() * 4, symbol.side() * 4)));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(200);

  DesktopScreenGrabber grabber;
  const ScreenGrab grab = grabber.GrabScreen();
  ASSERT_EQ(grab.status, ScreenGrabStatus::kGrabbed);
  std::string text;
  EXPECT_EQ(DecodeScreenArea(grab.picture, grab.picture.rect(), text), editor_decoder::DecodeOk);
  EXPECT_EQ(text, "MEBKM:TITLE:x;URL:http://example.jp/;;");
}

}  // namespace
}  // namespace editor_qt
