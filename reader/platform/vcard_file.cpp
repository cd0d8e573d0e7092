#include "reader/platform/vcard_file.h"

#include <optional>
#include <string>

#include "reader/core/vcard.h"
#include "reader/platform/temp_folder.h"

namespace reader {

bool WriteVcardFile(std::u16string_view vcard, const std::filesystem::path& folder) {
  const std::optional<std::string> bytes = VcardFileBytes(vcard);
  return bytes && WriteReplacingFile(folder, kVcardFileName, *bytes) == WriteOutcome::kWritten;
}

}  // namespace reader
