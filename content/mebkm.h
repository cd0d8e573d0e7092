#pragma once
// MEBKM, the bookmark of the DoCoMo carrier: MEBKM:TITLE:title;URL:http\://...;;

#include <cstddef>
#include <string>
#include <string_view>

#include "content/form_fields.h"

namespace content {

inline constexpr std::string_view kMebkmPrefix = "MEBKM:";

// Empty when no field has anything to write.
std::string BuildMebkm(const BookmarkFields& fields);

// Reads the fields after the prefix found at `prefixPos`; true when any field is non-empty.
bool ParseMebkm(std::string_view text, std::size_t prefixPos, BookmarkFields& fields);

}  // namespace content
