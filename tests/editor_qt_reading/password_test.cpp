// The password prompt of an encrypted text: a wrong password keeps it open, Cancel changes
// nothing, the right one fills the text tab and is remembered.

#include <QMessageBox>
#include <QSignalSpy>

#include "content/encrypted_text.h"
#include "content/text_cipher.h"
#include "editor/qt/password_dialog.h"
#include "editor_decoder/decode_sources.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

// Writes encrypted texts into symbol files, opens them through the frame and plays the user inside
// the password prompt. OnNextModal has to be called before Open, since its handler acts while the
// prompt is up; what it sees goes into locals captured by reference, most of them checked once
// Open has returned. The tests then compare the form, the remembered password and the tab's file
// with what they set beforehand.
class PasswordTest : public ReadingTest {
 protected:
  std::string EncryptedSymbolFile(const char* password, const QString& plain) {
    // The cipher works on Shift_JIS bytes, so decrypted text has to be compared in that encoding
    // too. WriteSymbolFile converts its content to Shift_JIS once more, which leaves an ASCII text
    // as it is.
    const std::string encrypted = content::MakeEncryptedText(password, ToShiftJis(plain));
    return WriteSymbolFile("secret.bmp", QString::fromLatin1(encrypted));
  }

  // Returned by reference, so a test can both seed the remembered password and read it back.
  std::string& Remembered() { return state().rememberedDecryptionPassword(); }
};

TEST_F(PasswordTest, WrongPasswordKeepsThePromptOpenAndTheRightOneFillsTheTextTab) {
  const std::string path = EncryptedSymbolFile("secret", QStringLiteral("秘密の\r\nメモ"));
  // The remembered password, the form's password and the two typed later all differ, so each check
  // shows which one was used.
  Remembered() = "old";
  input().SetPasswordText(QStringLiteral("pw"));
  input().SetEncryptChecked(true);

  bool busyInPrompt = false;
  QString prefilled;
  QString boxCaption;
  QString boxText;
  QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
  bool openAfterWrong = false;
  QString selectedAfterWrong;
  OnNextModal<CPasswordDlg>([&](CPasswordDlg& dialog) {
    busyInPrompt = frame_->IsBusy();
    prefilled = dialog.PasswordEdit()->text();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パスワード入力"));
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.PasswordEdit()->maxLength(), 32);
    dialog.PasswordEdit()->setText(QStringLiteral("wrong"));
    // Set up before the click, because the warning opens on top of the prompt while the click is
    // being handled. The lines after the click therefore see the prompt with the box already
    // closed.
    OnNextModal<QMessageBox>([&](QMessageBox& box) {
      boxCaption = box.windowTitle();
      boxText = box.text();
      boxIcon = box.icon();
      box.accept();
    });
    dialog.OkButton()->click();
    openAfterWrong = dialog.isVisible();
    // The rejected password is left selected, so that typing replaces it.
    selectedAfterWrong = dialog.PasswordEdit()->selectedText();
    dialog.PasswordEdit()->setText(QStringLiteral("secret"));
    dialog.OkButton()->click();
  });
  Open(path);

  EXPECT_TRUE(busyInPrompt);
  EXPECT_EQ(prefilled, QStringLiteral("old"));
  EXPECT_EQ(boxCaption, QStringLiteral("パスワードエラー"));
  EXPECT_EQ(boxText, QStringLiteral("パスワードが正しくありません。"));
  EXPECT_EQ(boxIcon, QMessageBox::Warning);
  EXPECT_TRUE(openAfterWrong);
  EXPECT_EQ(selectedAfterWrong, QStringLiteral("wrong"));

  EXPECT_FALSE(frame_->IsBusy());
  EXPECT_EQ(Messages(), std::vector<std::string>());
  EXPECT_EQ(input().ActiveTab(), editor::kTabText);
  EXPECT_EQ(Field(editor::kFieldTextData), QStringLiteral("秘密の\r\nメモ"));
  EXPECT_EQ(Remembered(), "secret");
  EXPECT_EQ(state().tabFile(editor::kTabText).path, path);

  // The secret stays one: ticked, under the password it was opened with, so Save writes the
  // encrypted form over the file again, never the plain text.
  EXPECT_TRUE(input().EncryptChecked());
  EXPECT_EQ(input().PasswordText(), QStringLiteral("secret"));
  frame_->Save();
  std::string saved;
  ASSERT_EQ(editor_decoder::DecodeFileByExtension(path, "bmp", saved), editor_decoder::DecodeOk);
  EXPECT_TRUE(content::IsEncryptedText(saved)) << saved;
  // DecryptText takes the text without its prefix, hence the substr; opening with "secret" shows
  // that Save used the password from the prompt, not the earlier "pw".
  EXPECT_EQ(content::DecryptText("secret", saved.substr(content::kEncryptedTextPrefixLength)),
            ToShiftJis(QStringLiteral("秘密の\r\nメモ")));
}

TEST_F(PasswordTest, OkNeedsTextAndCancelChangesNothing) {
  const std::string path = EncryptedSymbolFile("secret", QStringLiteral("秘密"));
  input().SetActiveTab(editor::kTabText);
  // With a text of its own in the tab, a fill that happened despite Cancel would show.
  input().SetFieldText(editor::kFieldTextData, QStringLiteral("元のテキスト"));
  state().TakeSnapshot(editor::kTabText);

  std::vector<bool> okEnabled;
  OnNextModal<CPasswordDlg>([&](CPasswordDlg& dialog) {
    okEnabled.push_back(dialog.OkButton()->isEnabled());
    QTest::keyClicks(dialog.PasswordEdit(), "s");
    okEnabled.push_back(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.PasswordEdit(), Qt::Key_Backspace);
    okEnabled.push_back(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.PasswordEdit(), Qt::Key_Return);  // nothing to try yet
    // The fourth entry is the prompt's visibility, not the button's state: after Return on an
    // empty field it must still be open, giving false, true, false, true.
    okEnabled.push_back(dialog.isVisible());
    // Ends the prompt as Cancel does; left open, it would be rejected by OnNextModal after five
    // seconds and counted as a failure.
    dialog.reject();
  });
  Open(path);

  EXPECT_EQ(okEnabled, (std::vector<bool>{false, true, false, true}));
  EXPECT_FALSE(frame_->IsBusy());
  EXPECT_EQ(Messages(), std::vector<std::string>());
  EXPECT_EQ(Field(editor::kFieldTextData), QStringLiteral("元のテキスト"));
  EXPECT_EQ(Remembered(), "");
  EXPECT_EQ(state().tabFile(editor::kTabText).name, "無題");
}

}  // namespace
}  // namespace editor_qt
