#pragma once
// glyph scan --classify: the reader's classification of each decoded frame, as the reader's
// dispatcher would receive it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/utf16_converter.h"
#include "reader/core/result_classifier.h"
#include "reader_engine/engine.h"

namespace glyph_cli {

struct ClassifiedField {
  std::string_view label;  // text, address, email, phone, city, zip
  std::string value;       // UTF-8; a structured-append part's text as its bytes
};

// The record and converters a scan classifies into, held for the whole run as the decode thread
// holds them.
class ClassifiedScan {
 public:
  ClassifiedScan();
  ClassifiedScan(const ClassifiedScan&) = delete;
  ClassifiedScan& operator=(const ClassifiedScan&) = delete;

  reader_engine::ResultClassifier Classifier();

  const reader::ResultRecord& record() const { return record_; }

  // "FILE: TypeName (N)" and then one escaped line per non-empty field.
  std::string Describe(const std::string& path) const;

  // The reader's name of the record's type ("TypeText" for a type without one) and its number.
  std::string_view TypeName() const;
  int TypeCode() const { return static_cast<int>(record_.type); }

  // Every field in print order, empty ones too.
  std::vector<ClassifiedField> Fields() const;

 private:
  reader::ResultRecord record_{};
  platform::ReaderCodePages codePages_;
  reader::ResultClassification classification_;
};

}  // namespace glyph_cli
