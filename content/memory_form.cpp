/*
 * Cleans a copy of the name card, gives up when nothing is left, and otherwise writes one line per
 * field in a fixed order. Reading goes the other way: the target is cleared, then ReadLineFields
 * fills it from a table of keys and fields.
 */
#include "content/memory_form.h"

#include "content/field_operations.h"
#include "content/line_fields.h"

namespace content {

std::string BuildMemory(const NameCardFields& fields) {
  NameCardFields values = fields;
  StripLineBreaks(values.Memo);  // the memo has to stay on the prefix line
  NormalizeBlanks(values.Memo);
  NormalizeBlanks(values.Name);
  NormalizeBlanks(values.Sound);
  FilterField(values.Tel1, FilterPhoneDigits);
  FilterField(values.Tel2, FilterPhoneDigits);
  FilterField(values.Addr1, FilterMailAddress);
  FilterField(values.Addr2, FilterMailAddress);
  // Tested on the cleaned copy, so a card whose only entry is a phone number that filters away
  // gives an empty text instead of three bare lines.
  if (!AnyFieldSet(values)) return {};

  std::string text;
  AppendLine(text, "MEMORY", values.Memo);
  AppendLine(text, "NAME1", values.Name);
  AppendLine(text, "NAME2", values.Sound);
  if (!values.Tel1.empty()) AppendLine(text, "TEL1", values.Tel1);
  if (!values.Tel2.empty()) AppendLine(text, "TEL2", values.Tel2);
  if (!values.Addr1.empty()) AppendLine(text, "MAIL1", values.Addr1);
  if (!values.Addr2.empty()) AppendLine(text, "MAIL2", values.Addr2);
  return text;
}

bool ParseMemory(std::string_view text, std::size_t prefixPos, NameCardFields& fields) {
  fields = {};
  // Starts at the prefix, not behind it, because MEMORY is itself a key.
  ReadLineFields(text, prefixPos,
                 {{"NAME1", &fields.Name},
                  {"NAME2", &fields.Sound},
                  {"TEL1", &fields.Tel1},
                  {"TEL2", &fields.Tel2},
                  {"MAIL1", &fields.Addr1},
                  {"MAIL2", &fields.Addr2},
                  {"MEMORY", &fields.Memo}});
  return AnyFieldSet(fields);
}

}  // namespace content
