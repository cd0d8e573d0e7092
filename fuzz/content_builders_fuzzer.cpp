// Every builder for every carrier on fields cut from the input at NUL bytes, then recognition
// of what they wrote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/carrier_builders.h"
#include "content/content_recognition.h"

namespace {

// The result has exactly `count` strings, so the caller can index them without checking. Fields
// the input does not reach stay empty, and bytes after the last field's NUL are dropped: "a\0\0b"
// gives "a", "", "b" and then four empty fields.
std::vector<std::string> CutFields(std::string_view text, std::size_t count) {
  std::vector<std::string> fields(count);
  for (std::size_t i = 0; i < count && !text.empty(); ++i) {
    const std::size_t end = text.find('\0');
    fields[i] = std::string(text.substr(0, end));
    // Emptying the view ends the loop after the last field; npos + 1 would wrap to 0 and copy the
    // same bytes into every remaining field.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return fields;
}

bool IsClosedTaggedContent(const std::string& text) { return text.empty() || text.ends_with(";;"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> f = CutFields(input, 7);
  const content::NameCardFields card{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
  const content::MailFields mail{f[0], f[1], f[2]};
  const content::BookmarkFields bookmark{f[0], f[1]};
  for (content::Carrier carrier : {content::kCarrierDoCoMo, content::kCarrierVodafone, content::kCarrierMultiple}) {
    for (const std::string& text :
         {content::BuildNameCardContent(card, carrier), content::BuildMailContent(mail, carrier),
          content::BuildBookmarkContent(bookmark, carrier)}) {
      // An empty result passes as well; the Vodafone texts are only run through recognition.
      if (carrier != content::kCarrierVodafone && !IsClosedTaggedContent(text)) __builtin_trap();
      (void)content::RecognizeContentForm(text);
    }
  }
  return 0;
}
