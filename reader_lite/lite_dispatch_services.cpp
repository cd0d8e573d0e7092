#include "reader_lite/lite_dispatch_services.h"

#include <cstdlib>

#include "platform/text_codec.h"
#include "reader_lite/lite_decode_loop.h"

namespace reader_lite {
namespace {

// A variable set to nothing counts as unset.
std::string Setting(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : otherwise;
}

bool PrintLine(std::FILE* out, const char* what, const std::vector<std::string>& words) {
  std::string line = what;
  for (const std::string& word : words) line += " " + word;
  std::fprintf(out, "%s\n", line.c_str());
  return true;
}

}  // namespace

bool PrintingLauncher::Open(std::string_view target) { return PrintLine(out_, "open", {std::string(target)}); }
bool PrintingLauncher::Browse(std::string_view url) { return PrintLine(out_, "browse", {std::string(url)}); }
bool PrintingLauncher::Run(const std::vector<std::string>& argv) { return PrintLine(out_, "run", argv); }

int UnreachablePhone::SendShortMessage(std::u16string_view number, std::u16string_view text) {
  if (!dryRun_) return 1;
  PrintLine(out_, "sms", {platform::Utf16ToUtf8(number), platform::Utf16ToUtf8(text)});
  return 0;
}

ContactOutcome UnreachablePhone::AddContact(const LiteContact& contact) {
  if (!dryRun_) return ContactOutcome::kNoAddressBook;
  PrintLine(out_, "contact", {platform::Utf16ToUtf8(contact.name), platform::Utf16ToUtf8(contact.telephone)});
  return ContactOutcome::kAdded;
}

LiteDispatchServices::LiteDispatchServices(const reader::DispatchSeams& seams, bool dryRun, std::FILE* out,
                                           std::filesystem::path pageFolder)
    : printing_(out),
      spawning_(reader::LaunchCommandsFromEnvironment()),
      phone_(out, dryRun) {
  const std::filesystem::path dataFolder = Setting("TAGSPRITE_DATA_DIR", "");
  if (!dryRun && !dataFolder.empty()) sound_ = std::make_unique<reader::GstSoundPlayer>();
  context_ = {&seams.mainWindow,
              &seams.prompt,
              dryRun ? static_cast<reader::Launcher*>(&printing_) : &spawning_,
              sound_.get(),
              &phone_,
              dataFolder,
              std::move(pageFolder),
              Setting("TAGSPRITE_SKYPE", "skypeforlinux")};
}

reader::DecodeThreadFactory LiteDecodeThreadFactory(const LiteDispatchServices& services, std::FILE* report) {
  return [&services, report](reader::CameraFrameExchange& frames, std::function<void()>) {
    return std::make_unique<LiteDecodeLoop>(frames, [&services, report](LiteEngineResult& result) {
      if (report != nullptr) std::fprintf(report, "raw=%u\n", static_cast<unsigned>(result.rawType));
      LiteDispatch(services.context(), result);
    });
  };
}

}  // namespace reader_lite
