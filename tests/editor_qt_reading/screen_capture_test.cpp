// The screen capture over a picture handed in for the screen: a marked symbol is read, a small
// rectangle and Escape close it silently, the hatch and the marked area show as drawn.

#include <QPainter>

#include "editor/qt/screen_capture_dialog.h"
#include "editor/qt/symbol_image.h"
#include "form_cases.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

constexpr QPoint kSymbolAt(120, 90);

// A light grey desktop with the bookmark symbol at kSymbolAt, four pixels a module.
QImage DesktopWithSymbol(int* side = nullptr) {
  const editor::SymbolBitmap symbol = SymbolOf(FormCases()[2].content);
  const int scaled = symbol.side() * kModuleSize;
  if (side != nullptr) *side = scaled;
  QImage desktop(640, 480, QImage::Format_RGB32);
  desktop.fill(QColor(230, 230, 230));
  QPainter painter(&desktop);
  painter.drawImage(QRect(kSymbolAt, QSize(scaled, scaled)), SymbolImage(symbol));
  return desktop;
}

class ScreenCaptureTest : public ReadingTest {
 protected:
  ScreenCaptureTest() { grabber_.grab = {ScreenGrabStatus::kGrabbed, DesktopWithSymbol(&symbolSide_)}; }

  // Marks from `from` to `to` on the capture once it is up, then reads the screen.
  void MarkAndRead(QPoint from, QPoint to) {
    OnNextModal<CScreenCaptureDlg>([from, to](CScreenCaptureDlg& capture) {
      QTest::mousePress(&capture, Qt::LeftButton, Qt::NoModifier, from);
      QTest::mouseMove(&capture, (from + to) / 2);
      QTest::mouseMove(&capture, to);
      QTest::mouseRelease(&capture, Qt::LeftButton, Qt::NoModifier, to);
    });
    frame_->Action(kCmdScreenRead)->trigger();
  }

  int symbolSide_ = 0;
};

TEST_F(ScreenCaptureTest, MarkedSymbolFillsItsFormAsAnUntitledFile) {
  state().RecordTabFile(editor::kTabBookmark, TempPath("earlier.bmp"));
  const QPoint farCorner = kSymbolAt + QPoint(symbolSide_ + 10, symbolSide_ + 10);
  MarkAndRead(farCorner, kSymbolAt - QPoint(10, 10));  // from the bottom right up

  EXPECT_EQ(Messages(), std::vector<std::string>());
  EXPECT_EQ(input().ActiveTab(), editor::kTabBookmark);
  EXPECT_EQ(Field(editor::kFieldTitle), QStringLiteral("例の店"));
  EXPECT_EQ(Field(editor::kFieldUrl), QStringLiteral("http://example.jp/shop"));
  EXPECT_EQ(state().tabFile(editor::kTabBookmark).path, "");
  EXPECT_EQ(state().tabFile(editor::kTabBookmark).name, "無題");
  EXPECT_FALSE(state().IsTabModified(editor::kTabBookmark));
}

TEST_F(ScreenCaptureTest, SmallRectangleAndEscapeCloseWithoutAMessage) {
  MarkAndRead(QPoint(100, 80), QPoint(119, 380));  // 19 x 300 across the symbol
  OnNextModal<CScreenCaptureDlg>([](CScreenCaptureDlg& capture) { QTest::keyClick(&capture, Qt::Key_Escape); });
  frame_->Action(kCmdScreenRead)->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>());
  EXPECT_EQ(Field(editor::kFieldTitle), QString());
  EXPECT_EQ(input().ActiveTab(), editor::kTabNameCard);
}

TEST_F(ScreenCaptureTest, FailuresShowTheirMessage) {
  MarkAndRead(QPoint(400, 300), QPoint(500, 400));  // bare desktop
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"ＱＲコードシンボルが検出できない、または\r\n読み取ることができませんでした。"});

  grabber_.grab = {ScreenGrabStatus::kNotAllowed, {}};
  prompt_.ClearShown();
  frame_->Action(kCmdScreenRead)->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kScreenNotAllowedMessage)});
  EXPECT_EQ(Field(editor::kFieldTitle), QString());
}

TEST(ScreenCaptureDialog, ShowsTheFrozenPictureHatchedExceptTheMarkedRectangle) {
  QImage white(200, 150, QImage::Format_RGB32);
  white.fill(Qt::white);
  CScreenCaptureDlg capture(white);
  capture.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&capture));
  const QPoint from(40, 30);
  const QPoint to(100, 90);
  QTest::mousePress(&capture, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&capture, to);
  EXPECT_EQ(capture.markedRect(), QRect(from, to - QPoint(1, 1)));
  EXPECT_EQ(capture.cursor().shape(), Qt::BitmapCursor);

  const QImage shown = capture.grab(QRect(0, 0, 200, 150)).toImage();
  const auto countDark = [&shown](const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
  };
  EXPECT_EQ(countDark(QRect(0, 0, 8, 8)), 16);                             // the hatch: 2 in 8 pixels
  EXPECT_EQ(countDark(QRect(from + QPoint(1, 1), to - QPoint(2, 2))), 0);  // inside the mark: clear
  int greyDots = 0;  // along the top edge of the mark: a dotted grey outline on white
  for (int x = from.x(); x < to.x(); ++x) {
    const QRgb pixel = shown.pixel(x, from.y());
    greyDots += pixel == qRgb(96, 96, 96) ? 1 : 0;
    EXPECT_TRUE(pixel == qRgb(96, 96, 96) || pixel == qRgb(255, 255, 255)) << x;
  }
  EXPECT_GT(greyDots, (to.x() - from.x()) / 4);
  EXPECT_LT(greyDots, to.x() - from.x());
  QTest::mouseRelease(&capture, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace
}  // namespace editor_qt
