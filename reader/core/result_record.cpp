/*
 * Maps type codes to their names by a linear search of a fixed table, and writes text into the
 * fixed-size, NUL-terminated fields of a record. A code missing from the table, such as 20, yields
 * an empty name.
 */
#include "reader/core/result_record.h"

#include <algorithm>

namespace reader {
namespace {

struct NamedType {
  std::int32_t type;
  std::string_view name;
};

// clang-format off
constexpr NamedType kTypeNames[] = {
    {TypeText, "TypeText"},       {TypeHttp, "TypeHttp"},
    {TypeHttps, "TypeHttps"},     {TypeTel, "TypeTel"},
    {TypeNamePhone, "TypeNamePhone"}, {TypeSms, "TypeSms"},
    {TypeWtai, "TypeWtai"},       {TypeMail, "TypeMail"},
    {TypeVcard, "TypeVcard"},     {TypeAddressCard, "TypeAddressCard"},
    {TypeSkype, "TypeSkype"},     {TypeSilent, "TypeSilent"},
    {TypeMebkm, "TypeMebkm"},     {TypeMatmsg, "TypeMatmsg"},
    {TypeMecard, "TypeMecard"},   {TypeTextUrl, "TypeTextUrl"},
    {TypeMailto, "TypeMailto"},   {TypeMemory, "TypeMemory"},
    {TypeAppendPart, "TypeAppendPart"}, {TypeShown, "TypeShown"},
    {TypeVcalendar, "TypeVcalendar"},
};
// clang-format on

}  // namespace

std::string_view ResultTypeName(std::int32_t type) {
  for (const NamedType& named : kTypeNames) {
    if (named.type == type) return named.name;
  }
  return {};
}

void CopyField(std::span<char16_t> field, std::u16string_view text) {
  // An empty span has no room even for the terminator, and size() - 1 would wrap around to a huge
  // count.
  if (field.empty()) return;
  // One unit stays reserved for the terminator: ten units copied into an 8-unit field keep the
  // first 7, and field[7] becomes 0.
  const std::size_t length = std::min(text.size(), field.size() - 1);
  std::copy_n(text.begin(), length, field.begin());
  field[length] = 0;
}

}  // namespace reader
