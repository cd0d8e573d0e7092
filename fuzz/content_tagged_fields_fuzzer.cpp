// The tagged-form parsers from every start a prefix search could give.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/form_fields.h"
#include "content/matmsg.h"
#include "content/mebkm.h"
#include "content/mecard.h"
#include "content/tagged_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  content::NameCardFields card;
  content::MailFields mail;
  content::BookmarkFields bookmark;
  // The parsers skip their prefix; position 0 and the end probe both edges.
  for (std::size_t pos : {std::size_t{0}, size / 2, size}) {
    content::ParseMecard(text, pos, card);
    content::ParseMatmsg(text, pos, mail);
    content::ParseMebkm(text, pos, bookmark);
  }
  for (auto field = content::NextTaggedField(text, 0); field; field = content::NextTaggedField(text, field->next)) {
    if (field->next <= static_cast<std::size_t>(field->key.data() - text.data()))
      __builtin_trap();  // the walk must advance
    (void)content::UnescapedValue(field->value);
  }
  return 0;
}
