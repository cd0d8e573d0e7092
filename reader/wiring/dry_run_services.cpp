/*
 * Replaces the services that open, send, store and play with ones that print a line and report
 * success or a rehearsal. Output is flushed after each line, so it appears in step with the run
 * even when written to a pipe.
 */
#include "reader/wiring/dry_run_services.h"

#include <string>

#include "platform/text_codec.h"
#include "platform/utf16_converter.h"
#include "reader/wiring/one_line_text.h"

namespace reader {

void DryRunLauncher::Print(std::string_view verb, std::string_view what) {
  std::lock_guard lock(mutex_);
  const std::string shown = OneLine(what);
  std::fprintf(out_, "%.*s: %s\n", static_cast<int>(verb.size()), verb.data(), shown.c_str());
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
  // Arguments are joined without quoting, so one holding a space looks like two.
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

SmsResult DryRunSmsSender::Send(const SmsAddress& destination, std::u16string_view message) {
  std::fprintf(out_, "sms: %s: %s\n", OneLine(ModemNumber(destination)).c_str(), OneLine(message).c_str());
  std::fflush(out_);
  return kSmsRehearsed;
}

// Prints nothing; the folder shows in the line of a write into it.
bool DryRunFileStore::MakeFolder(const std::filesystem::path& /*folder*/) { return true; }

StoreOutcome DryRunFileStore::WriteNew(const std::filesystem::path& folder, std::string_view name,
                                       std::string_view bytes) {
  // The disk is not consulted, so a name already taken gives the same line and outcome as a new
  // one.
  return WriteReplacing(folder, name, bytes);
}

StoreOutcome DryRunFileStore::WriteReplacing(const std::filesystem::path& folder, std::string_view name,
                                             std::string_view bytes) {
  std::fprintf(out_, "write: %s (%zu bytes)\n", OneLine((folder / name).string()).c_str(), bytes.size());
  std::fflush(out_);
  return StoreOutcome::kRehearsed;
}

}  // namespace reader
