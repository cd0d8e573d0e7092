#pragma once
// MEMORY, the name card of the Vodafone carrier, one CR LF line per field:
//   MEMORY:memo / NAME1:name / NAME2:reading / TEL1: / TEL2: / MAIL1: / MAIL2:

#include <cstddef>
#include <string>
#include <string_view>

#include "content/form_fields.h"

namespace content {

inline constexpr std::string_view kMemoryPrefix = "MEMORY:";

// The prefix, name and reading lines are always written, the others only when non-empty;
// empty when every field is.
std::string BuildMemory(const NameCardFields& fields);

// Reads the lines from the prefix found at `prefixPos` (the prefix line carries the memo);
// true when any field is non-empty. Values are taken unchanged.
bool ParseMemory(std::string_view text, std::size_t prefixPos, NameCardFields& fields);

}  // namespace content
