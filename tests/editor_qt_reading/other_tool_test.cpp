// A symbol made by another QR tool, read from files of both formats and from the screen.

#include <QPainter>

#include "editor/qt/screen_capture_dialog.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

// Gets a picture of the card from qrencode and feeds it to the editor by two routes: the Open
// command on saved files, and a rectangle marked on a made-up desktop. Both routes must end in the
// same name card fields, which ExpectCard checks after Reset has cleared the traces of the
// previous route. The last test needs only the shared reading fixture and makes its own symbols
// from UTF-8 texts. Without qrencode the tests skip.
const QString kCard = QStringLiteral("MECARD:N:Yamada,Taro;TEL:0312345678;EMAIL:taro@example.jp;;");

class OtherToolTest : public ReadingTest {
 protected:
  void SetUp() override {
    // When qrencode cannot be run, the bytes are empty and the image is null; a skip in SetUp also
    // keeps the test body from running.
    symbol_ = QImage::fromData(QrencodePng(kCard));
    if (symbol_.isNull()) GTEST_SKIP() << "qrencode is not there";
  }

  void ExpectCard(const char* source) {
    EXPECT_EQ(Messages(), std::vector<std::string>()) << source;
    EXPECT_EQ(input().ActiveTab(), editor::kTabNameCard) << source;
    EXPECT_EQ(Field(editor::kFieldName), QStringLiteral("Yamada Taro")) << source;
    EXPECT_EQ(Field(editor::kFieldTel1), QStringLiteral("0312345678")) << source;
    EXPECT_EQ(Field(editor::kFieldAddr1), QStringLiteral("taro@example.jp")) << source;
  }

  // Without this, fields filled by one route could satisfy the checks of the next; starting on the
  // text tab makes ExpectCard prove a switch.
  void Reset() {
    input().ClearTab(editor::kTabNameCard);
    input().SetActiveTab(editor::kTabText);
  }

  QImage symbol_;
};

TEST_F(OtherToolTest, ItsSymbolIsReadFromFilesAndFromTheScreen) {
  for (const char* name : {"qrencode.bmp", "qrencode.jpg"}) {
    Reset();
    const std::string path = TempPath(name);
    ASSERT_TRUE(symbol_.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path)));
    Open(path);
    ExpectCard(name);
  }

  Reset();
  QImage desktop(640, 480, QImage::Format_RGB32);
  desktop.fill(Qt::white);
  // The temporary painter ends with this statement, so the desktop is no longer being painted on
  // when it is handed to the grabber.
  QPainter(&desktop).drawImage(QPoint(200, 100), symbol_);
  grabber_.grab = {ScreenGrabStatus::kGrabbed, desktop};
  // Armed before the command is triggered, because the handler has to act while the dialog is
  // open.
  OnNextModal<CScreenCaptureDlg>([this](CScreenCaptureDlg& capture) {
    const QPoint from(190, 90);
    // Leaves 10 pixels around the symbol: it starts at (200, 100), the mark at (190, 90), and the
    // far corner lies 10 past its width and height.
    const QPoint to = QPoint(210, 110) + QPoint(symbol_.width(), symbol_.height());
    QTest::mousePress(&capture, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&capture, to);
    QTest::mouseRelease(&capture, Qt::LeftButton, Qt::NoModifier, to);
  });
  frame_->Action(kCmdScreenRead)->trigger();
  ExpectCard("screen");
}

// Phones and most tools write UTF-8 without saying so; the forms show it as written.
TEST_F(ReadingTest, UtfEightSymbolsOfAnotherToolReadAsWritten) {
  struct Case {
    QString content;
    editor::FormField field;
    QString shown;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("MECARD:N:山田,太郎;TEL:0312345678;;"), editor::kFieldName, QStringLiteral("山田 太郎")},
      {QStringLiteral("こんにちは世界"), editor::kFieldTextData, QStringLiteral("こんにちは世界")},
  };
  for (const Case& c : cases) {
    const QImage symbol = QImage::fromData(QrencodePng(c.content));
    if (symbol.isNull()) GTEST_SKIP() << "qrencode is not there";
    const std::string path = TempPath("utf8.bmp");
    ASSERT_TRUE(symbol.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path)));
    // All cases share one window, so a field left from an earlier case must not answer for this
    // one.
    for (int tab = 0; tab < editor::kTabCount; ++tab) input().ClearTab(tab);
    Open(path);
    EXPECT_EQ(Field(c.field), c.shown) << c.content.toStdString();
  }
  EXPECT_EQ(Messages(), std::vector<std::string>());
}

}  // namespace
}  // namespace editor_qt
