#include "tools/glyph/scan_classify.h"

#include <cstring>
#include <string_view>

#include "platform/text_codec.h"
#include "reader_engine/terminated_text.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

// A structured-append part carries its bytes, not UTF-16, in the text field.
std::string PartBytes(const reader::ResultRecord& record) {
  const auto* bytes = reinterpret_cast<const char*>(record.text.data());
  return std::string(reader_engine::TextOf(std::span<const char>(bytes, sizeof record.text)));
}

}  // namespace

ClassifiedScan::ClassifiedScan() {
  classification_.record = &record_;
  classification_.conversion.codePages = &codePages_;
}

reader_engine::ResultClassifier ClassifiedScan::Classifier() { return reader::ClassifierFor(classification_); }

std::string ClassifiedScan::Describe(const std::string& path) const {
  const std::string_view name = reader::ResultTypeName(record_.type);
  std::string out =
      path + ": " + std::string(name.empty() ? "TypeText" : name) + " (" + std::to_string(record_.type) + ")\n";
  const std::string text = record_.type == reader::TypeAppendPart
                               ? PartBytes(record_)
                               : platform::Utf16ToUtf8(reader::FieldText(record_.text));
  const struct {
    std::string_view label;
    std::string value;
  } fields[] = {
      {"text", text},
      {"address", platform::Utf16ToUtf8(reader::FieldText(record_.address))},
      {"email", platform::Utf16ToUtf8(reader::FieldText(record_.email))},
      {"phone", platform::Utf16ToUtf8(reader::FieldText(record_.phone))},
      {"city", platform::Utf16ToUtf8(reader::FieldText(record_.city))},
      {"zip", platform::Utf16ToUtf8(reader::FieldText(record_.zip))},
  };
  for (const auto& field : fields) {
    if (!field.value.empty()) out += std::string(field.label) + "=" + EscapeLineBreaks(field.value) + "\n";
  }
  return out;
}

}  // namespace glyph_cli
