/*
 * Builds the update page's address from a host, hands it to the browser and then asks the main
 * window to close.
 */
#include "reader/core/update_command.h"

#include <array>
#include <cstdlib>

#include "platform/utf16_converter.h"
#include "reader/core/result_record.h"
#include "reader/core/shell_open.h"

namespace reader {
namespace {

constexpr std::size_t kUrlBufferUnits = 100;

}  // namespace

std::string_view DefaultUpdateHost() { return TAGSPRITE_UPDATE_HOST; }

std::string UpdateHostSetting() {
  const char* host = std::getenv("TAGSPRITE_UPDATE_HOST");
  // A variable that is set but empty counts as unset.
  return host != nullptr && *host != '\0' ? std::string(host) : std::string(DefaultUpdateHost());
}

std::u16string UpdateUrl(std::string_view host) {
  const std::string url = "http://" + std::string(host) + "/?version=" + std::to_string(kProgramVersion);
  std::array<char16_t, kUrlBufferUnits> buffer{};
  // Text that fails to convert leaves the URL empty, which OpenInBrowser refuses. The fixed parts
  // take 21 of the 99 usable units, so a host longer than 78 cuts into the version.
  CopyField(buffer, platform::Utf8ToUtf16(url).value_or(u""));
  return std::u16string(FieldText(buffer));
}

void RunUpdateCommand(const ActionContext& context, std::string_view host) {
  OpenInBrowser(*context.launcher, UpdateUrl(host));
  context.mainWindow->PostClose();
}

}  // namespace reader
