/*
 * Builds the services, real or printing, and lends them to the actions through ActionContext.
 * ForProgram picks the set, and the constructor wraps the chosen launcher so that targets given to
 * other programs are remembered. Contexts and handlers hold raw pointers into this object, so they
 * must not outlive it. PrepareTempFolder sets the path that Context passes on and DestroyFiles
 * reads, so it has to run before both.
 */
#include "reader/wiring/reader_services.h"

#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "reader/core/update_command.h"
#include "reader/platform/desktop_handlers.h"
#include "reader/platform/gst_sound_player.h"
#include "reader/platform/sms_sender.h"
#include "reader/platform/spawn_launcher.h"
#include "reader/platform/temp_folder.h"
#include "reader/shell/program_folder.h"
#include "reader/wiring/decode_result_handler.h"
#include "reader/wiring/dry_run_services.h"
#include "reader/wiring/reader_settings.h"

namespace reader {

constexpr const char* kContactFileName = "tmp.vcf";
// How long a started program is watched for a failure (an opener that finds nothing to open
// ends within milliseconds); the reader closes only after it.
constexpr auto kHandOverWatch = std::chrono::milliseconds(1000);

// Remembers which targets were handed to the opener, so that the end of the run does not
// delete a file another program was just given.
class ReaderServices::HandOverLauncher final : public Launcher {
 public:
  explicit HandOverLauncher(std::unique_ptr<Launcher> launcher) : launcher_(std::move(launcher)) {}

  bool Open(std::string_view target) override {
    {
      std::lock_guard lock(mutex_);
      // Noted before the start, because the other program may read the file as soon as it runs; a
      // failed Open takes the entry back below.
      handedOver_.emplace(target);
    }
    // The lock is released during the start, so HandedOver never waits for the launcher.
    if (launcher_->Open(target)) return true;
    std::lock_guard lock(mutex_);
    handedOver_.erase(std::string(target));
    return false;
  }
  bool Browse(std::string_view url) override { return launcher_->Browse(url); }
  bool Run(const std::vector<std::string>& argv) override {
    {
      std::lock_guard lock(mutex_);
      // Every argument is noted, the program's own name included, since any of them may be a
      // file's path. Unlike in Open the entries stay when the start fails, which at worst leaves a
      // file undeleted.
      handedOver_.insert(argv.begin(), argv.end());
    }
    return launcher_->Run(argv);
  }

  bool HandedOver(const std::string& target) {
    std::lock_guard lock(mutex_);
    // Compares the exact text, so the caller has to ask with the spelling that Open or Run
    // received.
    return handedOver_.contains(target);
  }

 private:
  std::unique_ptr<Launcher> launcher_;
  std::mutex mutex_;
  std::set<std::string, std::less<>> handedOver_;
};

std::unique_ptr<ReaderServices> ReaderServices::ForProgram(bool dryRun, std::FILE* out) {
  ReaderPaths paths;
  paths.dataFolder = ReaderDataFolder(TAGSPRITE_INSTALLED_DATA_RELATIVE);
  paths.favouritesFolder = FavouritesFolderSetting();
  ResourceModule resources = ResourceModule::ForLanguage(paths.dataFolder, LanguageIdFromEnvironment());
  std::unique_ptr<Launcher> launcher;
  std::unique_ptr<SoundPlayer> sound;
  std::unique_ptr<SmsSender> sms;
  std::unique_ptr<FileStore> files;
  ContentActionSettings contentSettings = ContentActionSettingsFromEnvironment();
  const LaunchCommands commands = LaunchCommandsFromEnvironment();
  // The desktop's opener takes a file only when some program handles its type; an opener of the
  // user's own choice is trusted with every type.
  if (commands.opener == LaunchCommands().opener) contentSettings.handlesType = DesktopHandlesType;
  // Made for a dry run too, where no launcher reports to it, because FailedHandOvers and
  // MakeHandler use it in both cases.
  auto watch = std::make_unique<HandOverWatch>();
  if (dryRun) {
    launcher = std::make_unique<DryRunLauncher>(out);
    sound = std::make_unique<DryRunSoundPlayer>(out);
    sms = std::make_unique<DryRunSmsSender>(out);
    files = std::make_unique<DryRunFileStore>(out);
  } else {
    // The callback keeps a raw pointer to the watch. Moving the unique_ptr below does not move the
    // object, and watch_ is declared before launcher_, so it is destroyed after the launcher that
    // reports to it.
    launcher = std::make_unique<SpawnLauncher>(
        commands, kHandOverWatch, [watched = watch.get()](const LaunchFailure& failure) { watched->Record(failure); });
    sound = std::make_unique<GstSoundPlayer>();
    sms = std::make_unique<ModemManagerSms>();
  }
  return std::make_unique<ReaderServices>(std::move(launcher), std::move(sound), std::move(sms),
                                          std::move(contentSettings), std::move(paths), std::move(resources),
                                          std::move(files), std::move(watch));
}

// Members are initialised in the order of their declaration, not of this list. contentActions_ is
// given *sms_, so sms_ must stay declared before it and `sms` must not be null.
ReaderServices::ReaderServices(std::unique_ptr<Launcher> launcher, std::unique_ptr<SoundPlayer> sound,
                               std::unique_ptr<SmsSender> sms, ContentActionSettings contentSettings, ReaderPaths paths,
                               ResourceModule resources, std::unique_ptr<FileStore> files,
                               std::unique_ptr<HandOverWatch> watch)
    : watch_(std::move(watch)),
      launcher_(std::make_unique<HandOverLauncher>(std::move(launcher))),
      sound_(std::move(sound)),
      sms_(std::move(sms)),
      files_(std::move(files)),
      contentActions_(std::make_unique<ReaderContentActions>(std::move(contentSettings), *sms_)),
      paths_(std::move(paths)),
      resources_(std::move(resources)) {}

// Defined here because the unique_ptr to HandOverLauncher needs the complete class to delete it,
// and the header only declares that class.
ReaderServices::~ReaderServices() = default;

bool ReaderServices::PrepareTempFolder() {
  // The qualifier selects the free function from the settings; the bare name would mean this
  // member.
  const std::optional<std::filesystem::path> folder = reader::PrepareTempFolder();
  paths_.tempFolder = folder.value_or(std::filesystem::path());
  return folder.has_value();
}

void ReaderServices::DestroyFiles() {
  // With an empty folder the path below would be the bare file name, and the delete would hit the
  // current working folder.
  if (paths_.tempFolder.empty()) return;
  const std::filesystem::path contactFile = paths_.tempFolder / kContactFileName;
  if (launcher_->HandedOver(contactFile.string())) return;
  std::error_code error;
  // The error_code form does not throw, so a contact file that was never written or cannot be
  // deleted does not disturb the end of the run.
  std::filesystem::remove(contactFile, error);
}

// Fills only the three context members set below; the others keep their defaults, so an update
// command that comes to need a prompt or files must get them here.
void ReaderServices::RunOnlineUpdate(MainWindow& mainWindow) {
  ActionContext context;
  context.resources = &resources_;
  context.mainWindow = &mainWindow;
  context.launcher = launcher_.get();
  RunUpdateCommand(context, UpdateHostSetting());
}

ActionContext ReaderServices::Context(const DispatchSeams& seams) const {
  ActionContext context;
  context.resources = &resources_;
  context.mainWindow = &seams.mainWindow;
  context.prompt = &seams.prompt;
  context.launcher = launcher_.get();
  context.sound = sound_.get();
  context.webDialogs = seams.webDialogs;
  context.contentActions = contentActions_.get();
  context.files = files_.get();
  context.paths = paths_;
  return context;
}

std::unique_ptr<DecodeResultHandler> ReaderServices::MakeHandler(const DispatchSeams& seams) const {
  // The lambda keeps its own copy of `seams` and builds a new context at each call, with paths_ as
  // it is then. The language id, in contrast, is read once, here.
  return std::make_unique<ClassifyingDispatcher>([this, seams] { return Context(seams); }, LanguageIdFromEnvironment(),
                                                 watch_.get());
}

}  // namespace reader
