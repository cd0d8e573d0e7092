// The reader's content parsers of the messaging, contact and structured-append actions, fed
// arbitrary UTF-16 texts (the bytes taken in pairs): SMS, the three mail forms, MECARD, MEMORY,
// vCard bytes, the part header, the content header and the join.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reader/actions/structured_append.h"
#include "reader/core/messaging_actions.h"
#include "reader/core/vcard.h"
#include "reader/core/work_buffers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  reader::WorkBuffers buffers;
  reader::ParseSms(text, buffers.w1, buffers.w2);
  reader::CleanSmsNumber(text);
  reader::MailtoFromText(text, buffers.w1);
  reader::MailtoFromMatmsg(text, buffers.w1);
  reader::MailtoFromMailto(text, buffers.w1);
  reader::VcardFromMecard(text, buffers.w1);
  reader::VcardFromMemory(text, buffers.w1);
  reader::VcardFileBytes(text);
  reader::ReadPartHeader(text);
  reader::ParseContentHeader(text);
  const std::string_view raw(reinterpret_cast<const char*>(bytes), size);
  const std::string_view rest[] = {raw.substr(size / 2)};
  reader::JoinSeries(raw.substr(0, size / 2), rest);
  return 0;
}
