#pragma once
// The tagged content form of MECARD, MATMSG and MEBKM: a prefix, then KEY:VALUE; fields with
// escaped values, then one more ';' closing the content.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_field.h"

namespace content {

// The field at `pos`, or nothing when the list ends there: at a ';', at the end of the text,
// without a key before a ':', or without an unescaped ';' closing the value (that last field
// is dropped).
std::optional<ContentField> NextTaggedField(std::string_view text, std::size_t pos);

// Reads every field from `pos` into the target of its key, escapes undone; a later field of
// the same key overwrites an earlier one, keys without a target are skipped.
void ReadTaggedFields(std::string_view text, std::size_t pos, std::initializer_list<FieldTarget> targets);

// A field value with its escapes undone.
std::string UnescapedValue(std::string_view value);

// Collects the fields of one tagged content. The prefix is written with the first non-empty
// field, so a form without any value gives an empty content.
class TaggedContentWriter {
 public:
  explicit TaggedContentWriter(std::string_view prefix) : prefix_(prefix) {}

  // Adds KEY:VALUE; when the value (already escaped) is non-empty.
  void Add(std::string_view key, std::string_view value);

  // The content, closed by the final ';' (empty when nothing was added).
  std::string Finish() &&;

 private:
  std::string_view prefix_;
  std::string text_;
};

}  // namespace content
