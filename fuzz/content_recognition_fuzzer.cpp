// Recognition of a decoded text and the field operations it leads to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/content_recognition.h"
#include "content/field_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const content::RecognizedContent recognized = content::RecognizeContentForm(text);
  // Text that no form claims must come back byte for byte; the other forms are free to change it.
  if (recognized.form == content::ContentForm::kText && recognized.text != text) __builtin_trap();

  std::string value(text);
  content::UnescapeField(value);
  // The operations edit `value` in place, so it is reset before the next one to give each the raw
  // input.
  value.assign(text);
  content::FirstCommaToSpace(value);
  value.assign(text);
  content::StripLineBreaks(value);
  value.assign(text);
  // No reset follows here: the split runs on the blanks this call has normalized.
  content::NormalizeBlanks(value);
  (void)content::SplitAtFirstSpace(value);
  for (content::FilterMode mode :
       {content::FilterKeepSingleByte, content::FilterMailAddress, content::FilterPhoneDigits}) {
    value.assign(text);
    content::FilterField(value, mode);
  }
  // Escaping is undone exactly, whatever the bytes.
  value.assign(text);
  // The input may already hold escape characters, and these too must survive the round trip.
  content::EscapeField(value);
  content::UnescapeField(value);
  if (value != text) __builtin_trap();
  return 0;
}
