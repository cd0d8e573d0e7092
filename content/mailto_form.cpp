/*
 * Writes and reads a mail as line fields; the values are not escaped, so the body's line breaks
 * have to go first.
 */
#include "content/mailto_form.h"

#include "content/field_operations.h"
#include "content/line_fields.h"

namespace content {

std::string BuildMailto(const MailFields& fields) {
  MailFields values = fields;
  FilterField(values.MailTo, FilterMailAddress);
  NormalizeBlanks(values.Subject);
  StripLineBreaks(values.Body);  // a line form holds the body on one line
  // Tested after the cleaning, so an address made only of double-byte characters counts as empty.
  if (!AnyFieldSet(values)) return {};

  std::string text;
  AppendLine(text, "MAILTO", values.MailTo);
  if (!values.Subject.empty()) AppendLine(text, "SUBJECT", values.Subject);
  if (!values.Body.empty()) AppendLine(text, "BODY", values.Body);
  return text;
}

bool ParseMailto(std::string_view text, std::size_t prefixPos, MailFields& fields) {
  fields = {};
  // Starts at the prefix itself, since it is also the key of the address.
  ReadLineFields(text, prefixPos, {{"MAILTO", &fields.MailTo}, {"SUBJECT", &fields.Subject}, {"BODY", &fields.Body}});
  return AnyFieldSet(fields);
}

}  // namespace content
