#include "reader/actions/reader_content_actions.h"

#include <cstdlib>

#include "platform/utf16_converter.h"
#include "reader/core/messaging_actions.h"
#include "reader/core/resource_ids.h"
#include "reader/core/shell_open.h"
#include "reader/core/vcard.h"
#include "reader/platform/contacts_book.h"

namespace reader {
namespace {

constexpr std::u16string_view kSavedFailed = u" Saved Failed!";

std::optional<std::u16string> Present(std::u16string_view field) { return std::u16string(field); }

void ShowMessage(const ActionContext& context, std::u16string_view text) {
  context.prompt->Show(text, context.resources->String(kCaptionMessage), PromptIcon::kNone);
}

std::u16string PathText(const std::filesystem::path& path) {
  return platform::Utf8ToUtf16(path.string()).value_or(u"");
}

}  // namespace

std::optional<std::filesystem::path> ContentActionSettings::DefaultContactsFolderSetting() {
  return DefaultContactsFolder();
}

ContentActionSettings ContentActionSettingsFromEnvironment() {
  ContentActionSettings settings;
  if (const char* skype = std::getenv("TAGSPRITE_SKYPE"); skype != nullptr) settings.skypeProgram = skype;
  if (const char* contacts = std::getenv("TAGSPRITE_CONTACTS_DIR"); contacts != nullptr && *contacts == '/') {
    settings.contactsFolder = std::filesystem::path(contacts);
  }
  return settings;
}

void ReaderContentActions::PlaceCall(const ActionContext& context, std::u16string_view number) {
  reader::PlaceCall(*context.launcher, number);
}

bool ReaderContentActions::ParseSms(std::u16string_view text, WorkBuffers& buffers) {
  return reader::ParseSms(text, buffers.w1, buffers.w2);
}

int ReaderContentActions::SendSms(std::u16string_view number, std::u16string_view message) {
  return reader::SendSms(sms_, number, message);
}

bool ReaderContentActions::BuildMailtoUrl(std::int32_t type, std::u16string_view text, WorkBuffers& buffers) {
  switch (type) {
    case TypeMatmsg: return MailtoFromMatmsg(text, buffers.w1);
    case TypeMailto: return MailtoFromMailto(text, buffers.w1);
    default: MailtoFromText(text, buffers.w1); return true;
  }
}

void ReaderContentActions::OpenVcard(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  const std::u16string_view text = FieldText(record.text);
  const std::filesystem::path& folder = context.paths.tempFolder;
  if (record.type == TypeVcard) {
    if (!WriteVcardFile(text, folder)) return ShowMessage(context, text);
  } else {
    const bool mecard = record.type == TypeMecard;
    if (!(mecard ? VcardFromMecard(text, buffers.w1) : VcardFromMemory(text, buffers.w1))) {
      return ShowMessage(context, FieldText(buffers.w1));
    }
    if (!WriteVcardFile(FieldText(buffers.w1), folder)) {
      context.prompt->Show(PathText(folder / kVcardFileName) + std::u16string(kSavedFailed),
                           mecard ? u"Mecard" : u"Memory", PromptIcon::kNone);
      return;
    }
  }
  ShellOpen(*context.launcher, PathText(folder / kVcardFileName));
  context.mainWindow->PostClose();
}

bool ReaderContentActions::AddContact(const ActionContext& context, const ResultRecord& record) {
  ContactFields fields;
  fields.name = Present(FieldText(record.text));
  fields.phone = Present(FieldText(record.phone));
  if (record.type == TypeAddressCard) {
    fields.city = Present(FieldText(record.city));
    fields.street = Present(FieldText(record.address));
    fields.email = Present(FieldText(record.email));
    fields.postalCode = Present(FieldText(record.zip));
  }
  return AddPoomContact(settings_.contactsFolder, fields, *context.prompt);
}

void ReaderContentActions::SkypeCall(const ActionContext& context, std::u16string_view callee) {
  reader::SkypeCall(context, FindSkypeProgram(settings_.skypeProgram), callee);
}

bool ReaderContentActions::CollectPart(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  return reader::CollectPart(series_, context, record, buffers);
}

}  // namespace reader
