/*
 * Gathers the form texts of one tab and hands them to the content builder for that tab. The
 * carrier selects the form of the three structured tabs but plays no part for the text tab, whose
 * text goes out as typed or encrypted under the typed password.
 */
#include "editor/tab_content.h"

#include "content/carrier_builders.h"
#include "content/encrypted_text.h"

namespace editor {
namespace {

content::NameCardFields NameCardOf(const EditorForms& forms) {
  // Values are matched by position, so their order must stay that of NameCardFields.
  return {forms.FieldText(kFieldName), forms.FieldText(kFieldSound), forms.FieldText(kFieldTel1),
          forms.FieldText(kFieldTel2), forms.FieldText(kFieldAddr1), forms.FieldText(kFieldAddr2),
          forms.FieldText(kFieldMemo)};
}

content::MailFields MailOf(const EditorForms& forms) {
  return {forms.FieldText(kFieldMailTo), forms.FieldText(kFieldSubject), forms.FieldText(kFieldBody)};
}

content::BookmarkFields BookmarkOf(const EditorForms& forms) {
  return {forms.FieldText(kFieldTitle), forms.FieldText(kFieldUrl)};
}

std::string TextContent(const EditorForms& forms) {
  std::string text = forms.FieldText(kFieldTextData);
  // A tick that remains after the password is cleared has no effect: the text goes out as typed.
  if (!EncryptBoxEnabled(forms) || !forms.EncryptChecked()) return text;
  // Empty text stays empty instead of being encrypted, so the caller still sees a tab with nothing
  // to encode.
  if (text.empty()) return {};
  return content::MakeEncryptedText(forms.PasswordText(), text);
}

}  // namespace

bool EncryptBoxEnabled(const EditorForms& forms) { return !forms.PasswordText().empty(); }

std::string BuildTabContent(const EditorForms& forms, int tab, int carrier) {
  const auto which = static_cast<content::Carrier>(carrier);
  switch (tab) {
    case kTabNameCard: return content::BuildNameCardContent(NameCardOf(forms), which);
    case kTabMail: return content::BuildMailContent(MailOf(forms), which);
    case kTabBookmark: return content::BuildBookmarkContent(BookmarkOf(forms), which);
    case kTabText: return TextContent(forms);
    default: return {};
  }
}

}  // namespace editor
