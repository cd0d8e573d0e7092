#pragma once
// The platform services of tagsprite --headless --dry-run: what would be opened, started or
// played is printed, one line each, and nothing is.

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

// "sms: NUMBER: TEXT" (the number as ModemManager would be given it); every message is sent.
class DryRunSmsSender final : public SmsSender {
 public:
  explicit DryRunSmsSender(std::FILE* out) : out_(out) {}
  int Send(const SmsAddress& destination, std::u16string_view message) override;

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
