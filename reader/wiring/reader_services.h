#pragma once
// The reader program's side of the core's interfaces: the platform services (the opener and
// browser, the "found" sound), the folders, the language resources, and the decode thread's
// result handler made from them. The window and the headless run each hold one.

#include <cstdio>
#include <memory>

#include "reader/actions/reader_content_actions.h"
#include "reader/core/action_context.h"
#include "reader/core/messaging_actions.h"
#include "reader/core/resource_module.h"
#include "reader/shell/dispatch_seams.h"
#include "reader/wiring/hand_over_watch.h"

namespace reader {

class ReaderServices {
 public:
  // The program's services: SpawnLauncher with the environment's commands, GStreamer's player
  // and ModemManager's short messages, or with `dryRun` the ones that print to `out`; the data
  // folder found from the program's location, the Favorites folder setting, the contact and
  // Skype settings, the resources of the user's language.
  static std::unique_ptr<ReaderServices> ForProgram(bool dryRun, std::FILE* out);

  ReaderServices(std::unique_ptr<Launcher> launcher, std::unique_ptr<SoundPlayer> sound, std::unique_ptr<SmsSender> sms,
                 ContentActionSettings contentSettings, ReaderPaths paths, ResourceModule resources,
                 std::unique_ptr<FileStore> files = nullptr,
                 std::unique_ptr<HandOverWatch> watch = std::make_unique<HandOverWatch>());
  ~ReaderServices();
  ReaderServices(const ReaderServices&) = delete;
  ReaderServices& operator=(const ReaderServices&) = delete;

  // Chooses the private temp folder and clears what an earlier run left there; false when no
  // folder is usable (the actions that write files then report their failure).
  bool PrepareTempFolder();
  // The end of a run: the contact file "tmp.vcf" is deleted, unless this run handed it to
  // another program, which may still be reading it (the next start clears it).
  void DestroyFiles();
  // The online update: the update page in the browser, then the main window is asked to close.
  void RunOnlineUpdate(MainWindow& mainWindow);

  // The context of the actions, for the seams of one view.
  ActionContext Context(const DispatchSeams& seams) const;
  // The decode thread's classifier and dispatcher over Context(seams).
  std::unique_ptr<DecodeResultHandler> MakeHandler(const DispatchSeams& seams) const;

  // Hand-overs to other programs that failed in this run (the program is watched for a moment
  // after its start).
  std::uint64_t FailedHandOvers() const { return watch_->failures(); }

  const ResourceModule& resources() const { return resources_; }
  const ReaderPaths& paths() const { return paths_; }

 private:
  class HandOverLauncher;

  std::unique_ptr<HandOverWatch> watch_;  // the real launcher reports to it
  std::unique_ptr<HandOverLauncher> launcher_;
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<SmsSender> sms_;
  std::unique_ptr<FileStore> files_;  // none: the disk
  std::unique_ptr<ReaderContentActions> contentActions_;
  ReaderPaths paths_;
  ResourceModule resources_;
};

}  // namespace reader
