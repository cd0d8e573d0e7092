#pragma once
// The structured-form options shared by `glyph content build` and `glyph encode --form`:
// --form, --carrier and one option per form field, turned into the Shift_JIS content the
// editor's form would give. Also the password handling of the commands that encrypt.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "content/carrier_builders.h"
#include "tools/glyph/password_input.h"

namespace glyph_cli {

enum class ContentFormKind { kCard, kMail, kBookmark };

// "card", "mail" or "bookmark".
std::optional<ContentFormKind> ParseContentFormKind(std::string_view name);

inline constexpr std::size_t kFormFieldOptionCount = 12;

struct ContentFormOptions {
  std::optional<ContentFormKind> form;
  content::Carrier carrier = content::kCarrierDoCoMo;
  // UTF-8 values by field option, in the order of the help text; absent ones are empty fields.
  std::array<std::optional<std::string>, kFormFieldOptionCount> values;
};

// Takes the option at args[index] when it is --form, --carrier or a field option, as
// "--name VALUE" or "--name=VALUE". Returns how many arguments it used: 0 when args[index] is
// none of these options, -1 after printing a usage error for `command`.
int TakeContentFormOption(std::string_view command, std::span<char* const> args, std::size_t index,
                          ContentFormOptions& options);

// The content of the chosen form for the chosen carrier, values converted to Shift_JIS with
// each lone LF made CR LF, as the editor's edits break lines. Empty when the form has nothing
// to encode; nothing after printing an error (no form, a field of another form, a character
// without a Shift_JIS form).
std::optional<std::string> BuildFormContent(std::string_view command, const ContentFormOptions& options);

// The lines describing these options, for --help.
extern const std::string_view kContentFormOptionsHelp;

// Takes "--password P", "--password-file FILE" or "--password-fd N" (also as "--option=VALUE")
// at args[index] into `source`; the same counting as TakeContentFormOption. Without
// `withArgumentForm` only the file and descriptor forms are taken.
int TakePasswordOption(std::string_view command, std::span<char* const> args, std::size_t index, PasswordSource& source,
                       bool withArgumentForm = true);

// A password as the editor holds it: Shift_JIS, 1 to 32 characters. Nothing after an error.
std::optional<std::string> ShiftJisPassword(std::string_view command, std::string_view utf8);

enum class PasswordOutcome { kGiven, kMissing, kError };

// The password from its source (ReadPassword), checked by ShiftJisPassword into `shiftJis`.
// kError after printing why; kMissing when none was given nor typed.
PasswordOutcome ObtainPassword(std::string_view command, const PasswordSource& source, bool promptOnTerminal,
                               std::string& shiftJis);

// The encrypted-text form of `text` (Shift_JIS) under a password already checked by
// ShiftJisPassword; nothing after an error (an empty or too long text).
std::optional<std::string> EncryptedContent(std::string_view command, std::string_view password, std::string_view text);

}  // namespace glyph_cli
