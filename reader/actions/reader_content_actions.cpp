/*
 * Carries out the content actions by passing the record's fields and the work buffers to free
 * functions, together with the settings, the SMS sender and the series state kept here. A card
 * takes the longest path: it is converted if needed, written to a file in the temporary folder and
 * opened with a program, and when that does not work the same text is offered for the address
 * book. The series state lives as long as the object, which lets parts from separate calls add up.
 */
#include "reader/actions/reader_content_actions.h"

#include "platform/utf16_converter.h"
#include "reader/core/messaging_actions.h"
#include "reader/core/resource_format.h"
#include "reader/core/resource_ids.h"
#include "reader/core/shell_open.h"
#include "reader/core/vcard.h"
#include "reader/platform/contacts_book.h"
#include "reader/platform/vcard_file.h"

namespace reader {
namespace {

constexpr std::u16string_view kSavedFailed = u" Saved Failed!";
constexpr const char* kVcardMimeType = "text/vcard";

// The result holds a value even when the field is empty, which keeps "given but empty" apart from
// "not part of this record".
std::optional<std::u16string> Present(std::u16string_view field) { return std::u16string(field); }

void ShowMessage(const ActionContext& context, std::u16string_view text) {
  context.prompt->Show(text, context.resources->String(kCaptionMessage), PromptIcon::kNone);
}

std::u16string PathText(const std::filesystem::path& path) {
  // A path that is not well-formed UTF-8 becomes an empty text.
  return platform::Utf8ToUtf16(path.string()).value_or(u"");
}

}  // namespace

void ReaderContentActions::PlaceCall(const ActionContext& context, std::u16string_view number) {
  // The qualifier is needed: inside the class the plain name finds this member, not the free
  // function. The same holds for the other calls written with it.
  reader::PlaceCall(*context.launcher, number);
}

bool ReaderContentActions::ParseSms(std::u16string_view text, WorkBuffers& buffers) {
  return reader::ParseSms(text, buffers.w1, buffers.w2);
}

SmsResult ReaderContentActions::SendSms(std::u16string_view number, std::u16string_view message) {
  return reader::SendSms(sms_, number, message);
}

bool ReaderContentActions::BuildMailtoUrl(std::int32_t type, std::u16string_view text, WorkBuffers& buffers) {
  // The first two forms can refuse a text, and the caller then shows it as it is; the default form
  // reports success for whatever it is given.
  switch (type) {
    case TypeMatmsg: return MailtoFromMatmsg(text, buffers.w1);
    case TypeMailto: return MailtoFromMailto(text, buffers.w1);
    default: MailtoFromText(text, buffers.w1); return true;
  }
}

void ReaderContentActions::OpenVcard(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  const std::u16string_view text = FieldText(record.text);
  const std::filesystem::path& folder = context.paths.tempFolder;
  // A view of either the record's text or w1. Both must stay unchanged until the address book has
  // read the card.
  std::u16string_view card = text;
  if (record.type == TypeVcard) {
    if (!WriteVcardFile(text, folder, FilesOf(context))) return ShowMessage(context, text);
  } else {
    const bool mecard = record.type == TypeMecard;
    if (!(mecard ? VcardFromMecard(text, buffers.w1) : VcardFromMemory(text, buffers.w1))) {
      // After a failed conversion w1 holds what is shown to the user, not a card.
      return ShowMessage(context, FieldText(buffers.w1));
    }
    card = FieldText(buffers.w1);
    if (!WriteVcardFile(card, folder, FilesOf(context))) {
      context.prompt->Show(PathText(folder / kVcardFileName) + std::u16string(kSavedFailed),
                           mecard ? u"Mecard" : u"Memory", PromptIcon::kNone);
      return;
    }
  }
  // A card no program takes would be lost without a word: the reader keeps it itself.
  const bool handled = !settings_.handlesType || settings_.handlesType(kVcardMimeType);
  // When the settings rule out a program for the type, the opener is not tried. The same fallback
  // serves an opener that fails.
  if (!handled || !ShellOpen(*context.launcher, PathText(folder / kVcardFileName))) {
    return AddCardToBook(context, card);
  }
  // Reached only when a program took the card; the address book path leaves the window open.
  context.mainWindow->PostClose();
}

void ReaderContentActions::AddCardToBook(const ActionContext& context, std::u16string_view vcard) {
  const VcardContact card = ContactOfVcard(vcard);
  const std::u16string question = FormatResource(context.resources->String(kAddressCardText),
                                                 {card.name, card.phone, card.zip, card.city, card.street, card.email});
  if (!context.prompt->AskOkCancel(question, context.resources->String(kAskAddContact))) return;
  ContactFields fields;
  fields.name = card.name;
  fields.phone = card.phone;
  fields.city = card.city;
  fields.street = card.street;
  fields.email = card.email;
  fields.postalCode = card.zip;
  // The prompt goes along with the fields, and a false result ends here without the success
  // message.
  if (!AddPoomContact(settings_.contactsFolder, fields, *context.prompt, FilesOf(context))) return;
  const std::u16string caption(context.resources->String(kCaptionContacts));
  context.prompt->Show(context.resources->String(kContactAdded), caption, PromptIcon::kNone);
}

bool ReaderContentActions::AddContact(const ActionContext& context, const ResultRecord& record) {
  ContactFields fields;
  fields.name = Present(FieldText(record.text));
  fields.phone = Present(FieldText(record.phone));
  // For the other record type these four fields stay unset, while an address card sets them even
  // when they are empty.
  if (record.type == TypeAddressCard) {
    fields.city = Present(FieldText(record.city));
    fields.street = Present(FieldText(record.address));
    fields.email = Present(FieldText(record.email));
    fields.postalCode = Present(FieldText(record.zip));
  }
  return AddPoomContact(settings_.contactsFolder, fields, *context.prompt, FilesOf(context));
}

void ReaderContentActions::SkypeCall(const ActionContext& context, std::u16string_view callee) {
  // The program is looked up again at each call, from the configured name and search folders.
  reader::SkypeCall(context, FindSkypeProgramOnPath(settings_.skypeProgram, settings_.searchPath), callee);
}

bool ReaderContentActions::CollectPart(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  return reader::CollectPart(series_, context, record, buffers);
}

}  // namespace reader
