#pragma once
// The platform services of tagsprite --headless --dry-run: what would be opened, started, sent,
// written or played is printed, one line each, and nothing is; nothing leaves the process.

#include <cstdio>
#include <mutex>

#include "reader/core/messaging_actions.h"
#include "reader/core/platform_interfaces.h"

namespace reader {

// "open: TARGET", "browse: URL", "run: ARG ARG ..."; every call reports that it started.
class DryRunLauncher final : public Launcher {
 public:
  explicit DryRunLauncher(std::FILE* out) : out_(out) {}

  bool Open(std::string_view target) override;
  bool Browse(std::string_view url) override;
  bool Run(const std::vector<std::string>& argv) override;

 private:
  void Print(std::string_view verb, std::string_view what);

  std::mutex mutex_;
  std::FILE* out_;
};

// "sms: NUMBER: TEXT" (the number as ModemManager would be given it); nothing is sent.
class DryRunSmsSender final : public SmsSender {
 public:
  explicit DryRunSmsSender(std::FILE* out) : out_(out) {}
  SmsResult Send(const SmsAddress& destination, std::u16string_view message) override;

 private:
  std::FILE* out_;
};

// "write: FOLDER/NAME (N bytes)" for every file an action would write (favourites, pages, name
// cards, contacts); no folder is made and no file written.
class DryRunFileStore final : public FileStore {
 public:
  explicit DryRunFileStore(std::FILE* out) : out_(out) {}
  bool MakeFolder(const std::filesystem::path& folder) override;
  StoreOutcome WriteNew(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) override;
  StoreOutcome WriteReplacing(const std::filesystem::path& folder, std::string_view name,
                              std::string_view bytes) override;

 private:
  std::FILE* out_;
};

// "sound: FILE".
class DryRunSoundPlayer final : public SoundPlayer {
 public:
  explicit DryRunSoundPlayer(std::FILE* out) : out_(out) {}
  void PlaySync(const std::filesystem::path& file) override;

 private:
  std::FILE* out_;
};

}  // namespace reader
