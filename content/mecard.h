#pragma once
// MECARD, the name card of the DoCoMo carrier:
//   MECARD:N:family,given;SOUND:reading;TEL:digits;EMAIL:address;NOTE:memo;;

#include <cstddef>
#include <string>
#include <string_view>

#include "content/form_fields.h"

namespace content {

inline constexpr std::string_view kMecardPrefix = "MECARD:";

// Empty when no field has anything to write.
std::string BuildMecard(const NameCardFields& fields);

// Reads the fields after the prefix found at `prefixPos`; true when any field is non-empty.
bool ParseMecard(std::string_view text, std::size_t prefixPos, NameCardFields& fields);

}  // namespace content
