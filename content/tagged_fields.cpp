/*
 * Walks a list of tagged fields one at a time, and builds such a list. Each field found carries
 * the position behind its semicolon, where the next call starts; the first position without a
 * complete field ends the walk. Values stay escaped until UnescapedValue copies them.
 */
#include "content/tagged_fields.h"

#include "content/field_operations.h"
#include "content/shift_jis_text.h"

namespace content {
namespace {

// The first ';' at or after `pos` that no backslash escapes, or npos.
std::size_t FindUnescapedSemicolon(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    if (text[pos] == ';') return pos;
    if (text[pos] == '\\') {
      // In "a\;b;" the backslash at 1 leads to 2, that semicolon is skipped, and the search stops
      // at 4.
      ++pos;  // the escaped character is passed over whole
      if (pos >= text.size()) break;
    }
    pos += ParsedCharLengthAt(text, pos);
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<ContentField> NextTaggedField(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || text[pos] == ';') return std::nullopt;
  const std::size_t colon = FindSeparator(text, ':', pos);
  if (colon == std::string_view::npos || colon == pos) return std::nullopt;
  const std::size_t end = FindUnescapedSemicolon(text, colon + 1);
  if (end == std::string_view::npos) return std::nullopt;
  // "TEL:12;" read from 0 has its colon at 3 and its end at 6: key "TEL", value "12", next
  // position 7.
  return ContentField{text.substr(pos, colon - pos), text.substr(colon + 1, end - colon - 1), end + 1};
}

void ReadTaggedFields(std::string_view text, std::size_t pos, std::initializer_list<FieldTarget> targets) {
  for (auto field = NextTaggedField(text, pos); field; field = NextTaggedField(text, field->next)) {
    for (const FieldTarget& target : targets) {
      if (field->key == target.key) *target.value = UnescapedValue(field->value);
    }
  }
}

std::string UnescapedValue(std::string_view value) {
  std::string unescaped(value);
  UnescapeField(unescaped);
  return unescaped;
}

void TaggedContentWriter::Add(std::string_view key, std::string_view value) {
  if (value.empty()) return;
  if (text_.empty()) text_ = prefix_;
  text_.append(key).append(":").append(value).append(";");
}

std::string TaggedContentWriter::Finish() && {
  // Follows the last field's own semicolon, and NextTaggedField stops at it.
  if (!text_.empty()) text_ += ';';
  return std::move(text_);
}

}  // namespace content
