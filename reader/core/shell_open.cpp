#include "reader/core/shell_open.h"

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "reader/core/visible_text.h"

namespace reader {
namespace {

// A program would read a leading "-" as an option; a control character hides part of the target
// from the user who agreed to it.
bool Refused(std::u16string_view target) {
  return target.empty() || target.front() == u'-' || HoldsControlCharacter(target);
}

}  // namespace

bool ShellOpen(Launcher& launcher, std::u16string_view file, std::u16string_view parameters) {
  if (Refused(file) || HoldsControlCharacter(parameters)) return false;
  const std::string target = platform::Utf16ToUtf8(file);
  if (parameters.empty()) return launcher.Open(target);
  return launcher.Run({target, platform::Utf16ToUtf8(parameters)});
}

void OpenInBrowser(Launcher& launcher, std::u16string_view url) {
  if (Refused(url)) return;
  launcher.Browse(platform::Utf16ToUtf8(url));
}

}  // namespace reader
