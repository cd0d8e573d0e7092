/*
 * Writes and reads a mail as tagged fields, escaping each value so that its own separator
 * characters are kept apart from the form's.
 */
#include "content/matmsg.h"

#include "content/field_operations.h"
#include "content/tagged_fields.h"

namespace content {

std::string BuildMatmsg(const MailFields& fields) {
  TaggedContentWriter out(kMatmsgPrefix);
  // The field operations work in place, so a copy keeps the caller's form unchanged.
  std::string to = fields.MailTo;
  FilterField(to, FilterMailAddress);
  EscapeField(to);
  out.Add("TO", to);
  std::string subject = fields.Subject;
  EscapeField(subject);
  out.Add("SUB", subject);
  std::string body = fields.Body;  // line breaks stay in
  EscapeField(body);
  out.Add("BODY", body);
  return std::move(out).Finish();
}

bool ParseMatmsg(std::string_view text, std::size_t prefixPos, MailFields& fields) {
  fields = {};
  // Starts after the prefix, which is no field here.
  ReadTaggedFields(text, prefixPos + kMatmsgPrefix.size(),
                   {{"TO", &fields.MailTo}, {"SUB", &fields.Subject}, {"BODY", &fields.Body}});
  return AnyFieldSet(fields);
}

}  // namespace content
