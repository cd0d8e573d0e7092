#pragma once
// Name cards as vCard files: MECARD and MEMORY contents turned into vCard lines, and the vCard
// text written as "tmp.vcf" in the temporary folder for the desktop's contact program to import.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reader {

inline constexpr const char* kVcardFileName = "tmp.vcf";

// The vCard lines of a MECARD text into `vcard`; false when it is not valid (then `vcard` holds
// the lines converted so far, or nothing when the prefix or the final ";;" is missing).
bool VcardFromMecard(std::u16string_view text, std::span<char16_t> vcard);

// The vCard lines of a MEMORY text into `vcard`; false when it is not valid (as above).
bool VcardFromMemory(std::u16string_view text, std::span<char16_t> vcard);

// The file's bytes: every line in UTF-8, with ";CHARSET=UTF-8" after its key unless the key names
// a charset already. Nothing when the text does not begin with "BEGIN:VCARD" CR LF and end with
// "END:VCARD".
std::optional<std::string> VcardFileBytes(std::u16string_view vcard);

// Writes "tmp.vcf" into the folder, replacing an earlier one (never through a link of that name);
// false when the text is not a vCard or the file could not be written.
bool WriteVcardFile(std::u16string_view vcard, const std::filesystem::path& folder);

}  // namespace reader
