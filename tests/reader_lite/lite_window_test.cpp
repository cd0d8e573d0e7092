// tagsprite-lite's window on the offscreen platform: its title and menus, its About box, and a
// preview drawn without aiming marks.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

#include "reader/qt/reader_window.h"
#include "reader_lite/qt/lite_window_look.h"
#include "reader_lite/wiring/lite_dispatch_services.h"

namespace reader_lite {
namespace {

// Builds a ReaderWindow with the lite look and a decode thread factory backed by
// LiteDispatchServices, then checks it through its actions and grabbed pixels. The fixture's
// constructor makes a window with an empty frame size, and a test that needs another size calls
// MakeWindow again. Preview tests show the window, hand it a picture, run the event loop and only
// then grab the view.
class LiteWindowTest : public ::testing::Test {
 protected:
  LiteWindowTest() { MakeWindow({}); }

  void MakeWindow(reader::FrameSize frameSize) {
    // The old window goes before the new one is made, because the hook below replaces services_,
    // to which the old window's thread factory was given a reference.
    window_.reset();
    reader_qt::ReaderWindowHooks hooks;
    hooks.shell.frameSize = frameSize;
    hooks.look = &kLiteWindowLook;
    hooks.makeDecodeThread = [this](const reader::DispatchSeams& seams) {
      services_ = std::make_unique<LiteDispatchServices>(seams, true, stdout, ::testing::TempDir());
      return LiteDecodeThreadFactory(*services_);
    };
    window_ = std::make_unique<reader_qt::ReaderWindow>(std::move(hooks));
  }

  // Declared before window_ so that it is destroyed after it: members go in reverse order.
  std::unique_ptr<LiteDispatchServices> services_;
  std::unique_ptr<reader_qt::ReaderWindow> window_;
};

TEST_F(LiteWindowTest, TitleMenusAndNoOnlineUpdate) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Tagsprite"));
  const QList<QAction*> bar = window_->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("选项"));
  ASSERT_NE(bar[0]->menu(), nullptr);
  ASSERT_EQ(bar[0]->menu()->actions().size(), 1);
  EXPECT_EQ(bar[0]->menu()->actions()[0]->text(), QStringLiteral("退出"));
  EXPECT_EQ(bar[1]->text(), QStringLiteral("关于"));
  EXPECT_EQ(window_->onlineUpdateAction(), nullptr);
}

TEST_F(LiteWindowTest, PreviewIsDrawnWithoutAimingMarks) {
  window_->show();
  const std::vector<std::uint8_t> grey(160 * 120 * 3, 128);
  window_->view()->SetPreview(grey, 160, 120);
  QApplication::processEvents();
  const QImage shot = window_->view()->grab().toImage();
  // The grab covers the whole view, so the picture's own middle (80, 60) has to be shifted by the
  // preview's origin.
  const QPoint centre = window_->view()->previewOrigin() + QPoint(80, 60);
  EXPECT_EQ(shot.pixelColor(centre), QColor(128, 128, 128));
  int red = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) red += shot.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
  }
  EXPECT_EQ(red, 0);
}

TEST_F(LiteWindowTest, ALargerPreviewFitsTheWindowWithTheLogoAboveIt) {
  MakeWindow({640, 480});
  window_->show();
  const std::vector<std::uint8_t> grey(640 * 480 * 3, 128);
  window_->view()->SetPreview(grey, 640, 480);
  QApplication::processEvents();
  const QRect preview(window_->view()->previewOrigin(), QSize(640, 480));
  EXPECT_TRUE(window_->view()->rect().contains(preview));
  const QImage shot = window_->view()->grab().toImage();
  // QRect::bottomRight is inclusive, here the origin plus (639, 479), so grey at this point means
  // the last preview pixel was drawn.
  EXPECT_EQ(shot.pixelColor(preview.bottomRight()), QColor(128, 128, 128));
  EXPECT_NE(shot.pixelColor(26, 23), QColor(Qt::white));  // the logo at (22, 5), clear of the preview
}

TEST_F(LiteWindowTest, AboutBoxSaysTheVersion) {
  window_->show();
  QString title;
  bool versionShown = false;
  // Set before trigger(), which does not return while the modal box is open; the timer fires
  // inside the box's own event loop.
  QTimer::singleShot(50, [&] {
    auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (about == nullptr) return;
    title = about->windowTitle();
    for (const QLabel* label : about->findChildren<QLabel*>()) {
      versionShown = versionShown || label->text() == QStringLiteral("Tagsprite Version 2.0");
    }
    about->done(1);
  });
  window_->aboutAction()->trigger();
  EXPECT_EQ(title, QStringLiteral("Tagsprite"));
  EXPECT_TRUE(versionShown);
}

}  // namespace
}  // namespace reader_lite
