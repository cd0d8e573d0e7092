#include "reader/platform/vcard_file.h"

#include <optional>
#include <string>

#include "reader/core/vcard.h"

namespace reader {

bool WriteVcardFile(std::u16string_view vcard, const std::filesystem::path& folder, FileStore& files) {
  const std::optional<std::string> bytes = VcardFileBytes(vcard);
  if (!bytes) return false;
  const StoreOutcome outcome = files.WriteReplacing(folder, kVcardFileName, *bytes);
  return outcome == StoreOutcome::kWritten || outcome == StoreOutcome::kRehearsed;
}

}  // namespace reader
