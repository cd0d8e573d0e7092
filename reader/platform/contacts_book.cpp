/*
 * Builds a vCard 3.0 text from the given fields and stores it as a new file in the address book
 * folder. AddPoomContact makes the folder, draws one UID for both the file name and the card, and
 * hands the finished text to the file store. A missing folder is reported to the user, while a
 * failed write shows only in the return value.
 */
#include "reader/platform/contacts_book.h"

#include <random>

#include "platform/text_codec.h"
#include "reader/core/vcard_escaping.h"

namespace reader {
namespace {

constexpr std::u16string_view kNoSession = u"Cannot start POOM session";
constexpr std::u16string_view kNoSessionCaption = u"COM Error";

// A text value escaped as vCard 3.0 needs it, in UTF-8.
std::string Escaped(const std::optional<std::u16string>& value) {
  return value ? platform::Utf16ToUtf8(VcardEscaped(*value)) : std::string();
}

// An empty text counts as absent, so no property is written with an empty value on its account.
bool Present(const std::optional<std::u16string>& value) { return value && !value->empty(); }

// The first of the fields that names the contact: FN must not be empty.
std::string DisplayName(const ContactFields& fields) {
  for (const auto* field : {&fields.name, &fields.phone, &fields.email}) {
    if (Present(*field)) return Escaped(*field);
  }
  return "?";
}

}  // namespace

// Draws 32 hex digits and puts dashes before digits 8, 12, 16 and 20, which gives 36 characters.
std::string NewContactUid() {
  std::random_device source;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string uid;
  constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) uid += '-';
    int value = nibble(source);
    if (i == 12) value = 4;                // version 4: random
    // Keeps two random bits under a fixed top bit, so the digit is 8, 9, a or b: 14 becomes 8 | 2
    // = 10, written as a.
    if (i == 16) value = 8 | (value & 3);  // the RFC 4122 variant
    uid += kHex[value];
  }
  return uid;
}

std::string ContactVcard(const ContactFields& fields, std::string_view uid) {
  std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
  card += FoldedVcardLine("UID:" + std::string(uid));
  card += FoldedVcardLine("FN:" + DisplayName(fields));
  // The four semicolons keep N's five parts in place; a company leaves all five empty because its
  // name goes to ORG.
  card += FoldedVcardLine("N:" + (fields.company ? std::string() : Escaped(fields.name)) + ";;;;");
  if (fields.company && Present(fields.name)) card += FoldedVcardLine("ORG:" + Escaped(fields.name));
  if (Present(fields.phone))
    card += FoldedVcardLine("TEL;TYPE=" + std::string(fields.phoneType) + ":" + Escaped(fields.phone));
  if (Present(fields.email)) card += FoldedVcardLine("EMAIL;TYPE=INTERNET:" + Escaped(fields.email));
  // One present part is enough; the others stay as empty places, as in ADR;TYPE=HOME:;;;Town;;;
  // for a city alone.
  if (Present(fields.street) || Present(fields.city) || Present(fields.postalCode)) {
    // Post office box; extended address; street; locality; region; postal code; country.
    card +=
        FoldedVcardLine(std::string(fields.company ? "ADR;TYPE=WORK:;;" : "ADR;TYPE=HOME:;;") + Escaped(fields.street) +
                        ";" + Escaped(fields.city) + ";;" + Escaped(fields.postalCode) + ";");
  }
  card += "END:VCARD\r\n";
  return card;
}

bool AddPoomContact(const std::optional<std::filesystem::path>& book, const ContactFields& fields, Prompt& prompt,
                    FileStore& files) {
  if (!book || !files.MakeFolder(*book)) {
    prompt.Show(kNoSession, kNoSessionCaption, PromptIcon::kNone);
    return false;
  }
  const std::string uid = NewContactUid();
  return files.WriteReplacing(*book, uid + ".vcf", ContactVcard(fields, uid)) == StoreOutcome::kWritten;
}

}  // namespace reader
