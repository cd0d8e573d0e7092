#pragma once
// The operations that prepare one form field for a content text, and take it back apart.
// All work in place on a Shift_JIS string, character by character.

#include <string>

namespace content {

// Each ideographic space becomes two ASCII spaces; then leading and trailing white space
// (space, tab, CR, LF, VT, FF) is trimmed.
void NormalizeBlanks(std::string& value);

struct SplitField {
  std::string first;  // the characters before the first ASCII space
  std::string rest;   // everything after that space, blanks normalised; empty without a space
};
SplitField SplitAtFirstSpace(const std::string& value);

enum FilterMode : int {
  FilterKeepSingleByte = 0,  // drops double-byte characters only
  FilterMailAddress = 1,     // also drops bytes of 0x80 and above and spaces
  FilterPhoneDigits = 2,     // keeps only 0-9, '#', '*', 'P' and 'p'
};
void FilterField(std::string& value, FilterMode mode);

// Removes every line break. Form values break lines with CR LF pairs, and both bytes go.
void StripLineBreaks(std::string& value);

// Puts a backslash before every '\', ':', ';' and ','.
void EscapeField(std::string& value);

// Undoes EscapeField: "\:", "\;", "\," and then "\\" each become their second character, one
// left-to-right pass per pair, a pass never rescanning what it has put in.
void UnescapeField(std::string& value);

// The first unescaped ',' becomes a space (MECARD separates family and given name by it), then
// blanks are normalised.
void FirstCommaToSpace(std::string& value);

}  // namespace content
