/*
 * Keeps one result record for a whole scan and turns it into labelled UTF-8 fields. The
 * constructor ties the record and code pages to the classification from which Classifier makes its
 * callback; Fields, TypeName and Describe then read whatever the record holds at that moment.
 */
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
  // The span's length is the field's size in bytes, not in UTF-16 units, so a part may fill the
  // whole field.
  const auto* bytes = reinterpret_cast<const char*>(record.text.data());
  return std::string(reader_engine::TextOf(std::span<const char>(bytes, sizeof record.text)));
}

}  // namespace

ClassifiedScan::ClassifiedScan() {
  // These pointers lead to the object's own members, which is why copying is deleted: a copy would
  // still point into the first object.
  classification_.record = &record_;
  classification_.conversion.codePages = &codePages_;
}

reader_engine::ResultClassifier ClassifiedScan::Classifier() { return reader::ClassifierFor(classification_); }

std::string_view ClassifiedScan::TypeName() const {
  const std::string_view name = reader::ResultTypeName(record_.type);
  return name.empty() ? "TypeText" : name;
}

std::vector<ClassifiedField> ClassifiedScan::Fields() const {
  const std::string text = record_.type == reader::TypeAppendPart
                               ? PartBytes(record_)
                               : platform::Utf16ToUtf8(reader::FieldText(record_.text));
  return {
      {"text", text},
      {"address", platform::Utf16ToUtf8(reader::FieldText(record_.address))},
      {"email", platform::Utf16ToUtf8(reader::FieldText(record_.email))},
      {"phone", platform::Utf16ToUtf8(reader::FieldText(record_.phone))},
      {"city", platform::Utf16ToUtf8(reader::FieldText(record_.city))},
      {"zip", platform::Utf16ToUtf8(reader::FieldText(record_.zip))},
  };
}

std::string ClassifiedScan::Describe(const std::string& path) const {
  std::string out = path + ": " + std::string(TypeName()) + " (" + std::to_string(record_.type) + ")\n";
  for (const ClassifiedField& field : Fields()) {
    // Escaping keeps a value that contains line breaks on its single output line.
    if (!field.value.empty()) out += std::string(field.label) + "=" + EscapeLineBreaks(field.value) + "\n";
  }
  return out;
}

}  // namespace glyph_cli
