#pragma once
// What the earlier reader's dispatcher talks to in a run of the program: the prompt and the main
// window the view lends it (the window's boxes or the headless run's answers), the programs it
// starts, the found sound and the phone services (in a dry run, the lines saying what it would
// start, play, send or save).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "reader/platform/contacts_book.h"
#include "reader/platform/gst_sound_player.h"
#include "reader/platform/sms_sender.h"
#include "reader/platform/spawn_launcher.h"
#include "reader/shell/dispatch_seams.h"
#include "reader/shell/reader_shell.h"
#include "reader/wiring/dry_run_services.h"
#include "reader/wiring/reader_settings.h"
#include "reader_lite/dispatch/lite_dispatch.h"

namespace reader_lite {

// The phone of a real run: short messages through ModemManager (address type unknown, the
// number as it stands), contacts into the address book `book` (a person card as a name and a
// home telephone; a company card as a company name, a work telephone, e-mail and work address).
class SystemPhone final : public LitePhoneServices {
 public:
  // The address book is `book`, by default the reader's (DefaultContactsFolder).
  explicit SystemPhone(std::optional<std::filesystem::path> book = reader::DefaultContactsFolder())
      : book_(std::move(book)) {}
  bool SendShortMessage(std::u16string_view number, std::u16string_view text) override;
  ContactOutcome AddContact(const LiteContact& contact) override;

 private:
  reader::ModemManagerSms sms_;
  std::optional<std::filesystem::path> book_;
};

// A dry run's phone: prints what would be sent or saved ("sms: NUMBER TEXT", "contact: NAME
// TELEPHONE") and reports success.
class PrintingPhone final : public LitePhoneServices {
 public:
  explicit PrintingPhone(std::FILE* out) : out_(out) {}
  bool SendShortMessage(std::u16string_view number, std::u16string_view text) override;
  ContactOutcome AddContact(const LiteContact& contact) override;

 private:
  std::FILE* out_;
};

// Everything one run's dispatcher uses, and its context over them. find.wav is played from
// TAGSPRITE_DATA_DIR when set, else from beside the program (else the installed data folder);
// TAGSPRITE_CONTACTS_DIR names the address book (default: the reader's), TAGSPRITE_SKYPE the
// Skype program (default skypeforlinux).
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
