#pragma once
// Which builder makes the content of a structured form, by the carrier setting: the DoCoMo
// forms, the Vodafone forms, or for "(Multiple)" the Vodafone form, a separator line and the
// DoCoMo form, so that a reader of either kind finds its own.

#include <string>
#include <string_view>

#include "content/form_fields.h"

namespace content {

// The carrier selector's indexes.
enum Carrier : int { kCarrierDoCoMo = 0, kCarrierVodafone = 1, kCarrierMultiple = 2 };

inline constexpr std::string_view kMultipleSeparator = "--<DoCoMo>--\r\n";

// Each gives an empty string when the form has nothing to encode; for kCarrierMultiple that
// is when the DoCoMo half is empty.
std::string BuildNameCardContent(const NameCardFields& fields, Carrier carrier);
std::string BuildMailContent(const MailFields& fields, Carrier carrier);
std::string BuildBookmarkContent(const BookmarkFields& fields, Carrier carrier);

}  // namespace content
