#pragma once
// The text operand of the content commands, "(-i FILE | TEXT...)": -i gives the bytes of a file
// or standard input (UTF-8 when they are valid UTF-8, else Shift_JIS), TEXT words are UTF-8
// joined by single spaces and converted.
// "--" makes every later argument a word.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/encrypted_text.h"
#include "content/text_cipher.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/password_input.h"

namespace glyph_cli {

// The longest encrypted-text form: the prefix, the cipher text of the longest plain text the
// cipher takes, and a line break after it.
inline constexpr std::size_t kMaxEncryptedFormBytes =
    content::kEncryptedTextPrefixLength + 2 * ((content::kMaxCipherPlainLength + 11) / 8 * 8) + 2;

class TextOperand {
 public:
  // Takes args[index] when it is -i FILE or a word. Returns how many arguments it used: 0 for
  // an option it does not know, -1 after printing a usage error for `command`.
  int Take(std::string_view command, std::span<char* const> args, std::size_t index);

  // The text in Shift_JIS; nothing after printing an error (both or neither given, an
  // unreadable file or one of more than `cap` bytes, a character without a Shift_JIS form). With
  // `raw` the -i bytes are taken as they stand.
  std::optional<std::string> Read(std::string_view command, std::size_t cap = kMaxContentBytes, bool raw = false) const;

  // Read for an encrypted-text form, which never holds a line break: one that ends a file (as
  // `glyph encrypt` writes it) is dropped.
  std::optional<std::string> ReadEncryptedForm(std::string_view command) const;

  // Read for a text as `glyph decode` prints it: the one final line feed decode adds is dropped
  // from a text of -i; with `raw` the bytes stand as they are (decode --raw adds none).
  std::optional<std::string> ReadPrintedText(std::string_view command, bool raw) const;

  bool ReadsStandardInput() const { return inputPath_ == "-"; }

 private:
  std::optional<std::string> inputPath_;
  std::vector<char*> words_;
  bool optionsEnded_ = false;
};

// The arguments of a command made of the text operand, optionally a password option and at
// most one flag option (--check, --raw).
struct TextCommandArguments {
  PasswordSource password;
  bool flag = false;
  TextOperand operand;
};

enum class ArgumentsOutcome { kGoOn, kHelp, kError };

// Parses `args` into `parsed`; kHelp for --help or -h, kError after printing a usage error.
// An empty `flagName` means the command has no flag.
ArgumentsOutcome ParseTextCommandArguments(std::string_view command, std::span<char* const> args, bool takesPassword,
                                           std::string_view flagName, TextCommandArguments& parsed);

}  // namespace glyph_cli
