// The line-form parsers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/form_fields.h"
#include "content/line_fields.h"
#include "content/mailto_form.h"
#include "content/memory_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  content::NameCardFields card;
  content::MailFields mail;
  // Start, middle and one past the last byte; for an empty input all three are 0.
  for (std::size_t pos : {std::size_t{0}, size / 2, size}) {
    content::ParseMemory(text, pos, card);
    content::ParseMailto(text, pos, mail);
  }
  for (auto field = content::NextLineField(text, 0); field; field = content::NextLineField(text, field->next)) {
    // A field's end must lie beyond the start of its key, or the loop could stay in place forever.
    // The subtraction relies on `key` being a view into `text`.
    if (field->next <= static_cast<std::size_t>(field->key.data() - text.data())) __builtin_trap();
  }
  return 0;
}
