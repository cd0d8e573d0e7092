#pragma once
// What the earlier reader's dispatcher talks to in a run of the program: the prompt and the main
// window the view lends it (the window's boxes or the headless run's answers), the programs it
// starts, the found sound and the phone services (in a dry run, the lines saying what it would
// start, play, send or save).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "reader/platform/gst_sound_player.h"
#include "reader/platform/sms_sender.h"
#include "reader/platform/spawn_launcher.h"
#include "reader/shell/dispatch_seams.h"
#include "reader/shell/reader_shell.h"
#include "reader/wiring/dry_run_services.h"
#include "reader_lite/dispatch/lite_dispatch.h"

namespace reader_lite {

// The phone of a real run: short messages through ModemManager (address type unknown, the
// number as it stands), contacts into the reader's address book (one name and one telephone
// property for either card; the company card adds its address and e-mail).
class SystemPhone final : public LitePhoneServices {
 public:
  int SendShortMessage(std::u16string_view number, std::u16string_view text) override;
  ContactOutcome AddContact(const LiteContact& contact) override;

 private:
  reader::ModemManagerSms sms_;
};

// A dry run's phone: prints what would be sent or saved ("sms: NUMBER TEXT", "contact: NAME
// TELEPHONE") and reports success.
class PrintingPhone final : public LitePhoneServices {
 public:
  explicit PrintingPhone(std::FILE* out) : out_(out) {}
  int SendShortMessage(std::u16string_view number, std::u16string_view text) override;
  ContactOutcome AddContact(const LiteContact& contact) override;

 private:
  std::FILE* out_;
};

// Everything one run's dispatcher uses, and its context over them. TAGSPRITE_DATA_DIR names the
// folder of find.wav (none: no sound), TAGSPRITE_SKYPE the Skype program (default skypeforlinux).
class LiteDispatchServices {
 public:
  LiteDispatchServices(const reader::DispatchSeams& seams, bool dryRun, std::FILE* out,
                       std::filesystem::path pageFolder);
  const LiteDispatchContext& context() const { return context_; }

 private:
  reader::DryRunLauncher printing_;
  reader::DryRunSoundPlayer printingSound_;
  reader::SpawnLauncher spawning_;
  SystemPhone systemPhone_;
  PrintingPhone printingPhone_;
  std::unique_ptr<reader::GstSoundPlayer> sound_;
  LiteDispatchContext context_;
};

// The earlier build's decode thread over the shell's frames, dispatching through `services`;
// with `report`, each dispatched result's raw type is written there first ("raw=CODE").
reader::DecodeThreadFactory LiteDecodeThreadFactory(const LiteDispatchServices& services, std::FILE* report = nullptr);

}  // namespace reader_lite
