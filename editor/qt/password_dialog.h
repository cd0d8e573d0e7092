#pragma once
// The password prompt for an encrypted text read from a symbol. It stays open until a password
// decrypts the text or the user cancels.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace editor_qt {

inline constexpr int kPasswordPromptLimit = 32;

class CPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  // `cipherText` is the decoded text after its check prefix; `rememberedPassword` the one that
  // decrypted the last text. Both Shift_JIS.
  CPasswordDlg(std::string cipherText, const std::string& rememberedPassword, QWidget* parent = nullptr);

  // After OK: the decrypted text and the password that opened it (Shift_JIS).
  const std::string& plainText() const { return plainText_; }
  const std::string& password() const { return password_; }

  QLineEdit* PasswordEdit() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowWrongPassword();

  std::string cipherText_;
  std::string plainText_;
  std::string password_;
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace editor_qt
