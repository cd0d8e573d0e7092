/*
 * Pairs each form with its two builders and lets one template choose between them by carrier, so
 * the rule is written once for the three forms.
 */
#include "content/carrier_builders.h"

#include "content/bookmark_text.h"
#include "content/mailto_form.h"
#include "content/matmsg.h"
#include "content/mebkm.h"
#include "content/mecard.h"
#include "content/memory_form.h"

namespace content {
namespace {

template <typename Fields>
std::string BuildForCarrier(const Fields& fields, Carrier carrier, std::string (*buildDoCoMo)(const Fields&),
                            std::string (*buildVodafone)(const Fields&)) {
  switch (carrier) {
    case kCarrierDoCoMo: return buildDoCoMo(fields);
    case kCarrierVodafone: return buildVodafone(fields);
    // The DoCoMo half is built first because it alone decides whether anything is written; without
    // it the separator would stand with nothing after it.
    case kCarrierMultiple: {
      std::string docomo = buildDoCoMo(fields);
      if (docomo.empty()) return {};
      return buildVodafone(fields).append(kMultipleSeparator).append(docomo);
    }
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  return {};
}

}  // namespace

std::string BuildNameCardContent(const NameCardFields& fields, Carrier carrier) {
  return BuildForCarrier(fields, carrier, &BuildMecard, &BuildMemory);
}

std::string BuildMailContent(const MailFields& fields, Carrier carrier) {
  return BuildForCarrier(fields, carrier, &BuildMatmsg, &BuildMailto);
}

std::string BuildBookmarkContent(const BookmarkFields& fields, Carrier carrier) {
  return BuildForCarrier(fields, carrier, &BuildMebkm, &BuildBookmarkText);
}

}  // namespace content
