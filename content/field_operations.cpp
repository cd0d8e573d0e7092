/*
 * Cleans, filters, escapes and unescapes field values. Most of the functions step through the text
 * by CharLengthAt, because the second byte of a Shift_JIS character can equal an ASCII character
 * such as the backslash (0x5C) and must not be taken for one. Each result is built in a separate
 * string and then replaces the value, except in FirstCommaToSpace, which changes a single byte.
 */
#include "content/field_operations.h"

#include <string_view>

#include "content/shift_jis_text.h"

namespace content {
namespace {

constexpr char kIdeographicSpaceLead = '\x81';
constexpr char kIdeographicSpaceTrail = '\x40';

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

constexpr bool IsPhoneCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '#' || c == '*' || c == 'P' || c == 'p';
}

bool KeepsSingleByte(char c, FilterMode mode) {
  switch (mode) {
    case FilterKeepSingleByte: return true;
    // The limit of 0x80 also drops half-width katakana, which are single bytes and so pass the
    // lead byte test in FilterField.
    case FilterMailAddress: return static_cast<unsigned char>(c) < 0x80 && c != ' ';
    case FilterPhoneDigits: return IsPhoneCharacter(c);
  }
  return false;
}

// One pass of UnescapeField: every backslash followed by `escaped` becomes `escaped`.
void ReplaceEscape(std::string& value, char escaped) {
  std::string out;
  out.reserve(value.size());
  // This view reads the caller's string, so the string must stay unchanged until the walk is over.
  const std::string_view text = value;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    if (length == 1 && text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == escaped) {
      out += escaped;
      pos += 2;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  value = std::move(out);
}

}  // namespace

void NormalizeBlanks(std::string& value) {
  std::string spaced;
  spaced.reserve(value.size() + 8);
  const std::string_view text = value;
  std::size_t contentBegin = std::string::npos;  // first character that is not blank
  std::size_t contentEnd = 0;                    // just after the last such character
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    if (length == 2 && text[pos] == kIdeographicSpaceLead && text[pos + 1] == kIdeographicSpaceTrail) {
      spaced += "  ";
    } else {
      spaced.append(text.substr(pos, length));
      if (length == 2 || !IsBlank(text[pos])) {
        // Both marks are offsets into the converted copy, and blanks between them survive: an
        // ideographic space, "a b" and a tab give the range 2 to 5, which is "a b".
        if (contentBegin == std::string::npos) contentBegin = spaced.size() - length;
        contentEnd = spaced.size();
      }
    }
    pos += length;
  }
  value = contentBegin == std::string::npos ? std::string() : spaced.substr(contentBegin, contentEnd - contentBegin);
}

SplitField SplitAtFirstSpace(const std::string& value) {
  const std::size_t space = FindCharacter(value, ' ');
  if (space == std::string::npos) return {value, {}};
  // Only the rest is trimmed. A value that begins with a space therefore gives an empty first
  // part.
  SplitField split{value.substr(0, space), value.substr(space + 1)};
  NormalizeBlanks(split.rest);
  return split;
}

void FilterField(std::string& value, FilterMode mode) {
  std::string kept;
  kept.reserve(value.size());
  const std::string_view text = value;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // Double-byte characters are dropped in every mode, before the mode is asked about single
    // bytes.
    if (IsLeadByte(text[pos])) {
      ++pos;  // the trail byte goes with it; a lone lead byte at the end goes alone
    } else if (KeepsSingleByte(text[pos], mode)) {
      kept += text[pos];
    }
  }
  value = std::move(kept);
}

void StripLineBreaks(std::string& value) {
  std::string kept;
  kept.reserve(value.size());
  const std::string_view text = value;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    // CR and LF are tested one by one, so a lone one is removed as well as a pair.
    if (length == 2 || (text[pos] != '\r' && text[pos] != '\n')) kept.append(text.substr(pos, length));
    pos += length;
  }
  value = std::move(kept);
}

void EscapeField(std::string& value) {
  std::string escaped;
  escaped.reserve(value.size() + value.size() / 4);
  const std::string_view text = value;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    const char c = text[pos];
    // The length test keeps a backslash from being put inside a double-byte character whose second
    // byte is 0x5C.
    if (length == 1 && (c == '\\' || c == ':' || c == ';' || c == ',')) escaped += '\\';
    escaped.append(text.substr(pos, length));
    pos += length;
  }
  value = std::move(escaped);
}

void UnescapeField(std::string& value) {
  // A backslash and a colon are escaped as \\\: and come back in two steps: the colon pass leaves
  // \\: and the backslash pass leaves \: as it was.
  for (char escaped : {':', ';', ',', '\\'}) ReplaceEscape(value, escaped);
}

void FirstCommaToSpace(std::string& value) {
  const std::string_view text = value;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    // Works on a value that is still escaped, so it has to run before UnescapeField: in a\,b,c the
    // first comma is passed over and the second becomes the space.
    if (length == 1 && text[pos] == '\\') {
      ++pos;  // the escaped character that follows is passed over whole
      if (pos < text.size()) pos += CharLengthAt(text, pos);
      continue;
    }
    if (length == 1 && text[pos] == ',') {
      value[pos] = ' ';
      break;
    }
    pos += length;
  }
  // Blanks are normalised even when no comma was found.
  NormalizeBlanks(value);
}

}  // namespace content
