#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/qt/about_box.h"
#include "editor/qt/app_info.h"

namespace editor_qt {
namespace {

class AboutBoxTest : public testing::Test {
 protected:
  AboutBoxTest() : box_(opener_) {
    box_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box_));
  }

  QPoint Inside() const { return box_.Link()->rect().center(); }
  QPoint Outside() const { return box_.Link()->rect().bottomRight() + QPoint(20, 20); }

  // Must stay declared before `box_`, which is constructed with it and destroyed first.
  RecordingOpener opener_;
  CAboutBox box_;
};

TEST_F(AboutBoxTest, PressAndReleaseOverTheLinkOpensTheMakersPage) {
  QTest::mousePress(box_.Link(), Qt::LeftButton, {}, Inside());
  QTest::mouseRelease(box_.Link(), Qt::LeftButton, {}, Inside());
  ASSERT_EQ(opener_.opened().size(), 1u);
  EXPECT_EQ(opener_.opened()[0], kMakerUrl);
  // The release ends the hover state too, although the mouse is still over the link.
  EXPECT_FALSE(box_.Link()->hovered());
}

TEST_F(AboutBoxTest, PressingOverTheLinkAndReleasingElsewhereOpensNothing) {
  QTest::mousePress(box_.Link(), Qt::LeftButton, {}, Inside());
  QTest::mouseMove(box_.Link(), Outside());
  QTest::mouseRelease(box_.Link(), Qt::LeftButton, {}, Outside());
  // Nor does a release over the link after a press elsewhere.
  QTest::mousePress(box_.Link(), Qt::LeftButton, {}, Outside());
  QTest::mouseRelease(box_.Link(), Qt::LeftButton, {}, Inside());
  EXPECT_TRUE(opener_.opened().empty());
}

TEST_F(AboutBoxTest, TheLinkTurnsOrangeUnderTheMouseAndDarkBlueAgainOutside) {
  EXPECT_EQ(box_.Link()->TextColour(), QColor(0, 0, 128));
  QTest::mousePress(box_.Link(), Qt::LeftButton, {}, Inside());
  EXPECT_EQ(box_.Link()->TextColour(), QColor(255, 128, 0));
  // No release comes first: the colour changes back while the button is still down.
  QTest::mouseMove(box_.Link(), Outside());
  EXPECT_EQ(box_.Link()->TextColour(), QColor(0, 0, 128));
  EXPECT_EQ(box_.Link()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutBoxTest, ShowsTheProductTheNoticeAndAWhiteBackground) {
  EXPECT_EQ(box_.windowTitle(), QStringLiteral("Varnel Glyphwrightのﾊﾞｰｼﾞｮﾝ情報"));
  // Only the end of the notice is compared; the text before it may change freely.
  EXPECT_TRUE(box_.Notice()->toPlainText().endsWith(
      QStringLiteral("\nPortions of this software are based in part on the work of the Independent JPEG Group.")));
  EXPECT_EQ(box_.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(AboutBoxTest, ShowsTheProductAndItsVersion) {
  QStringList texts;
  for (const QLabel* label : box_.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Varnel Glyphwright"))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("for Cellular Phones Version 2.11"))) << texts.join('|').toStdString();
}

}  // namespace
}  // namespace editor_qt
