#include "reader_lite/lite_headless.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/text_codec.h"
#include "reader/gst_sound_player.h"
#include "reader/spawn_launcher.h"
#include "reader/temp_folder.h"
#include "reader_lite/lite_decode_loop.h"
#include "reader_lite/lite_dispatch.h"

namespace reader_lite {
namespace {

constexpr const char* kPageFolderName = "lite-pages";
constexpr std::string_view kPageSuffix = ".wml";

// The dispatcher's questions through the run's scripted answers.
class ShellPromptAdapter final : public reader::Prompt {
 public:
  explicit ShellPromptAdapter(reader::ShellPrompt& prompt) : prompt_(prompt) {}
  bool AskOkCancel(std::u16string_view text, std::u16string_view caption) override {
    return prompt_.AskOkCancel(platform::Utf16ToUtf8(text), platform::Utf16ToUtf8(caption));
  }
  void Show(std::u16string_view text, std::u16string_view caption, reader::PromptIcon) override {
    prompt_.Show(platform::Utf16ToUtf8(text), platform::Utf16ToUtf8(caption));
  }

 private:
  reader::ShellPrompt& prompt_;
};

class ShellWindow final : public reader::MainWindow {
 public:
  explicit ShellWindow(reader::ShellView& view) : view_(view) {}
  void PostClose() override { view_.PostQuit(0); }

 private:
  reader::ShellView& view_;
};

// --dry-run: what would be started, one line each, nothing started.
class PrintingLauncher final : public reader::Launcher {
 public:
  explicit PrintingLauncher(std::FILE* out) : out_(out) {}
  bool Open(std::string_view target) override { return Print("open", {std::string(target)}); }
  bool Browse(std::string_view url) override { return Print("browse", {std::string(url)}); }
  bool Run(const std::vector<std::string>& argv) override { return Print("run", argv); }

 private:
  bool Print(const char* what, const std::vector<std::string>& words) {
    std::string line = what;
    for (const std::string& word : words) line += " " + word;
    std::fprintf(out_, "%s\n", line.c_str());
    return true;
  }
  std::FILE* out_;
};

// No modem or address book is reached from a headless run: a dry run prints what would be sent
// or saved and reports success; a real run reports the services missing.
class HeadlessPhone final : public LitePhoneServices {
 public:
  HeadlessPhone(std::FILE* out, bool dryRun) : out_(out), dryRun_(dryRun) {}
  int SendShortMessage(std::u16string_view number, std::u16string_view text) override {
    if (!dryRun_) return 1;
    std::fprintf(out_, "sms %s %s\n", platform::Utf16ToUtf8(number).c_str(), platform::Utf16ToUtf8(text).c_str());
    return 0;
  }
  ContactOutcome AddContact(const LiteContact& contact) override {
    if (!dryRun_) return ContactOutcome::kNoAddressBook;
    std::fprintf(out_, "contact %s %s\n", platform::Utf16ToUtf8(contact.name).c_str(),
                 platform::Utf16ToUtf8(contact.telephone).c_str());
    return ContactOutcome::kAdded;
  }

 private:
  std::FILE* out_;
  bool dryRun_;
};

// Everything the dispatcher of one run talks to.
struct DispatchServices {
  DispatchServices(reader::ShellView& view, reader::ShellPrompt& shellPrompt, bool dryRun, std::FILE* out)
      : prompt(shellPrompt), window(view), printing(out), spawning(reader::LaunchCommandsFromEnvironment()),
        phone(out, dryRun) {}
  ShellPromptAdapter prompt;
  ShellWindow window;
  PrintingLauncher printing;
  reader::SpawnLauncher spawning;
  HeadlessPhone phone;
  LiteDispatchContext context;
};

std::string SkypeProgram() {
  const char* setting = std::getenv("TAGSPRITE_SKYPE");
  return setting != nullptr && *setting != '\0' ? setting : "skypeforlinux";
}

std::filesystem::path DataFolder() {
  const char* setting = std::getenv("TAGSPRITE_DATA_DIR");
  return setting != nullptr && *setting != '\0' ? std::filesystem::path(setting) : std::filesystem::path();
}

}  // namespace

std::optional<std::filesystem::path> PreparePageFolder() {
  const std::optional<std::filesystem::path> base = reader::ChooseTempFolder();
  if (!base) return std::nullopt;
  const std::filesystem::path folder = *base / kPageFolderName;
  if (!reader::EnsurePrivateFolder(folder)) return std::nullopt;
  // If the folder cannot be listed, the iterator equals the end and the loop does nothing. A page
  // that cannot be removed is passed over as well, so the folder is still returned.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, so the separate symlink test is what keeps a link named like
    // a page from being removed.
    if (entry.is_regular_file(error) && !entry.is_symlink(error) && name.ends_with(kPageSuffix)) {
      std::filesystem::remove(folder / name, error);
    }
  }
  return folder;
}

int RunLiteHeadless(const reader::HeadlessOptions& options, std::FILE* out, std::FILE* err) {
  const std::optional<std::filesystem::path> pageFolder = PreparePageFolder();
  if (!pageFolder) {
    std::fprintf(err, "tagsprite-lite: no private folder for the call pages\n");
    return reader::kHeadlessFailed;
  }
  std::unique_ptr<DispatchServices> services;  // outlives the shell whose thread uses it
  std::unique_ptr<reader::GstSoundPlayer> sound;
  const reader::HeadlessShellFactory makeShell = [&](reader::ShellView& view, reader::ShellPrompt& prompt, bool dryRun) {
    services = std::make_unique<DispatchServices>(view, prompt, dryRun, out);
    if (!dryRun && !DataFolder().empty()) sound = std::make_unique<reader::GstSoundPlayer>();
    services->context = {&services->window,
                         &services->prompt,
                         dryRun ? static_cast<reader::Launcher*>(&services->printing) : &services->spawning,
                         sound.get(),
                         &services->phone,
                         DataFolder(),
                         *pageFolder,
                         SkypeProgram()};
    const reader::DecodeThreadFactory makeLoop = [&](reader::CameraFrameExchange& frames, std::function<void()>) {
      return std::make_unique<LiteDecodeLoop>(frames, [&](LiteEngineResult& result) {
        std::fprintf(out, "raw=%u\n", static_cast<unsigned>(result.rawType));
        LiteDispatch(services->context, result);
      });
    };
    return std::make_unique<reader::ReaderShell>(view, makeLoop);
  };
  return reader::RunHeadlessShell(options, makeShell, out, err);
}

}  // namespace reader_lite
