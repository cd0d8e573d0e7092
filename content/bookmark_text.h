#pragma once
// The bookmark of the Vodafone carrier: the title and the address, each on a CR LF line.
// It has no prefix, so a decoded one is read as plain text.

#include <string>

#include "content/form_fields.h"

namespace content {

// Empty when the title is empty and the address is empty or only the placeholder.
std::string BuildBookmarkText(const BookmarkFields& fields);

}  // namespace content
