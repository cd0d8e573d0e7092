#include "reader/core/shell_open.h"

#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace reader {
namespace {

bool ReadsAsOption(std::u16string_view target) { return target.empty() || target.front() == u'-'; }

}  // namespace

bool ShellOpen(Launcher& launcher, std::u16string_view file, std::u16string_view parameters) {
  if (ReadsAsOption(file)) return false;
  const std::string target = platform::Utf16ToUtf8(file);
  if (parameters.empty()) return launcher.Open(target);
  return launcher.Run({target, platform::Utf16ToUtf8(parameters)});
}

void OpenInBrowser(Launcher& launcher, std::u16string_view url) {
  if (ReadsAsOption(url)) return;
  launcher.Browse(platform::Utf16ToUtf8(url));
}

}  // namespace reader
