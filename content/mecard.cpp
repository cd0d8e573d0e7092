#include "content/mecard.h"

#include "content/field_operations.h"
#include "content/tagged_fields.h"

namespace content {
namespace {

// A name or its reading: split at the first space into "first,rest". The reading keeps only
// single-byte characters; when its first part filters away the whole field is left out.
void AddNameField(TaggedContentWriter& out, std::string_view key, std::string value, bool singleByteOnly) {
  NormalizeBlanks(value);
  SplitField split = SplitAtFirstSpace(value);
  for (std::string* part : {&split.first, &split.rest}) {
    if (singleByteOnly) FilterField(*part, FilterKeepSingleByte);
    EscapeField(*part);
  }
  if (split.first.empty()) return;
  out.Add(key, split.rest.empty() ? split.first : split.first + "," + split.rest);
}

// "family,given" back to "family given".
std::string NameValue(std::string_view raw) {
  std::string value(raw);
  FirstCommaToSpace(value);
  UnescapeField(value);
  return value;
}

}  // namespace

std::string BuildMecard(const NameCardFields& fields) {
  TaggedContentWriter out(kMecardPrefix);
  AddNameField(out, "N", fields.Name, false);
  AddNameField(out, "SOUND", fields.Sound, true);
  for (const std::string* tel : {&fields.Tel1, &fields.Tel2}) {
    std::string value = *tel;
    FilterField(value, FilterPhoneDigits);
    out.Add("TEL", value);
  }
  for (const std::string* address : {&fields.Addr1, &fields.Addr2}) {
    std::string value = *address;
    FilterField(value, FilterMailAddress);
    EscapeField(value);
    out.Add("EMAIL", value);
  }
  std::string memo = fields.Memo;
  EscapeField(memo);
  out.Add("NOTE", memo);
  return std::move(out).Finish();
}

bool ParseMecard(std::string_view text, std::size_t prefixPos, NameCardFields& fields) {
  fields = {};
  int telephones = 0;
  int addresses = 0;
  for (auto field = NextTaggedField(text, prefixPos + kMecardPrefix.size()); field;
       field = NextTaggedField(text, field->next)) {
    if (field->key == "N") {
      fields.Name = NameValue(field->value);
    } else if (field->key == "SOUND") {
      fields.Sound = NameValue(field->value);
    } else if (field->key == "TEL") {
      // Only the first two numbers have a field.
      if (telephones < 2) (telephones++ == 0 ? fields.Tel1 : fields.Tel2) = UnescapedValue(field->value);
    } else if (field->key == "EMAIL") {
      if (addresses < 2) (addresses++ == 0 ? fields.Addr1 : fields.Addr2) = UnescapedValue(field->value);
    } else if (field->key == "NOTE") {
      fields.Memo = UnescapedValue(field->value);
    }
  }
  return AnyFieldSet(fields);
}

}  // namespace content
