#pragma once
// The line content form of MEMORY and MAILTO: lines of KEY:VALUE CR LF with unescaped
// values, the first line being the prefix line with a value of its own.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_field.h"

namespace content {

// The line at `pos`, or nothing when the list ends there: at a CR, an LF or the end of the
// text, without a key before a ':', or on a last line that no CR closes (that line is dropped).
// The value is taken as it stands; the next line starts after the CR and an LF following it.
std::optional<ContentField> NextLineField(std::string_view text, std::size_t pos);

// Reads every line from `pos` into the target of its key, values unchanged; a later line of
// the same key overwrites an earlier one, keys without a target are skipped.
void ReadLineFields(std::string_view text, std::size_t pos, std::initializer_list<FieldTarget> targets);

// Appends KEY:VALUE CR LF.
void AppendLine(std::string& text, std::string_view key, std::string_view value);

}  // namespace content
