#include "reader/wiring/dry_run_services.h"

#include <string>

#include "platform/text_codec.h"

namespace reader {

void DryRunLauncher::Print(std::string_view verb, std::string_view what) {
  std::lock_guard lock(mutex_);
  std::fprintf(out_, "%.*s: %.*s\n", static_cast<int>(verb.size()), verb.data(), static_cast<int>(what.size()),
               what.data());
  std::fflush(out_);
}

bool DryRunLauncher::Open(std::string_view target) {
  Print("open", target);
  return true;
}

bool DryRunLauncher::Browse(std::string_view url) {
  Print("browse", url);
  return true;
}

bool DryRunLauncher::Run(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& arg : argv) line += (line.empty() ? "" : " ") + arg;
  Print("run", line);
  return true;
}

void DryRunSoundPlayer::PlaySync(const std::filesystem::path& file) {
  std::fprintf(out_, "sound: %s\n", file.c_str());
  std::fflush(out_);
}

}  // namespace reader

namespace reader {

int DryRunSmsSender::Send(const SmsAddress& destination, std::u16string_view message) {
  const std::string text = platform::Utf16ToUtf8(std::u16string(message));
  std::fprintf(out_, "sms: %s: %s\n", ModemNumber(destination).c_str(), text.c_str());
  std::fflush(out_);
  return kSmsDelivered;
}

}  // namespace reader
