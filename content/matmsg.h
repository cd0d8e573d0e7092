#pragma once
// MATMSG, the mail of the DoCoMo carrier: MATMSG:TO:address;SUB:subject;BODY:body;;

#include <cstddef>
#include <string>
#include <string_view>

#include "content/form_fields.h"

namespace content {

inline constexpr std::string_view kMatmsgPrefix = "MATMSG:";

// Empty when no field has anything to write.
std::string BuildMatmsg(const MailFields& fields);

// Reads the fields after the prefix found at `prefixPos`; true when any field is non-empty.
bool ParseMatmsg(std::string_view text, std::size_t prefixPos, MailFields& fields);

}  // namespace content
