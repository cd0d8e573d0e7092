#pragma once
// The name card handed to the desktop's contact program: "tmp.vcf" in the temporary folder.

#include <filesystem>
#include <string_view>

namespace reader {

// Writes "tmp.vcf" into the folder, replacing an earlier one (never through a link of that name);
// false when the text is not a vCard or the file could not be written.
bool WriteVcardFile(std::u16string_view vcard, const std::filesystem::path& folder);

}  // namespace reader
