#include "reader_lite/wiring/lite_dispatch_services.h"

#include <utility>

#include "platform/environment.h"
#include "platform/text_codec.h"
#include "reader/platform/contacts_book.h"
#include "reader/shell/program_folder.h"
#include "reader/wiring/reader_settings.h"
#include "reader_lite/shell/lite_decode_loop.h"

namespace reader_lite {
namespace {

constexpr int kUnknownAddressType = 0;

// $TAGSPRITE_DATA_DIR when set, else the program's own folder when find.wav is beside it (the
// build puts it there), else the installed data folder.
std::filesystem::path DataFolder() {
  if (const std::optional<std::string> setting = platform::EnvironmentSetting("TAGSPRITE_DATA_DIR")) return *setting;
  return reader::ReaderDataFolder(TAGSPRITE_INSTALLED_DATA_RELATIVE);
}

bool PrintLine(std::FILE* out, const char* what, const std::vector<std::string>& words) {
  std::string line = std::string(what) + ":";
  for (const std::string& word : words) line += " " + word;
  std::fprintf(out, "%s\n", line.c_str());
  return true;
}

// Stands in for the dispatcher's prompt while the address book is written, so that its own
// message about a missing book is shown once, by the dispatcher.
class QuietPrompt final : public reader::Prompt {
 public:
  bool AskOkCancel(std::u16string_view, std::u16string_view) override { return false; }
  void Show(std::u16string_view, std::u16string_view, reader::PromptIcon) override { shown = true; }
  bool shown = false;
};

}  // namespace

bool SystemPhone::SendShortMessage(std::u16string_view number, std::u16string_view text) {
  reader::SmsAddress destination;
  destination.type = kUnknownAddressType;
  destination.address = std::u16string(number);
  return sms_.Send(destination, text) == reader::kSmsDelivered;
}

ContactOutcome SystemPhone::AddContact(const LiteContact& contact) {
  reader::ContactFields fields;
  auto put = [](std::optional<std::u16string>& field, const std::u16string& value) {
    if (!value.empty()) field = value;
  };
  put(fields.name, contact.name);
  put(fields.phone, contact.telephone);
  put(fields.city, contact.city);
  put(fields.street, contact.street);
  put(fields.email, contact.email);
  put(fields.postalCode, contact.postalCode);
  // The person card's properties differ from the company card's: a name and a home telephone
  // against a company name, a work telephone and a work address.
  const bool company = contact.kind == LiteContact::Kind::kCompany;
  fields.company = company;
  fields.phoneType = company ? "WORK" : "HOME";
  QuietPrompt quiet;
  if (reader::AddPoomContact(book_, fields, quiet)) return ContactOutcome::kAdded;
  return quiet.shown ? ContactOutcome::kNoAddressBook : ContactOutcome::kFailed;
}

bool PrintingPhone::SendShortMessage(std::u16string_view number, std::u16string_view text) {
  PrintLine(out_, "sms", {platform::Utf16ToUtf8(number), platform::Utf16ToUtf8(text)});
  return true;
}

ContactOutcome PrintingPhone::AddContact(const LiteContact& contact) {
  PrintLine(out_, "contact", {platform::Utf16ToUtf8(contact.name), platform::Utf16ToUtf8(contact.telephone)});
  return ContactOutcome::kAdded;
}

LiteDispatchServices::LiteDispatchServices(const reader::DispatchSeams& seams, bool dryRun, std::FILE* out,
                                           std::filesystem::path pageFolder)
    : printing_(out),
      printingSound_(out),
      spawning_(reader::LaunchCommandsFromEnvironment()),
      systemPhone_(reader::ContactsFolderSetting()),
      printingPhone_(out) {
  const std::filesystem::path dataFolder = DataFolder();
  if (!dryRun) sound_ = std::make_unique<reader::GstSoundPlayer>();
  reader::SoundPlayer* sound = dryRun ? static_cast<reader::SoundPlayer*>(&printingSound_) : sound_.get();
  context_ = {&seams.mainWindow,
              &seams.prompt,
              dryRun ? static_cast<reader::Launcher*>(&printing_) : &spawning_,
              sound,
              dryRun ? static_cast<LitePhoneServices*>(&printingPhone_) : &systemPhone_,
              dataFolder,
              std::move(pageFolder),
              platform::EnvironmentSettingOr("TAGSPRITE_SKYPE", "skypeforlinux")};
}

reader::DecodeThreadFactory LiteDecodeThreadFactory(const LiteDispatchServices& services, std::FILE* report) {
  return [&services, report](reader::CameraFrameExchange& frames, std::function<void()> beep) {
    auto dispatch = [&services, report](LiteEngineResult& result) {
      if (report != nullptr) std::fprintf(report, "raw=%u\n", static_cast<unsigned>(result.rawType));
      LiteDispatch(services.context(), result);
    };
    return std::make_unique<LiteDecodeLoop>(frames, std::move(dispatch), std::move(beep));
  };
}

}  // namespace reader_lite
