#include "reader/platform/contacts_book.h"

#include <random>
#include <system_error>

#include "platform/text_codec.h"
#include "reader/platform/temp_folder.h"

namespace reader {
namespace {

constexpr std::u16string_view kNoSession = u"Cannot start POOM session";
constexpr std::u16string_view kNoSessionCaption = u"COM Error";
constexpr std::size_t kFoldOctets = 75;

// Backslash, comma, semicolon and line breaks escaped as a vCard 3.0 text value needs them.
std::string Escaped(const std::optional<std::u16string>& value) {
  std::string out;
  if (!value) return out;
  const std::string utf8 = platform::Utf16ToUtf8(*value);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\\' || c == ',' || c == ';') {
      out += '\\';
      out += c;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The content line folded after at most 75 octets, never inside a UTF-8 character.
std::string Folded(std::string_view line) {
  std::string out;
  while (line.size() > kFoldOctets) {
    std::size_t cut = kFoldOctets;
    while (cut > 0 && IsContinuationByte(line[cut])) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
  }
  out.append(line);
  out += "\r\n";
  return out;
}

bool Present(const std::optional<std::u16string>& value) { return value && !value->empty(); }

// The first of the fields that names the contact: FN must not be empty.
std::string DisplayName(const ContactFields& fields) {
  for (const auto* field : {&fields.name, &fields.phone, &fields.email}) {
    if (Present(*field)) return Escaped(*field);
  }
  return "?";
}

bool OpenBook(const std::filesystem::path& book) {
  std::error_code error;
  std::filesystem::create_directories(book, error);
  return !error && std::filesystem::is_directory(book, error);
}

}  // namespace

std::string NewContactUid() {
  std::random_device source;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string uid;
  constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) uid += '-';
    int value = nibble(source);
    if (i == 12) value = 4;                // version 4: random
    if (i == 16) value = 8 | (value & 3);  // the RFC 4122 variant
    uid += kHex[value];
  }
  return uid;
}

std::string ContactVcard(const ContactFields& fields, std::string_view uid) {
  std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
  card += Folded("UID:" + std::string(uid));
  card += Folded("FN:" + DisplayName(fields));
  card += Folded("N:" + (fields.company ? std::string() : Escaped(fields.name)) + ";;;;");
  if (fields.company && Present(fields.name)) card += Folded("ORG:" + Escaped(fields.name));
  if (Present(fields.phone)) card += Folded("TEL;TYPE=" + std::string(fields.phoneType) + ":" + Escaped(fields.phone));
  if (Present(fields.email)) card += Folded("EMAIL;TYPE=INTERNET:" + Escaped(fields.email));
  if (Present(fields.street) || Present(fields.city) || Present(fields.postalCode)) {
    // Post office box; extended address; street; locality; region; postal code; country.
    card += Folded(std::string(fields.company ? "ADR;TYPE=WORK:;;" : "ADR;TYPE=HOME:;;") + Escaped(fields.street) +
                   ";" + Escaped(fields.city) + ";;" + Escaped(fields.postalCode) + ";");
  }
  card += "END:VCARD\r\n";
  return card;
}

bool AddPoomContact(const std::optional<std::filesystem::path>& book, const ContactFields& fields, Prompt& prompt) {
  if (!book || !OpenBook(*book)) {
    prompt.Show(kNoSession, kNoSessionCaption, PromptIcon::kNone);
    return false;
  }
  const std::string uid = NewContactUid();
  return WriteReplacingFile(*book, uid + ".vcf", ContactVcard(fields, uid)) == WriteOutcome::kWritten;
}

}  // namespace reader
