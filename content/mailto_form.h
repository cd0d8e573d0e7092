#pragma once
// MAILTO, the mail of the Vodafone carrier, one CR LF line per field:
//   MAILTO:address / SUBJECT:subject / BODY:body on one line

#include <cstddef>
#include <string>
#include <string_view>

#include "content/form_fields.h"

namespace content {

inline constexpr std::string_view kMailtoPrefix = "MAILTO:";

// The prefix line is always written, subject and body only when non-empty; empty when every
// field is.
std::string BuildMailto(const MailFields& fields);

// Reads the lines from the prefix found at `prefixPos`; true when any field is non-empty.
// Values are taken unchanged.
bool ParseMailto(std::string_view text, std::size_t prefixPos, MailFields& fields);

}  // namespace content
