/*
 * Puts the text of a decoded symbol into the tab it belongs to. The text becomes Shift_JIS, the
 * content recognition sorts it, and the matching Fill method takes over. Each form is filled in
 * the same order: ask for leave to overwrite, write the edits, bring the tab forward. An encrypted
 * text takes a detour through the password dialog and then ends in FillText like any plain one.
 */
#include "editor/qt/content_recognizer.h"

#include <QGuiApplication>

#include <array>
#include <initializer_list>
#include <utility>

#include "editor/qt/busy_scope.h"
#include "editor/qt/decoded_text.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/password_dialog.h"
#include "editor/qt/shift_jis_qstring.h"

namespace editor_qt {
namespace {

using editor::FormField;

// clang-format off
constexpr std::array<std::string_view, editor::kTabCount> kOverwriteQuestions = {
    "編集中の [電話帳登録] データが失われます。\r\nよろしいですか？",
    "編集中の [メール作成] データが失われます。\r\nよろしいですか？",
    "編集中の [ブックマーク登録] データが失われます。\r\nよろしいですか？",
    "編集中の [テキスト] データが失われます。\r\nよろしいですか？",
};
// clang-format on

void SetFields(CBottomView& view, std::initializer_list<std::pair<FormField, const std::string&>> fields) {
  // In form order: the name comes before its reading, which it would otherwise overwrite.
  for (const auto& [field, text] : fields) view.SetFieldText(field, FromShiftJis(text));
}

}  // namespace

// keyboardModifiers() would answer from the last event Qt handled, which can be out of date when
// the key went down over another window.
bool ShiftKeyHeld() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

ContentRecognizer::ContentRecognizer(CMainFrame& frame, editor::Prompt& prompt, std::function<bool()> shiftHeld)
    : frame_(frame), prompt_(prompt), shiftHeld_(std::move(shiftHeld)) {}

bool ContentRecognizer::RecognizeContent(std::string_view decodedText) {
  const std::string text = DecodedTextAsShiftJis(decodedText);
  // Shift skips the recognition, so the text lands unparsed in the text tab; an encrypted one then
  // brings up no password prompt.
  if (shiftHeld_()) return FillText(text);
  const content::RecognizedContent recognized = content::RecognizeContentForm(text);
  switch (recognized.form) {
    case content::ContentForm::kNameCard: return FillNameCard(recognized.nameCard);
    case content::ContentForm::kMail: return FillMail(recognized.mail);
    case content::ContentForm::kBookmark: return FillBookmark(recognized.bookmark);
    case content::ContentForm::kEncrypted: return FillEncrypted(recognized.text);
    case content::ContentForm::kText: return FillText(recognized.text);
  }
  // The switch has no default, which lets the compiler warn when a form is added without a case. A
  // value outside the cases counts as nothing filled.
  return false;
}

// The question is put only for a modified tab. `tab` also indexes kOverwriteQuestions, so it must
// lie between 0 and kTabCount - 1, and the questions must stand in the order of the tab numbers.
bool ContentRecognizer::MayOverwrite(int tab) {
  if (!frame_.state().IsTabModified(tab)) return true;
  return prompt_.AskOkCancel(kOverwriteQuestions[static_cast<std::size_t>(tab)], editor::PromptIcon::kExclamation);
}

// The carrier choice follows the tab: off for the text tab, on for the others. When the tab is
// already in front, neither is touched.
void ContentRecognizer::ShowTab(int tab) {
  if (frame_.ActiveTab() == tab) return;
  frame_.InputView()->SetActiveTab(tab);
  frame_.ParameterView()->SetCarrierEnabled(tab != editor::kTabText);
}

bool ContentRecognizer::FillNameCard(const content::NameCardFields& f) {
  if (!MayOverwrite(editor::kTabNameCard)) return false;
  // The pairs hold references to the strings of `f`, not copies, so the list is good only for the
  // length of this call.
  SetFields(*frame_.InputView(), {{editor::kFieldName, f.Name},
                                  {editor::kFieldSound, f.Sound},
                                  {editor::kFieldTel1, f.Tel1},
                                  {editor::kFieldTel2, f.Tel2},
                                  {editor::kFieldAddr1, f.Addr1},
                                  {editor::kFieldAddr2, f.Addr2},
                                  {editor::kFieldMemo, f.Memo}});
  ShowTab(editor::kTabNameCard);
  return true;
}

bool ContentRecognizer::FillMail(const content::MailFields& f) {
  if (!MayOverwrite(editor::kTabMail)) return false;
  SetFields(*frame_.InputView(),
            {{editor::kFieldMailTo, f.MailTo}, {editor::kFieldSubject, f.Subject}, {editor::kFieldBody, f.Body}});
  ShowTab(editor::kTabMail);
  return true;
}

bool ContentRecognizer::FillBookmark(const content::BookmarkFields& f) {
  if (!MayOverwrite(editor::kTabBookmark)) return false;
  SetFields(*frame_.InputView(), {{editor::kFieldTitle, f.Title}, {editor::kFieldUrl, f.URL}});
  ShowTab(editor::kTabBookmark);
  return true;
}

bool ContentRecognizer::FillText(const std::string& text) {
  if (!MayOverwrite(editor::kTabText)) return false;
  CBottomView& view = *frame_.InputView();
  view.SetFieldText(editor::kFieldTextData, FromShiftJis(text));
  // The text is plain as far as this method knows, so a tick left from earlier work must not carry
  // over to it. FillEncrypted sets the tick again afterwards.
  view.SetEncryptChecked(false);
  ShowTab(editor::kTabText);
  return true;
}

bool ContentRecognizer::FillEncrypted(const std::string& cipherText) {
  // A reference into the frame's state: the dialog starts from the password stored there, and the
  // assignment below replaces it for the next prompt.
  std::string& remembered = frame_.state().rememberedDecryptionPassword();
  std::string plain;
  {
    // The inner block ends the busy time before FillText runs. The destructor lifts it on the
    // cancelled return too.
    const BusyScope busy(frame_);
    CPasswordDlg prompt(cipherText, remembered, &frame_);
    if (prompt.exec() != QDialog::Accepted) return false;
    remembered = prompt.password();
    plain = prompt.plainText();
  }
  // The password and the tick come after this call because FillText clears the box, and because a
  // refused overwrite must leave both controls alone.
  if (!FillText(plain)) return false;
  // A secret read stays one: saved again, the symbol is encrypted under the password it was
  // opened with until the user unticks the box.
  CBottomView& view = *frame_.InputView();
  view.SetPasswordText(FromShiftJis(remembered));
  view.SetEncryptChecked(true);
  return true;
}

}  // namespace editor_qt
