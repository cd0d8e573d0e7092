#pragma once
// Name cards as vCard files: MECARD and MEMORY contents turned into vCard 3.0 lines, the bytes of
// "tmp.vcf", which the platform library writes for the desktop's contact program to import, and
// the contact a card names, for the reader's own address book when no program takes the file.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reader {

inline constexpr const char* kVcardFileName = "tmp.vcf";

// The vCard 3.0 lines of a MECARD text into `vcard` (BEGIN, VERSION, the fields, N, FN, END);
// values are read with the content format's escapes and written with vCard's, so no value can
// end a line or add a component. False when it is not valid (then `vcard` holds the lines
// converted so far, or nothing when the prefix or the final ";;" is missing).
bool VcardFromMecard(std::u16string_view text, std::span<char16_t> vcard);

// The vCard 3.0 lines of a MEMORY text into `vcard`; false when it is not valid (as above).
bool VcardFromMemory(std::u16string_view text, std::span<char16_t> vcard);

// The file's bytes: every line in UTF-8 ending in CR LF (a lone CR or LF ends a line too, as
// vCard readers take it), with ";CHARSET=UTF-8" after its key unless the key names a charset
// already; VERSION:3.0 and an FN made from N are added when the card has none. Nothing when the
// text does not begin with "BEGIN:VCARD" CR LF and end with "END:VCARD".
std::optional<std::string> VcardFileBytes(std::u16string_view vcard);

// What a card says of its person: FN (else N), the first TEL and EMAIL, and of the first ADR its
// street, locality and postal code, with vCard's escapes undone.
struct VcardContact {
  std::u16string name, phone, email, street, city, zip;
};
VcardContact ContactOfVcard(std::u16string_view vcard);

}  // namespace reader
