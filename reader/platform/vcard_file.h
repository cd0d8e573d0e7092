#pragma once
// The name card handed to the desktop's contact program: "tmp.vcf" in the temporary folder.

#include <filesystem>
#include <string_view>

#include "reader/platform/disk_file_store.h"

namespace reader {

// Writes "tmp.vcf" into the folder, replacing an earlier one (never through a link of that name);
// false when the text is not a vCard or the file could not be written (a dry run's printed write
// counts as written).
bool WriteVcardFile(std::u16string_view vcard, const std::filesystem::path& folder, FileStore& files = DiskFiles());

}  // namespace reader
