// The input and parameter views inside a real window: what typing and choosing do.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include "editor/qt/shift_jis_qstring.h"
#include "editor/tab_content.h"

#include "frame_fixture.h"
#include "typing.h"

namespace editor_qt {
namespace {

using FormsTest = FrameTest;

// The form starts without data, so the reading, the symbol and both labels all follow from the
// typed name alone.
TEST_F(FormsTest, TypingANameEncodesItAndFillsItsReading) {
  ASSERT_EQ(state().symbolState(), editor::kSymbolNoData);
  LineEdit(editor::kFieldName)->setFocus();
  TypeText(LineEdit(editor::kFieldName), QStringLiteral("山田太郎"));
  EXPECT_EQ(LineEdit(editor::kFieldSound)->text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
  EXPECT_EQ(state().symbolState(), editor::kSymbolShown);
  const int version = state().symbolVersion();
  ASSERT_GE(version, 1);
  EXPECT_EQ(parameters().VersionLabel()->text(), QStringLiteral("(%1)").arg(version));
  // A QR symbol of version v has 4v + 17 modules a side, and the quiet zone adds four on each
  // edge, hence 4v + 25. At four pixels a module, version 1 gives 4 * 29 = 116.
  const int side = 4 * (4 * version + 25);
  EXPECT_EQ(parameters().PixelSizeLabel()->text(), QStringLiteral("%1 × %1").arg(side));
  EXPECT_EQ(frame_->windowTitle(), QStringLiteral("無題 - Varnel Glyphwright"));
}

// Flattens the bitmap row by row, so that two symbols compare with ==. The result is a copy, so
// later encodings do not change it.
std::vector<bool> Modules(const editor::SymbolBitmap& bitmap) {
  std::vector<bool> dark;
  for (int y = 0; y < bitmap.side(); ++y) {
    for (int x = 0; x < bitmap.side(); ++x) dark.push_back(bitmap.IsDark(x, y));
  }
  return dark;
}

TEST_F(FormsTest, AOneLineEditTakesAPastedTextUpToItsFirstLineBreak) {
  FilteredEdit* memo = LineEdit(editor::kFieldMemo);
  memo->setText(QStringLiteral("メモ1"));
  // The symbol for the first line alone is the reference: anything encoded from after the break
  // would give other modules.
  const std::vector<bool> expected = Modules(state().symbolBitmap());
  memo->clear();

  for (const QString& pasted : {QStringLiteral("メモ1\nメモ2"), QStringLiteral("メモ1\r\nメモ2\r\n")}) {
    memo->setFocus();
    memo->clear();
    QApplication::clipboard()->setText(pasted);
    memo->paste();
    EXPECT_EQ(memo->text(), QStringLiteral("メモ1"));
    EXPECT_EQ(Modules(state().symbolBitmap()), expected);
  }
  // Pasted between two characters, the rest of the line stays after it.
  memo->setText(QStringLiteral("ab"));
  memo->setCursorPosition(1);
  QApplication::clipboard()->setText(QStringLiteral("X\nY"));
  memo->paste();
  EXPECT_EQ(memo->text(), QStringLiteral("aXb"));
  EXPECT_EQ(memo->cursorPosition(), 2);
}

// The reading field shows what the symbol holds: a pasted or typed reading in kana is written in
// the half-width form the symbol takes.
TEST_F(FormsTest, APastedKanaReadingReachesTheSymbolHalfWidth) {
  LineEdit(editor::kFieldName)->setText(QStringLiteral("山田"));
  FilteredEdit* sound = LineEdit(editor::kFieldSound);
  sound->setFocus();
  // Setting the name has already filled this field with the same reading. Without the clear, the
  // check after the paste could pass on the old text.
  sound->clear();
  QApplication::clipboard()->setText(QStringLiteral("やまだ"));
  sound->paste();
  // Three kana become four characters, since the half-width form writes the voiced mark of ﾀﾞ as a
  // character of its own.
  EXPECT_EQ(sound->text(), QStringLiteral("ﾔﾏﾀﾞ"));
  parameters().CarrierList()->setCurrentIndex(1);  // Vodafone
  const std::string content = editor::BuildTabContent(*frame_, editor::kTabNameCard, 1);
  // The content is Shift_JIS, so the text searched for is converted first. Index 1 puts the
  // reading under NAME2:, index 0 under SOUND:.
  EXPECT_NE(content.find(ToShiftJis(QStringLiteral("NAME2:ﾔﾏﾀﾞ"))), std::string::npos);
  parameters().CarrierList()->setCurrentIndex(0);
  EXPECT_NE(editor::BuildTabContent(*frame_, editor::kTabNameCard, 0).find(ToShiftJis(QStringLiteral("SOUND:ﾔﾏﾀﾞ"))),
            std::string::npos);
}

// The one-line fields scroll: a paste far wider than the field is taken whole.
TEST_F(FormsTest, OneLineFieldsTakeTextsWiderThanTheyShow) {
  const QString memo(60, u'山');
  for (editor::FormField field : {editor::kFieldName, editor::kFieldMemo}) {
    FilteredEdit* edit = LineEdit(field);
    edit->setFocus();
    QApplication::clipboard()->setText(memo);
    edit->paste();
    EXPECT_EQ(edit->text(), memo) << field;
    // This proves the premise: had the text fitted the field's width, the check above would say
    // nothing about scrolling.
    EXPECT_LT(edit->width(), edit->fontMetrics().horizontalAdvance(memo)) << field;
  }
  EXPECT_EQ(frame_->statusBar()->currentMessage(), QString());
}

// What an edit leaves out is told in the status bar.
TEST_F(FormsTest, CharactersAnEditLeavesOutAreToldInTheStatusBar) {
  EXPECT_EQ(frame_->statusBar()->currentMessage(), QString());
  TypeText(LineEdit(editor::kFieldTel1), QStringLiteral("0a"));
  EXPECT_EQ(LineEdit(editor::kFieldTel1)->text(), QStringLiteral("0"));
  EXPECT_EQ(frame_->statusBar()->currentMessage(), QString::fromUtf8(kCharactersLeftOutMessage));
  frame_->statusBar()->clearMessage();
  LineEdit(editor::kFieldTel1)->setFocus();
  // The field holds one digit already, so 30 more would make 31. The limit of 24 cuts the paste,
  // which has a message of its own.
  QApplication::clipboard()->setText(QString(30, u'1'));
  LineEdit(editor::kFieldTel1)->paste();
  EXPECT_EQ(LineEdit(editor::kFieldTel1)->text().size(), 24);
  EXPECT_EQ(frame_->statusBar()->currentMessage(), QString::fromUtf8(kTypingLimitMessage));
}

// A reading changed by hand lasts only until the name changes. It is then built anew from the
// whole name, so the added ｻﾝ is lost.
TEST_F(FormsTest, TheNameOverwritesATypedReadingAtItsNextChange) {
  LineEdit(editor::kFieldName)->setText(QStringLiteral("山田"));
  LineEdit(editor::kFieldSound)->setText(QStringLiteral("ﾔﾏﾀﾞｻﾝ"));
  LineEdit(editor::kFieldName)->setText(QStringLiteral("山田花子"));
  EXPECT_EQ(LineEdit(editor::kFieldSound)->text(), QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ"));
}

TEST_F(FormsTest, TelephoneAndMailEditsFilterWhatIsTyped) {
  // The hyphen, the space, a, b and the full-width １ are dropped; the half-width digits, P, # and
  // * stay.
  TypeText(LineEdit(editor::kFieldTel1), QStringLiteral("03-1234 abP#*１"));
  EXPECT_EQ(LineEdit(editor::kFieldTel1)->text(), QStringLiteral("031234P#*"));
  TypeText(LineEdit(editor::kFieldAddr1), QStringLiteral("taro @ｶexample.jp"));
  EXPECT_EQ(LineEdit(editor::kFieldAddr1)->text(), QStringLiteral("taro@example.jp"));
  EXPECT_EQ(LineEdit(editor::kFieldTel1)->typingLimit(), 24);
  EXPECT_EQ(LineEdit(editor::kFieldAddr1)->typingLimit(), 256);
}

// Limits stop typing only: a decoded or stored text longer than the limit reaches the form whole.
TEST_F(FormsTest, LengthLimitsStopTypingButKeepLongerTextsSetByTheProgram) {
  FilteredEdit* tel = LineEdit(editor::kFieldTel1);
  // One below the limit of 24, so of the three digits typed next only the first goes in.
  tel->SetFieldText(QString(23, QChar('1')));
  TypeText(tel, QStringLiteral("234"));
  EXPECT_EQ(tel->text(), QString(23, QChar('1')) + QStringLiteral("2"));
  const QString decoded(40, QChar('5'));
  tel->SetFieldText(decoded);
  EXPECT_EQ(tel->text(), decoded);
  // At 40 characters the field is already past its limit. Typing adds nothing, and it must not cut
  // the text back to 24 either.
  TypeText(tel, QStringLiteral("6"));
  EXPECT_EQ(tel->text(), decoded);
  FilteredEdit* url = LineEdit(editor::kFieldUrl);
  const QString longUrl = QStringLiteral("http://example.org/") + QString(300, QChar('a'));
  url->SetFieldText(longUrl);
  EXPECT_EQ(url->text(), longUrl);
}

// Going on to the mail tab shows that the list is enabled again, and that each switch moves the
// focus into the new page.
TEST_F(FormsTest, TheTextTabDisablesTheCarrierList) {
  input().SetActiveTab(editor::kTabText);
  EXPECT_FALSE(parameters().CarrierList()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), input().EditOf(editor::kFieldTextData));
  input().SetActiveTab(editor::kTabMail);
  EXPECT_TRUE(parameters().CarrierList()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), input().EditOf(editor::kFieldMailTo));
}

TEST_F(FormsTest, AutoExtentAppliesOnlyToVersionsOneToThirtyNine) {
  QComboBox* versions = parameters().VersionList();
  // Index 0 is the automatic choice and index n is version n, so an index can be read as the
  // version.
  EXPECT_EQ(versions->itemText(0), QStringLiteral(" 自動"));
  EXPECT_EQ(versions->itemText(1), QStringLiteral("   1"));
  EXPECT_EQ(versions->itemText(40), QStringLiteral("  40"));
  // Both ends of the range, with the value just outside each. Automatic has no fixed version to
  // extend, and 40 is the largest version QR has.
  for (auto [index, enabled] : {std::pair{0, false}, {1, true}, {39, true}, {40, false}}) {
    versions->setCurrentIndex(index);
    EXPECT_EQ(parameters().AutoExtentBox()->isEnabled(), enabled) << index;
  }
}

TEST_F(FormsTest, AFixedVersionTooSmallWithoutAutoExtentExceedsTheCapacity) {
  // Version 1 cannot hold 200 letters. With the box on, the symbol moves up to a version that
  // fits, and the label shows that one.
  LineEdit(editor::kFieldMemo)->setText(QString(200, u'x'));
  parameters().VersionList()->setCurrentIndex(1);
  ASSERT_EQ(state().symbolState(), editor::kSymbolShown);
  EXPECT_EQ(parameters().VersionLabel()->text(), QStringLiteral("(%1)").arg(state().symbolVersion()));
  // The box starts on, so this click turns it off. Without a symbol both labels are empty.
  parameters().AutoExtentBox()->click();
  EXPECT_EQ(state().symbolState(), editor::kSymbolCapacityExceeded);
  EXPECT_EQ(parameters().VersionLabel()->text(), QString());
  EXPECT_EQ(parameters().PixelSizeLabel()->text(), QString());
}

TEST_F(FormsTest, ModuleSizeIsClampedOnLeavingAndTheLabelFollowsEachKeystroke) {
  LineEdit(editor::kFieldName)->setText(QStringLiteral("A"));
  const int version = state().symbolVersion();
  ASSERT_GE(version, 1);
  const int modules = 4 * version + 25;
  auto label = [](int side) { return QStringLiteral("%1 × %1").arg(side); };
  QLineEdit* size = parameters().ModuleSizeEdit();
  size->setFocus();
  size->selectAll();
  QTest::keyClicks(size, "2");
  EXPECT_EQ(parameters().PixelSizeLabel()->text(), label(2 * modules));
  // 2 followed by 5 reads 25, above the top of 20. The number stays as typed while the field has
  // the focus, and only the size label goes empty.
  QTest::keyClicks(size, "5");
  EXPECT_EQ(size->text(), QStringLiteral("25"));
  EXPECT_EQ(parameters().PixelSizeLabel()->text(), QString());
  // Moving the focus away is what clamps: 25 becomes 20, and 0 further down becomes 1.
  LineEdit(editor::kFieldMemo)->setFocus();
  EXPECT_EQ(size->text(), QStringLiteral("20"));
  EXPECT_EQ(parameters().PixelSizeLabel()->text(), label(20 * modules));
  EXPECT_EQ(state().symbolVersion(), version);  // the size never re-encodes

  size->setFocus();
  size->selectAll();
  QTest::keyClicks(size, "0");
  LineEdit(editor::kFieldMemo)->setFocus();
  EXPECT_EQ(size->text(), QStringLiteral("1"));
  EXPECT_EQ(state().moduleSize(), 1);

  size->setFocus();
  QTest::keyClick(size, Qt::Key_Up);  // the arrow keys step the number as the arrows do
  EXPECT_EQ(size->text(), QStringLiteral("2"));
  // 25 is put in without leaving the field, so it is still unclamped. A step up from there lands
  // on 20, not 26.
  size->setText(QStringLiteral("25"));
  parameters().ModuleSizeUpDown()->Step(1);  // from the top of the range
  EXPECT_EQ(size->text(), QStringLiteral("20"));
}

TEST_F(FormsTest, AnEmptyUrlGetsTheSchemeWithTheCaretAfterIt) {
  input().SetActiveTab(editor::kTabBookmark);
  QLineEdit* url = LineEdit(editor::kFieldUrl);
  EXPECT_EQ(url->text(), QStringLiteral("http://"));  // an empty stored URL shows the scheme
  // The field is emptied first; taking the focus then puts the scheme back with the caret at 7,
  // its length, so typing goes on behind it.
  url->clear();
  url->setFocus();
  EXPECT_EQ(url->text(), QStringLiteral("http://"));
  EXPECT_EQ(url->cursorPosition(), 7);
  QTest::keyClicks(url, "example.org");
  EXPECT_EQ(url->text(), QStringLiteral("http://example.org"));
}

TEST_F(FormsTest, MnemonicsOfLabelsAndGroupsMoveTheFocus) {
  QTest::keyClick(frame_.get(), Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), parameters().LevelList());
  QTest::keyClick(frame_.get(), Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), input().EditOf(editor::kFieldTel2));
}

// The encrypt box stays disabled until there is a password, which can have 32 characters at most.
TEST_F(FormsTest, ThePasswordEnablesTheEncryptBoxAndHidesItsCharacters) {
  input().SetActiveTab(editor::kTabText);
  EXPECT_FALSE(input().EncryptEnabled());
  input().PasswordEdit()->setText(QStringLiteral("secret"));
  EXPECT_TRUE(input().EncryptEnabled());
  EXPECT_EQ(input().PasswordEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(input().PasswordEdit()->maxLength(), 32);
}

}  // namespace
}  // namespace editor_qt
