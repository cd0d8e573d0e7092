// The main window: New, Save and Save As, settings across windows, clipboard, commands, layout.

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include "editor/bmp_writer.h"
#include "editor/qt/frame_layout.h"
#include "editor/qt/symbol_image.h"
#include "editor/settings_store.h"
#include "editor_decoder/decode_sources.h"
#include "frame_fixture.h"
#include "platform/text_codec.h"
#include "support/stream_targets.h"

namespace editor_qt {
namespace {

using editor::PromptIcon;

class MainFrameTest : public FrameTest {
 protected:
  // The reading is not set here, as it follows from the name. The tab counts as modified
  // afterwards, since no snapshot is taken.
  void FillNameCard() {
    LineEdit(editor::kFieldName)->setText(QStringLiteral("山田太郎"));
    LineEdit(editor::kFieldTel1)->setText(QStringLiteral("0312345678"));
    LineEdit(editor::kFieldAddr1)->setText(QStringLiteral("taro@example.jp"));
  }
};

// New asks only when the tab differs from its snapshot, so no answer is queued here. On the
// emptied tab New itself is disabled, as there is nothing left to clear.
TEST_F(MainFrameTest, NewClearsAnUnchangedTabWithoutAsking) {
  FillNameCard();
  state().TakeSnapshot(editor::kTabNameCard);  // as after a save
  frame_->New();
  EXPECT_TRUE(prompt_.shown().empty());
  EXPECT_EQ(LineEdit(editor::kFieldName)->text(), QString());
  EXPECT_EQ(LineEdit(editor::kFieldSound)->text(), QString());
  EXPECT_EQ(state().symbolState(), editor::kSymbolNoData);
  EXPECT_FALSE(frame_->Action(kCmdNew)->isEnabled());
}

TEST_F(MainFrameTest, NewOnAModifiedTabAsksAndStopsUnlessOk) {
  FillNameCard();
  // A refusal must leave the fields as they were. The tab is then still modified, so the second
  // New needs an answer of its own.
  prompt_.QueueAnswer(false);
  frame_->New();
  ASSERT_EQ(prompt_.shown().size(), 1u);
  EXPECT_EQ(prompt_.shown()[0].message, "編集中のデータが失われます。\r\nよろしいですか？");
  EXPECT_EQ(prompt_.shown()[0].icon, PromptIcon::kExclamation);
  EXPECT_EQ(LineEdit(editor::kFieldName)->text(), QStringLiteral("山田太郎"));

  prompt_.QueueAnswer(true);
  frame_->New();
  EXPECT_EQ(LineEdit(editor::kFieldName)->text(), QString());
  EXPECT_EQ(LineEdit(editor::kFieldTel1)->text(), QString());
}

TEST_F(MainFrameTest, NewOnTheBookmarkTabLeavesTheSchemeAndOnTheTextTabThePassword) {
  input().SetActiveTab(editor::kTabBookmark);
  LineEdit(editor::kFieldTitle)->setText(QStringLiteral("例"));
  prompt_.QueueAnswer(true);
  frame_->New();
  EXPECT_EQ(LineEdit(editor::kFieldUrl)->text(), QStringLiteral("http://"));
  EXPECT_EQ(LineEdit(editor::kFieldTitle)->text(), QString());

  input().SetActiveTab(editor::kTabText);
  input().SetFieldText(editor::kFieldTextData, QStringLiteral("秘密"));
  // The password and the encrypt check are not part of the text: New keeps both while it clears
  // the text.
  input().SetPasswordText(QStringLiteral("pw"));
  input().SetEncryptChecked(true);
  prompt_.QueueAnswer(true);
  frame_->New();
  EXPECT_EQ(input().FieldText(editor::kFieldTextData), QString());
  EXPECT_EQ(input().PasswordText(), QStringLiteral("pw"));
  EXPECT_TRUE(input().EncryptChecked());
}

// Reads a saved file back as UTF-8. The extension is passed as the file spells it, so JPEG in
// capitals is tried too. Failures come back as text, which then shows up in the comparison that
// fails.
std::string DecodedUtf8(const std::string& path, std::string_view extension) {
  std::string text;
  if (editor_decoder::DecodeFileByExtension(path, extension, text) != editor_decoder::DecodeOk) return "(no symbol)";
  return platform::Cp932ToUtf8(text).text.value_or("(not Shift_JIS)");
}

TEST_F(MainFrameTest, SaveAsWritesBmpAndJpegFilesThatDecodeBackAndRetitles) {
  FillNameCard();
  const std::string expected = "MECARD:N:山田太郎;SOUND:ﾔﾏﾀﾞﾀﾛｳ;TEL:0312345678;EMAIL:taro@example.jp;;";
  const std::string bmp = TempPath("card.bmp");
  chooser_.QueuePath(bmp);
  frame_->Save();  // no file yet: Save runs Save As
  ASSERT_EQ(chooser_.asked().size(), 1u);
  EXPECT_EQ(chooser_.asked()[0].initialName, QStringLiteral("無題"));
  EXPECT_EQ(chooser_.asked()[0].fileType, kBitmapType);
  EXPECT_EQ(frame_->windowTitle(), QStringLiteral("card.bmp - Varnel Glyphwright"));
  EXPECT_FALSE(state().IsTabModified(editor::kTabNameCard));
  QFile written(QString::fromStdString(bmp));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const int side = 4 * (4 * state().symbolVersion() + 25);
  // 62 bytes of headers (14 + 40 and two palette entries of 4) come before the pixels. A row has
  // one bit a pixel, padded to 32 bits: a side of 116 gives (116 + 31) / 32 * 4 = 16 bytes a row,
  // 16 * 116 = 1856, and 1918 in all.
  EXPECT_EQ(written.size(), 62 + static_cast<qint64>((side + 31) / 32 * 4) * side);
  EXPECT_EQ(DecodedUtf8(bmp, "bmp"), expected);

  const std::string jpeg = TempPath("card.JPEG");
  chooser_.QueuePath(jpeg);
  frame_->SaveAs();
  EXPECT_EQ(chooser_.asked()[1].initialName, QStringLiteral("card.bmp"));
  EXPECT_EQ(frame_->windowTitle(), QStringLiteral("card.JPEG - Varnel Glyphwright"));
  // The file starts with the format's signature and reads back as the content.
  auto expectWritten = [&](const std::string& path, const QByteArray& signature, const char* extension) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    EXPECT_EQ(file.read(signature.size()), signature) << path;
    EXPECT_EQ(DecodedUtf8(path, extension), expected);
  };
  expectWritten(jpeg, QByteArray("\xFF\xD8\xFF"), "JPEG");

  // The next Save As offers the JPEG type for a JPEG tab file.
  const std::string png = TempPath("card.png");
  chooser_.QueuePath(png);
  frame_->SaveAs();
  // The type offered follows the tab's current file, here card.JPEG; the PNG file just saved
  // decides the next one below.
  EXPECT_EQ(chooser_.asked()[2].fileType, kJpegType);

  // PNG beside the design's two types, and Ctrl+Shift+S for Save As.
  expectWritten(png, QByteArray("\x89PNG"), "png");
  chooser_.QueuePath(std::nullopt);
  EXPECT_TRUE(frame_->Action(kCmdSaveAs)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+S"))));
  frame_->Action(kCmdSaveAs)->trigger();
  ASSERT_EQ(chooser_.asked().size(), 4u);
  EXPECT_EQ(chooser_.asked()[3].fileType, kPngType);
  EXPECT_EQ(SaveFileFilters(),
            (QStringList{QStringLiteral("ビットマップ ファイル (*.bmp)"), QStringLiteral("JPEG 形式 (*.jpg *.jpeg)"),
                         QStringLiteral("PNG 形式 (*.png)")}));
}

// Enter in Save As writes where the user saved last, not into the folder the program started in.
TEST_F(MainFrameTest, SaveAsStartsInTheFolderOfTheLastSave) {
  FillNameCard();
  const std::string folder = TempPath("cards");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
  chooser_.QueuePath(folder + "/card.bmp");
  frame_->SaveAs();
  ASSERT_EQ(chooser_.asked().size(), 1u);
  EXPECT_EQ(chooser_.asked()[0].initialFolder, "");  // nothing saved yet: the dialog's own choice
  // No path is queued, so this dialog is cancelled, and so is the one for the text tab. Only what
  // they were asked matters.
  frame_->SaveAs();
  EXPECT_EQ(chooser_.asked()[1].initialFolder, folder);
  EXPECT_EQ(chooser_.asked()[1].initialName, QStringLiteral("card.bmp"));

  // A new, untitled tab starts there too.
  input().SetActiveTab(editor::kTabText);
  input().SetFieldText(editor::kFieldTextData, QStringLiteral("text"));
  frame_->SaveAs();
  EXPECT_EQ(chooser_.asked()[2].initialFolder, folder);
  EXPECT_EQ(chooser_.asked()[2].initialName, QStringLiteral("無題"));
}

TEST_F(MainFrameTest, SaveWritesToTheTabFileAgainAndTakesTheSnapshot) {
  FillNameCard();
  const std::string bmp = TempPath("again.bmp");
  chooser_.QueuePath(bmp);
  frame_->SaveAs();
  // With the file gone, its existence afterwards proves that Save wrote it. The changed memo
  // proves that the snapshot was taken anew.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(bmp)));
  LineEdit(editor::kFieldMemo)->setText(QStringLiteral("メモ"));
  EXPECT_TRUE(state().IsTabModified(editor::kTabNameCard));
  frame_->Save();
  EXPECT_EQ(chooser_.asked().size(), 1u);  // no dialog this time
  EXPECT_TRUE(QFile::exists(QString::fromStdString(bmp)));
  EXPECT_FALSE(state().IsTabModified(editor::kTabNameCard));
}

TEST_F(MainFrameTest, AFailedSaveAsIsReportedAndChangesNothing) {
  FillNameCard();
  // The folder does not exist, so the write fails with ENOENT. The detail joins the path and the
  // system's own text for that error, converted from the local encoding to UTF-8.
  const std::string path = TempPath("missing-folder/card.jpg");
  chooser_.QueuePath(path);
  frame_->SaveAs();
  ASSERT_FALSE(prompt_.shown().empty());
  EXPECT_EQ(prompt_.shown().back().message, "ファイル保存中にエラーが発生しました。");
  EXPECT_EQ(prompt_.shown().back().icon, PromptIcon::kExclamation);
  EXPECT_EQ(prompt_.shown().back().detail, path + "\n" + QString::fromLocal8Bit(std::strerror(ENOENT)).toStdString());
  EXPECT_EQ(frame_->windowTitle(), QStringLiteral("無題 - Varnel Glyphwright"));
  // The tab gets its path and snapshot only from a save that worked, so a failure leaves it
  // untitled and modified.
  EXPECT_TRUE(state().tabFile(editor::kTabNameCard).path.empty());
  EXPECT_TRUE(state().IsTabModified(editor::kTabNameCard));
}

TEST_F(MainFrameTest, ASaveToAFifoIsRefusedWithTheCauseAndWritesNothing) {
  FillNameCard();
  // The target already exists, but as a pipe. The save must be refused with ENOTSUP, send no byte
  // into it and leave it in place instead of putting a regular file there.
  test_support::OpenFifo fifo(TempPath("card.bmp"));
  ASSERT_TRUE(fifo.ready());
  chooser_.QueuePath(fifo.path());
  frame_->SaveAs();
  ASSERT_FALSE(prompt_.shown().empty());
  EXPECT_EQ(prompt_.shown().back().message, "ファイル保存中にエラーが発生しました。");
  EXPECT_EQ(prompt_.shown().back().detail,
            fifo.path() + "\n" + QString::fromLocal8Bit(std::strerror(ENOTSUP)).toStdString());
  EXPECT_TRUE(test_support::IsFifo(fifo.path()));
  EXPECT_EQ(fifo.Drain(), "");
  EXPECT_TRUE(state().tabFile(editor::kTabNameCard).path.empty());
}

TEST_F(MainFrameTest, SaveCommandsNeedASymbolAndNewNeedsData) {
  EXPECT_FALSE(frame_->Action(kCmdSave)->isEnabled());
  EXPECT_FALSE(frame_->Action(kCmdSaveAs)->isEnabled());
  EXPECT_FALSE(frame_->Action(kCmdNew)->isEnabled());
  LineEdit(editor::kFieldMemo)->setText(QString(200, u'x'));
  EXPECT_TRUE(frame_->Action(kCmdSave)->isEnabled());
  parameters().VersionList()->setCurrentIndex(1);
  parameters().AutoExtentBox()->click();  // off: the text no longer fits version 1
  ASSERT_EQ(state().symbolState(), editor::kSymbolCapacityExceeded);
  EXPECT_FALSE(frame_->Action(kCmdSave)->isEnabled());
  EXPECT_FALSE(frame_->Action(kCmdSaveAs)->isEnabled());
  // New depends on the data alone, so it stays enabled for a text that has no symbol.
  EXPECT_TRUE(frame_->Action(kCmdNew)->isEnabled());
}

TEST_F(MainFrameTest, SettingsSurviveACloseAndASavedTabComesBackEmpty) {
  FillNameCard();
  input().SetActiveTab(editor::kTabMail);
  LineEdit(editor::kFieldMailTo)->setText(QStringLiteral("hanako@example.jp"));
  chooser_.QueuePath(TempPath("mail.bmp"));
  frame_->SaveAs();  // the mail tab is saved, the name card is not
  parameters().LevelList()->setCurrentIndex(3);
  ReopenFrame();
  EXPECT_EQ(input().ActiveTab(), editor::kTabMail);
  EXPECT_EQ(parameters().LevelIndex(), 3);
  EXPECT_EQ(LineEdit(editor::kFieldName)->text(), QStringLiteral("山田太郎"));
  EXPECT_EQ(LineEdit(editor::kFieldSound)->text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
  // The saved tab's text is not carried over, while the unsaved name card above comes back whole.
  EXPECT_EQ(LineEdit(editor::kFieldMailTo)->text(), QString());
  EXPECT_TRUE(state().IsTabModified(editor::kTabNameCard));  // loaded texts count as unsaved
}

TEST_F(MainFrameTest, AStoredMenuNoOfTwoOpensOnTheBookmarkPage) {
  // The old window goes first, then the file is written, then a new window reads it. The stored
  // title alone is enough for a symbol, although the file has no URL.
  frame_.reset();
  WriteSettings("[Setting]\nMenuNo=2\nTitle=Example\n");
  OpenFrame();
  EXPECT_EQ(input().ActiveTab(), editor::kTabBookmark);
  EXPECT_EQ(QApplication::focusWidget(), input().EditOf(editor::kFieldTitle));
  EXPECT_EQ(LineEdit(editor::kFieldUrl)->text(), QStringLiteral("http://"));
  EXPECT_EQ(state().symbolState(), editor::kSymbolShown);
}

TEST_F(MainFrameTest, StoredSecretsThatCannotBeReadAreToldOnceNamingTheKeyFile) {
  frame_.reset();
  editor::Settings stored;
  // A password among the settings makes SaveSettings write the key file, whose mode the chmod
  // below then widens.
  stored.encPwd = "pw";
  std::array<std::string, editor::kFieldCount> snapshots{};
  ASSERT_TRUE(editor::SaveSettings(Files(), editor::Settings{}, stored, snapshots));
  ASSERT_EQ(::chmod(Files().keyPath.c_str(), 0644), 0);  // others could read the key
  const auto told = [&] {
    return std::count_if(prompt_.shown().begin(), prompt_.shown().end(),
                         [&](const auto& shown) { return shown.message.find(Files().keyPath) != std::string::npos; });
  };
  OpenFrame();
  // Pending events are run first, so that a message posted during the opening is counted too.
  // Closing the window must not tell it a second time.
  QCoreApplication::processEvents();
  EXPECT_EQ(told(), 1);
  frame_->close();
  EXPECT_EQ(told(), 1);
}

TEST_F(MainFrameTest, ADamagedSettingsFileIsToldNamingBothFilesAndItsValuesKept) {
  // Closing writes the settings, and the damaged text then replaces that file. In the other order
  // the close could overwrite the damage.
  frame_->close();
  frame_.reset();
  // Three good values are followed by control bytes, an unfinished section header and bytes that
  // are not UTF-8.
  WriteSettings("[Setting]\nLevel=3\nVersion=7\nName=Taro\n\x01\x02[garbage\n\xff\xfe");
  OpenFrame();
  QCoreApplication::processEvents();
  const std::string path = Files().settingsPath;
  ASSERT_EQ(prompt_.shown().size(), 1u);
  // The closing bracket after the path makes sure the settings file itself is named; the path
  // alone would also match the name ending in .damaged.
  EXPECT_NE(prompt_.shown()[0].message.find(path + "」"), std::string::npos) << prompt_.shown()[0].message;
  EXPECT_NE(prompt_.shown()[0].message.find(path + ".damaged"), std::string::npos) << prompt_.shown()[0].message;
  EXPECT_EQ(LineEdit(editor::kFieldName)->text(), QStringLiteral("Taro"));
  EXPECT_EQ(parameters().LevelIndex(), 3);
  ReopenFrame();  // quitting keeps what was salvaged
  EXPECT_EQ(parameters().LevelIndex(), 3);
  EXPECT_EQ(parameters().VersionIndex(), 7);
  // Still one message in all: the settings written on closing are whole again, so the second
  // window has nothing to report.
  EXPECT_EQ(prompt_.shown().size(), 1u);
}

TEST_F(MainFrameTest, CopyPutsTheScaledSymbolOnTheClipboardAsBmpAndImage) {
  LineEdit(editor::kFieldName)->setText(QStringLiteral("A"));
  // The edit commands follow the focus, and their states are refreshed by hand after it moves. The
  // symbol view can be copied from but not pasted into.
  frame_->ImageView()->setFocus();
  frame_->UpdateCommandStates();
  ASSERT_TRUE(frame_->Action(kCmdCopy)->isEnabled());
  EXPECT_FALSE(frame_->Action(kCmdPaste)->isEnabled());
  frame_->Action(kCmdCopy)->trigger();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const std::vector<std::uint8_t> file = editor::BmpFileBytes(state().symbolBitmap(), state().moduleSize());
  const QByteArray bmp = data->data(QString::fromLatin1(kBmpMimeType));
  EXPECT_EQ(bmp, QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())));
  const QImage image = qvariant_cast<QImage>(data->imageData());
  // Four pixels a module, with the quiet zone counted in. Pixel 16 is thus the first one past the
  // four quiet modules, 4 * 4.
  const int side = 4 * state().bitmapSize();
  EXPECT_EQ(image.size(), QSize(side, side));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));    // quiet zone
  EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::black));  // finder corner, module (0, 0)
}

TEST_F(MainFrameTest, DropsAreRefusedWhileBusyAndReadOnlyAfterTheDropReturns) {
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QString::fromStdString(TempPath("card.bmp")))});
  const QPoint centre = frame_->rect().center();
  auto enter = [&] {
    QDragEnterEvent event(centre, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame_.get(), &event);
    return event.isAccepted();
  };
  frame_->SetBusy(true);  // as while the editor drags its own symbol
  EXPECT_FALSE(enter());
  frame_->SetBusy(false);
  EXPECT_TRUE(enter());

  QDropEvent drop(centre, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame_.get(), &drop);
  // sendEvent delivers the drop before it returns, so the empty record shows that the reading was
  // put off. It happens when the queued events are run.
  EXPECT_TRUE(reader_.dropped.empty());
  QApplication::processEvents();
  ASSERT_EQ(reader_.dropped.size(), 1u);
  EXPECT_TRUE(reader_.dropped[0].contains(QStringLiteral("text/uri-list")));

  frame_->Action(kCmdOpen)->trigger();
  frame_->Action(kCmdScreenRead)->trigger();
  EXPECT_EQ(reader_.opens, 1);
  EXPECT_EQ(reader_.screenReads, 1);
}

TEST_F(MainFrameTest, EditCommandsFollowTheFocusedEdit) {
  QLineEdit* name = LineEdit(editor::kFieldName);
  name->setFocus();
  // Typed rather than set, because setText clears the undo history of a QLineEdit and Undo would
  // then be disabled.
  QTest::keyClicks(name, "Taro");
  name->selectAll();
  frame_->UpdateCommandStates();
  EXPECT_TRUE(frame_->Action(kCmdCut)->isEnabled());
  EXPECT_TRUE(frame_->Action(kCmdCopy)->isEnabled());
  EXPECT_TRUE(frame_->Action(kCmdUndo)->isEnabled());
  input().SetActiveTab(editor::kTabText);
  input().PasswordEdit()->setFocus();
  QTest::keyClicks(input().PasswordEdit(), "pw");
  input().PasswordEdit()->selectAll();
  frame_->UpdateCommandStates();
  // Even with all its text selected the password edit offers no Copy, so the hidden text does not
  // reach the clipboard this way. Paste into it is allowed.
  EXPECT_FALSE(frame_->Action(kCmdCopy)->isEnabled());
  EXPECT_TRUE(frame_->Action(kCmdPaste)->isEnabled());
}

TEST_F(MainFrameTest, F6AndShiftF6StepThroughThePanes) {
  LineEdit(editor::kFieldName)->setFocus();
  // Each key goes to the widget that has the focus at that moment, as the focus moves on every
  // step. The order is input, symbol, parameters, and Shift goes back to the very edit that was
  // left.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), frame_->ImageView());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), parameters().LevelList());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), frame_->ImageView());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), LineEdit(editor::kFieldName));
}

TEST_F(MainFrameTest, OpensAtTheSmallestSizeThatHoldsBothFormsAndKeepsTheInputViewsHeight) {
  const QSize bottom = input().FormSize();
  const QSize right = parameters().FormSize();
  const QSize client = frame_->centralWidget()->size();
  EXPECT_EQ(client, MinimumClientSize(bottom, right));
  EXPECT_EQ(frame_->size(), frame_->minimumSize());
  EXPECT_EQ(input().height(), bottom.height());
  EXPECT_EQ(parameters().width(), right.width());

  const int memoWidth = LineEdit(editor::kFieldMemo)->width();
  const int tabsWidth = input().Tabs()->width();
  // The extra 150 widens the input edits, and the extra 120 goes to the symbol view, which gets
  // the height left by the input view and the gap. The input view keeps its height, the parameter
  // view its width.
  frame_->resize(frame_->width() + 150, frame_->height() + 120);
  QApplication::processEvents();
  EXPECT_EQ(input().height(), bottom.height());
  EXPECT_EQ(parameters().width(), right.width());
  EXPECT_EQ(frame_->ImageView()->height(), frame_->centralWidget()->height() - bottom.height() - kPaneGap);
  // The one-line edits and the tab control grow with the window.
  EXPECT_EQ(LineEdit(editor::kFieldMemo)->width(), memoWidth + 150);
  EXPECT_EQ(input().Tabs()->width(), tabsWidth + 150);
}

TEST(DrawSymbolView, StretchesTheSymbolIntoTheCentredSquareOrCentresTheGreyMessage) {
  symbol::ModuleMatrix modules;
  modules.at(0, 0) = 1;  // one dark module, the top-left one of a version-1 symbol
  const editor::SymbolBitmap bitmap = editor::SymbolBitmap::FromModules(modules, 1);
  QImage view(330, 200, QImage::Format_RGB32);  // wider than high: the square is 200 x 200
  // Red is a colour the drawing does not use, so red left over shows a part that was not painted.
  view.fill(Qt::red);
  {
    QPainter painter(&view);
    DrawSymbolView(painter, view.rect(), editor::kSymbolShown, bitmap);
  }
  // A module is 200 / 29 = 6.9 pixels wide. The dark one comes after four quiet ones, so its
  // middle is at 4.5 * 6.9 = 31, and 5.5 * 6.9 = 37 falls in the light module beside it. The
  // square starts at x = 65.
  const double module = 200.0 / 29;  // 29 modules with the quiet zone
  const int left = (330 - 200) / 2;
  const int dark = static_cast<int>(4.5 * module);
  const int next = static_cast<int>(5.5 * module);
  EXPECT_EQ(view.pixelColor(left + dark, dark), QColor(Qt::black));
  EXPECT_EQ(view.pixelColor(left + next, dark), QColor(Qt::white));
  EXPECT_EQ(view.pixelColor(left + dark, next), QColor(Qt::white));
  for (int x : {left - 1, dark, left + 200}) EXPECT_EQ(view.pixelColor(x, 100), QColor(Qt::white)) << x;

  view.fill(Qt::red);
  {
    QPainter painter(&view);
    DrawSymbolView(painter, view.rect(), editor::kSymbolNoData, bitmap);
  }
  // The bounds start crossed, so that if nothing but white is found greyRight stays -1 and the
  // assertion below fails.
  int greyLeft = view.width(), greyRight = -1;
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      const QColor colour = view.pixelColor(x, y);
      EXPECT_NE(colour, QColor(Qt::red));
      if (colour != QColor(Qt::white)) {
        greyLeft = std::min(greyLeft, x);
        greyRight = std::max(greyRight, x);
      }
    }
  }
  ASSERT_GE(greyRight, 0);
  // The middle of the message may be up to 3 pixels off 165, as glyphs need not fill their box
  // evenly.
  EXPECT_NEAR((greyLeft + greyRight) / 2, view.width() / 2, 3);
}

TEST(PaneLayout, KeptPaneShrinksBackTowardsItsFormOnlyWhenTheOtherPaneWouldBeCut) {
  struct Case {
    int total, current, form, otherMinimum, expected;
  };
  // The gap between the panes takes 11. The first case leaves 500 - 250 - 11 = 239, enough for
  // 200; the second 500 - 150 - 11 = 339, enough for 300. The third has only 239 for a pane of
  // 300, so it shrinks to that; the fourth has 139, less than the form, so the form's 200 wins.
  for (const Case& c : {Case{500, 200, 200, 250, 200},   // at its form: kept as it is
                        Case{500, 300, 200, 150, 300},   // room for both
                        Case{500, 300, 200, 250, 239},   // shrinks to what is left
                        Case{400, 300, 200, 250, 200}})  // but never below its form
  {
    EXPECT_EQ(KeptPaneSize(c.total, c.current, c.form, c.otherMinimum), c.expected) << c.total << " " << c.current;
  }
}

}  // namespace
}  // namespace editor_qt
