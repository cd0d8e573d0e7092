#pragma once
// What the reader knows of a decoded symbol: its text, the fields of a contact and what kind of
// content it is. One record lives as long as the decode thread; the classifier fills it afresh
// for every decoded frame and the dispatcher reads it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace reader {

enum ResultType : std::int32_t {
  TypeText = 0,
  TypeHttp = 1,
  TypeHttps = 2,
  TypeTel = 3,
  TypeNamePhone = 4,
  TypeSms = 5,
  TypeWtai = 6,
  TypeMail = 7,
  TypeVcard = 8,
  TypeAddressCard = 9,
  TypeSkype = 10,
  TypeSilent = 11,
  TypeMebkm = 12,
  TypeMatmsg = 13,
  TypeMecard = 14,
  TypeTextUrl = 15,
  TypeMailto = 16,
  TypeMemory = 17,
  TypeAppendPart = 18,
  TypeShown = 19,
  TypeVcalendar = 22,
};

// The type's name as the code spells it ("TypeHttp"), or "" for a code that is not produced.
std::string_view ResultTypeName(std::int32_t type);

// NUL-terminated UTF-16 fields, capacities in units including the terminator.
struct ResultRecord {
  std::array<char16_t, 1024> text;
  std::array<char16_t, 256> address;
  std::array<char16_t, 64> email;
  std::array<char16_t, 64> phone;  // for TypeAppendPart: the part's header
  std::array<char16_t, 8> city;
  std::array<char16_t, 8> zip;
  std::int32_t type;
};
static_assert(sizeof(ResultRecord) == 2852, "the decode thread allocates the record by this size");

// A field's text up to its terminator (the whole field when it has none).
template <std::size_t N>
std::u16string_view FieldText(const std::array<char16_t, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  return {field.data(), length};
}

// Copies `text` into a field, stopping at its capacity minus one unit; always terminates.
void CopyField(std::span<char16_t> field, std::u16string_view text);

}  // namespace reader
