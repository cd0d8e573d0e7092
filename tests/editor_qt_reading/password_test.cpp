// The password prompt of an encrypted text: a wrong password keeps it open, Cancel changes
// nothing, the right one fills the text tab and is remembered.

#include <QMessageBox>
#include <QSignalSpy>

#include "content/encrypted_text.h"
#include "editor/qt/password_dialog.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

class PasswordTest : public ReadingTest {
 protected:
  std::string EncryptedSymbolFile(const char* password, const QString& plain) {
    const std::string encrypted = content::MakeEncryptedText(password, ToShiftJis(plain));
    return WriteSymbolFile("secret.bmp", QString::fromLatin1(encrypted));
  }

  std::string& Remembered() { return state().rememberedDecryptionPassword(); }
};

TEST_F(PasswordTest, WrongPasswordKeepsThePromptOpenAndTheRightOneFillsTheTextTab) {
  const std::string path = EncryptedSymbolFile("secret", QStringLiteral("秘密の\r\nメモ"));
  Remembered() = "old";
  input().SetPasswordText(QStringLiteral("pw"));
  input().SetEncryptChecked(true);

  bool busy_in_prompt = false;
  QString prefilled;
  QString box_caption;
  QString box_text;
  QMessageBox::Icon box_icon = QMessageBox::NoIcon;
  bool open_after_wrong = false;
  QString selected_after_wrong;
  OnNextModal<CPasswordDlg>([&](CPasswordDlg& dialog) {
    busy_in_prompt = frame_->IsBusy();
    prefilled = dialog.PasswordEdit()->text();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パスワード入力"));
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.PasswordEdit()->maxLength(), 32);
    dialog.PasswordEdit()->setText(QStringLiteral("wrong"));
    OnNextModal<QMessageBox>([&](QMessageBox& box) {
      box_caption = box.windowTitle();
      box_text = box.text();
      box_icon = box.icon();
      box.accept();
    });
    dialog.OkButton()->click();
    open_after_wrong = dialog.isVisible();
    selected_after_wrong = dialog.PasswordEdit()->selectedText();
    dialog.PasswordEdit()->setText(QStringLiteral("secret"));
    dialog.OkButton()->click();
  });
  Open(path);

  EXPECT_TRUE(busy_in_prompt);
  EXPECT_EQ(prefilled, QStringLiteral("old"));
  EXPECT_EQ(box_caption, QStringLiteral("パスワードエラー"));
  EXPECT_EQ(box_text, QStringLiteral("パスワードが正しくありません。"));
  EXPECT_EQ(box_icon, QMessageBox::Warning);
  EXPECT_TRUE(open_after_wrong);
  EXPECT_EQ(selected_after_wrong, QStringLiteral("wrong"));

  EXPECT_FALSE(frame_->IsBusy());
  EXPECT_EQ(Messages(), std::vector<std::string>());
  EXPECT_EQ(input().ActiveTab(), editor::kTabText);
  EXPECT_EQ(Field(editor::kFieldTextData), QStringLiteral("秘密の\r\nメモ"));
  EXPECT_FALSE(input().EncryptChecked());
  EXPECT_EQ(input().PasswordText(), QStringLiteral("pw"));
  EXPECT_EQ(Remembered(), "secret");
  EXPECT_EQ(state().tabFile(editor::kTabText).path, path);
}

TEST_F(PasswordTest, OkNeedsTextAndCancelChangesNothing) {
  const std::string path = EncryptedSymbolFile("secret", QStringLiteral("秘密"));
  input().SetActiveTab(editor::kTabText);
  input().SetFieldText(editor::kFieldTextData, QStringLiteral("元のテキスト"));
  state().TakeSnapshot(editor::kTabText);

  std::vector<bool> ok_enabled;
  OnNextModal<CPasswordDlg>([&](CPasswordDlg& dialog) {
    ok_enabled.push_back(dialog.OkButton()->isEnabled());
    QTest::keyClicks(dialog.PasswordEdit(), "s");
    ok_enabled.push_back(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.PasswordEdit(), Qt::Key_Backspace);
    ok_enabled.push_back(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.PasswordEdit(), Qt::Key_Return);  // nothing to try yet
    ok_enabled.push_back(dialog.isVisible());
    dialog.reject();
  });
  Open(path);

  EXPECT_EQ(ok_enabled, (std::vector<bool>{false, true, false, true}));
  EXPECT_FALSE(frame_->IsBusy());
  EXPECT_EQ(Messages(), std::vector<std::string>());
  EXPECT_EQ(Field(editor::kFieldTextData), QStringLiteral("元のテキスト"));
  EXPECT_EQ(Remembered(), "");
  EXPECT_EQ(state().tabFile(editor::kTabText).name, "無題");
}

}  // namespace
}  // namespace editor_qt
