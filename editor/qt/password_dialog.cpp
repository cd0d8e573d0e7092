/*
 * Asks for the password of an encrypted text and tries it on the spot. The constructor builds the
 * form and fills in the remembered password; each OK or Enter converts the entry to Shift_JIS and
 * tries to decrypt the stored cipher text with it. Only a successful try stores the plain text and
 * password and closes the dialog as accepted, so both stay empty after a cancel.
 */
#include "editor/qt/password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QVBoxLayout>

#include "content/text_cipher.h"
#include "editor/qt/shift_jis_qstring.h"

namespace editor_qt {
namespace {

constexpr char kTitle[] = "パスワード入力";
constexpr char kExplanation[] = "暗号化されたテキストです。\nパスワードを入力してください。";
constexpr char kPasswordLabel[] = "パスワード(&P)";
constexpr char kWrongPassword[] = "パスワードが正しくありません。";
constexpr char kWrongPasswordCaption[] = "パスワードエラー";
constexpr int kIconSide = 32;

}  // namespace

CPasswordDlg::CPasswordDlg(std::string cipherText, const std::string& rememberedPassword, QWidget* parent)
    : QDialog(parent), cipherText_(std::move(cipherText)) {
  setWindowTitle(QString::fromUtf8(kTitle));

  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSide, kIconSide));
  auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(explanation, 1);

  edit_ = new QLineEdit(this);
  edit_->setEchoMode(QLineEdit::Password);
  // Set before the remembered password goes in, which is cut to this many characters if longer.
  edit_->setMaxLength(kPasswordPromptLimit);
  auto* label = new QLabel(QString::fromUtf8(kPasswordLabel), this);
  // The buddy makes the label's mnemonic move the focus to the edit.
  label->setBuddy(edit_);
  auto* entry = new QHBoxLayout;
  entry->addWidget(label);
  entry->addWidget(edit_, 1);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(entry);
  layout->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &CPasswordDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CPasswordDlg::reject);
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
  edit_->setText(FromShiftJis(rememberedPassword));
  // Needed besides the textChanged connection: an empty remembered password changes no text, so no
  // signal would come to disable OK.
  ok_->setEnabled(!edit_->text().isEmpty());
}

void CPasswordDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  activateWindow();
  edit_->setFocus(Qt::OtherFocusReason);
}

void CPasswordDlg::accept() {
  // Enter reaches here even while OK is disabled.
  if (edit_->text().isEmpty()) return;
  const std::string password = ToShiftJis(edit_->text());
  std::optional<std::string> plain = content::DecryptText(password, cipherText_);
  // Without a plain text the dialog stays open with the entry selected, so that typing replaces
  // it.
  if (!plain) {
    ShowWrongPassword();
    edit_->selectAll();
    edit_->setFocus(Qt::OtherFocusReason);
    return;
  }
  plainText_ = std::move(*plain);
  // Both results must be in place before the base accept, which ends the dialog and lets the
  // caller read them.
  password_ = password;
  QDialog::accept();
}

void CPasswordDlg::ShowWrongPassword() {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kWrongPasswordCaption), QString::fromUtf8(kWrongPassword),
                  QMessageBox::Ok, this);
  box.exec();
}

}  // namespace editor_qt
