/*
 * Cuts a text into KEY:VALUE lines and writes such lines. Each field found carries the start of
 * the next, which ReadLineFields follows until no field comes back.
 */
#include "content/line_fields.h"

#include "content/shift_jis_text.h"

namespace content {

std::optional<ContentField> NextLineField(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || text[pos] == '\r' || text[pos] == '\n') return std::nullopt;
  const std::size_t colon = FindSeparator(text, ':', pos);
  if (colon == std::string_view::npos || colon == pos) return std::nullopt;
  // The search starts after the first colon, so a value may hold colons itself.
  const std::size_t cr = FindSeparator(text, '\r', colon + 1);
  if (cr == std::string_view::npos) return std::nullopt;
  // In "SUBJECT:Hi" with CR LF the colon is at 7 and the CR at 10, so the next line starts at 12.
  const std::size_t next = cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
  return ContentField{text.substr(pos, colon - pos), text.substr(colon + 1, cr - colon - 1), next};
}

void ReadLineFields(std::string_view text, std::size_t pos, std::initializer_list<FieldTarget> targets) {
  for (auto field = NextLineField(text, pos); field; field = NextLineField(text, field->next)) {
    for (const FieldTarget& target : targets) {
      if (field->key == target.key) *target.value = field->value;
    }
  }
}

void AppendLine(std::string& text, std::string_view key, std::string_view value) {
  text.append(key).append(":").append(value).append("\r\n");
}

}  // namespace content
