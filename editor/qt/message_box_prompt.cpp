/*
 * Turns the editor's prompts into modal Qt message boxes: each method picks the buttons and passes
 * on to one helper, which builds the box, waits for the user and hands back the button pressed.
 */
#include "editor/qt/message_box_prompt.h"

#include <QApplication>
#include <QMessageBox>

#include "editor/editor_state.h"

namespace editor_qt {
namespace {

// There is no default case, so a compiler that checks enum switches can report an icon added
// later; a value outside the enum gets a box without an icon.
QMessageBox::Icon BoxIcon(editor::PromptIcon icon) {
  switch (icon) {
    case editor::PromptIcon::kInformation: return QMessageBox::Information;
    case editor::PromptIcon::kQuestion: return QMessageBox::Question;
    case editor::PromptIcon::kExclamation: return QMessageBox::Warning;
    case editor::PromptIcon::kStop: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Messages keep their CR LF line breaks; a Qt label wants bare line feeds.
QString MessageText(std::string_view message) {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// Blocks until the box closes and returns the pressed button's code. An empty detail is not set,
// so the box then offers no button to unfold it.
int RunBox(std::string_view message, editor::PromptIcon icon, QMessageBox::StandardButtons buttons,
           std::string_view detail = {}) {
  QMessageBox box(
      BoxIcon(icon),
      QString::fromUtf8(editor::kApplicationTitle.data(), static_cast<qsizetype>(editor::kApplicationTitle.size())),
      MessageText(message), buttons, QApplication::activeWindow());
  if (!detail.empty()) box.setDetailedText(MessageText(detail));
  return box.exec();
}

}  // namespace

bool MessageBoxPrompt::AskOkCancel(std::string_view message, editor::PromptIcon icon) {
  // Escape or closing the box counts as Cancel and so gives false.
  return RunBox(message, icon, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void MessageBoxPrompt::Show(std::string_view message, editor::PromptIcon icon) {
  RunBox(message, icon, QMessageBox::Ok);
}

void MessageBoxPrompt::ShowWithDetail(std::string_view message, std::string_view detail, editor::PromptIcon icon) {
  RunBox(message, icon, QMessageBox::Ok, detail);
}

}  // namespace editor_qt
