// Dialogs 306 and 307 with their texts from the resources, their soft keys and menus, and the
// web actions running through them as a user drives them.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "reader/actions/web_actions.h"
#include "reader/qt/favourite_dialog.h"
#include "reader/qt/qt_text.h"
#include "reader/qt/qt_web_dialogs.h"
#include "reader/qt/url_result_dialog.h"
#include "tests/reader/reader_doubles.h"
#include "tests/support/run_program.h"

namespace reader_qt {
namespace {

using reader::UrlDialogCommand;

// Checks the URL and favourite dialogs alone, by their texts and by how they end, and then as
// BookmarkAction opens them. In that last test the record's text leads to the URL dialog, from
// there to the favourite dialog, and finally to a shortcut file and a message in the scripted
// prompt. The action blocks while a dialog is open, so a timer plays the user.
QStringList LabelsOf(const QWidget& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

TEST(UrlResultDialogTest, ShowsTheUrlWithTheResourceTexts) {
  const reader::ResourceModule chinese = reader::ResourceModule::BuiltIn();
  UrlResultDialog dialog(chinese, u"http://shop.test/a\r\n");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("加入網址"));
  EXPECT_EQ(LabelsOf(dialog), QStringList{QStringLiteral("偵測結果:")});
  // The URL went in with CR LF; QPlainTextEdit holds lines as blocks, so toPlainText gives a
  // single \n back.
  EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("edit1012")->toPlainText(), QStringLiteral("http://shop.test/a\n"));
  EXPECT_EQ(dialog.softKeys()->leftKey()->text(), QStringLiteral("功能表"));
  EXPECT_EQ(dialog.softKeys()->rightKey()->text(), QStringLiteral("取消"));
  EXPECT_EQ(dialog.addFavouriteAction()->text(), QStringLiteral("加入我的最愛"));
  EXPECT_EQ(dialog.openUrlAction()->text(), QStringLiteral("開啟網址"));

  // The same dialog class shows English with this module, so its texts come from the module and
  // not from the dialog.
  const auto english = reader::ResourceModule::ForLanguage(TAGSPRITE_DATA_DIR, 0x0409);
  UrlResultDialog englishDialog(english, u"http://x");
  EXPECT_EQ(englishDialog.windowTitle(), QStringLiteral("Add URL"));
  EXPECT_EQ(englishDialog.softKeys()->leftKey()->text(), QStringLiteral("Menu"));
  EXPECT_EQ(englishDialog.openUrlAction()->text(), QStringLiteral("Open URL"));
}

TEST(UrlResultDialogTest, EachCommandEndsTheDialog) {
  const reader::ResourceModule resources = reader::ResourceModule::BuiltIn();
  const struct {
    int choice;  // 0 menu "add", 1 menu "open", 2 right key, 3 Escape
    UrlDialogCommand command;
  } cases[] = {{0, UrlDialogCommand::kAddFavourite},
               {1, UrlDialogCommand::kOpenUrl},
               {2, UrlDialogCommand::kCancel},
               {3, UrlDialogCommand::kCancel}};
  for (const auto& c : cases) {
    UrlResultDialog dialog(resources, u"http://x");
    // Shown without a nested event loop, so the test can go on and drive it; being visible first
    // also gives the isVisible check below its meaning.
    dialog.show();
    switch (c.choice) {
      case 0: dialog.addFavouriteAction()->trigger(); break;
      case 1: dialog.openUrlAction()->trigger(); break;
      case 2: dialog.softKeys()->rightKey()->click(); break;
      default: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    }
    EXPECT_FALSE(dialog.isVisible()) << c.choice;
    EXPECT_EQ(dialog.command(), c.command) << c.choice;
  }
}

TEST(FavouriteDialogTest, EditsComeBackWithTheUrlsLineBreak) {
  const reader::ResourceModule resources = reader::ResourceModule::BuiltIn();
  FavouriteDialog dialog(resources, u"Shop", u"http://shop.test/a\r\n");
  EXPECT_EQ(LabelsOf(dialog), (QStringList{QStringLiteral("我的最愛名稱 :"), QStringLiteral("我的最愛網址 :")}));
  EXPECT_EQ(dialog.findChild<QLineEdit*>("edit1015")->text(), QStringLiteral("Shop"));
  // The line edit shows the address without its CR LF, yet url() must still return it with the
  // line break, as the last check of this test requires.
  EXPECT_EQ(dialog.findChild<QLineEdit*>("edit1012")->text(), QStringLiteral("http://shop.test/a"));
  EXPECT_EQ(dialog.softKeys()->leftKey()->text(), QStringLiteral("確認"));
  dialog.nameEdit()->setText(QStringLiteral("我的店"));
  EXPECT_EQ(dialog.name(), u"我的店");
  EXPECT_EQ(dialog.url(), u"http://shop.test/a\r\n");
}

// Clicks through the dialogs as they open: "add to favourites", then a new name and OK.
TEST(QtWebDialogsTest, BookmarkIsSavedAsAFavouriteThroughTheDialogs) {
  const reader::ResourceModule resources = reader::ResourceModule::BuiltIn();
  QWidget window;
  window.resize(240, 320);
  QtWebDialogs dialogs(resources, &window);
  reader::test::ScriptedPrompt prompt;
  reader::test::RecordingWindow mainWindow;
  reader::test::RecordingLauncher launcher;
  const std::filesystem::path favourites = std::filesystem::path(::testing::TempDir()) / "qt-favourites";
  // Removes an earlier run's Shop.url, which could otherwise satisfy the file check below; the
  // folder does not exist when the action starts.
  std::filesystem::remove_all(favourites);
  // The context holds plain pointers to the locals above, which must therefore outlive the
  // BookmarkAction call.
  reader::ActionContext context;
  context.resources = &resources;
  context.prompt = &prompt;
  context.mainWindow = &mainWindow;
  context.launcher = &launcher;
  context.webDialogs = &dialogs;
  context.paths.favouritesFolder = favourites;

  // 0 waits for the URL dialog, 1 for the favourite dialog, 2 is done. The step keeps later ticks
  // from acting on a dialog that was already handled.
  int step = 0;
  QTimer driver;
  // Runs from the event loop of whichever dialog is open. With no modal widget both casts give
  // null and the tick does nothing.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (auto* url = qobject_cast<UrlResultDialog*>(QApplication::activeModalWidget()); url != nullptr && step == 0) {
      EXPECT_EQ(url->size(), window.size());
      url->addFavouriteAction()->trigger();
      step = 1;
    } else if (auto* favourite = qobject_cast<FavouriteDialog*>(QApplication::activeModalWidget());
               favourite != nullptr && step == 1) {
      // Replaces the name, so the file is called Shop.url although the record's title is 店.
      favourite->nameEdit()->setText(QStringLiteral("Shop"));
      favourite->softKeys()->leftKey()->click();
      step = 2;
    }
  });
  driver.start(10);
  reader::ResultRecord record;
  // Zeroes the whole record, since only its type and text are filled in below.
  std::memset(&record, 0, sizeof record);
  record.type = reader::TypeMebkm;
  reader::CopyField(record.text, u"MEBKM:TITLE:店;URL:shop.test/a;;");
  reader::WorkBuffers buffers;
  reader::BookmarkAction(context, record, buffers);
  driver.stop();
  EXPECT_EQ(step, 2);
  EXPECT_EQ(test_support::ReadWholeFile(favourites / "Shop.url"), "[InternetShortcut]\r\nURL=http://shop.test/a\r\n");
  ASSERT_EQ(prompt.boxes.size(), 1u);
  EXPECT_EQ(prompt.boxes[0].text, u"加入我的最愛成功");
}

}  // namespace
}  // namespace reader_qt
