// glyph decrypt: the plain text of an encrypted-text form, as the editor's password prompt
// opens it.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "content/encrypted_text.h"
#include "content/text_cipher.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"
#include "tools/glyph/content_form_options.h"
#include "tools/glyph/content_text_operand.h"

namespace glyph_cli {
namespace {

// Opens an encrypted-text form with a password and prints what it held. RunDecrypt works in a
// fixed order: arguments, password, form, prefix test, decryption, output. Trouble with the
// options, the password's source or the input gives status 2; a text that is not encrypted, a
// password that does not open it or a failed write gives 1.
constexpr std::string_view kCommand = "decrypt";
constexpr std::string_view kSynopsis =
    "usage: glyph decrypt [--password P | --password-file FILE | --password-fd N] [--raw] (-i FILE | FORM)\n";

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  std::printf(
      "\nPrints the plain text of an encrypted-text form in UTF-8.\n\n"
      "%.*s"
      "  --raw             print the Shift_JIS bytes instead, without a final line break\n"
      "  -i FILE           read the form from FILE ('-': standard input); a final line break is ignored\n"
      "  FORM              the form as an argument\n\n"
      "Exit status: 0 done, 1 not an encrypted text or wrong password, 2 bad options or input.\n",
      static_cast<int>(kPasswordOptionsHelp.size()), kPasswordOptionsHelp.data());
}

int PrintSynopsis() { return glyph_cli::PrintSynopsis(kSynopsis); }

int RunDecrypt(std::span<char* const> args) {
  TextCommandArguments parsed;
  switch (ParseTextCommandArguments(kCommand, args, true, "--raw", parsed)) {
    case ArgumentsOutcome::kHelp: PrintHelp(); return kExitOk;
    case ArgumentsOutcome::kError: return PrintSynopsis();
    case ArgumentsOutcome::kGoOn: break;
  }
  const bool raw = parsed.flag;
  std::string key;
  // The third argument is true when the form leaves standard input free; one stream cannot supply
  // both the form and the password.
  switch (ObtainPassword(kCommand, parsed.password, !parsed.operand.ReadsStandardInput(), key)) {
    case PasswordOutcome::kGiven: break;
    case PasswordOutcome::kMissing:
      UsageError(kCommand, "give the password (--password-file FILE, --password-fd N or --password P)");
      return PrintSynopsis();
    case PasswordOutcome::kError: return kExitUsage;
  }
  const std::optional<std::string> form = parsed.operand.ReadEncryptedForm(kCommand);
  if (!form) return kExitUsage;

  // This test must precede the substr below, which cuts the prefix off and would throw on a text
  // shorter than the prefix.
  if (!content::IsEncryptedText(*form)) {
    std::fprintf(stderr, "glyph decrypt: not an encrypted text\n");
    return kExitFailure;
  }
  const std::optional<std::string> text =
      content::DecryptText(key, std::string_view(*form).substr(content::kEncryptedTextPrefixLength));
  if (!text) {
    std::fprintf(stderr, "glyph decrypt: wrong password\n");
    return kExitFailure;
  }
  // The + binds tighter than the ?:, so the line break goes to the converted text and the raw
  // bytes stay exact.
  return WriteStdout(raw ? *text : ShiftJisToUtf8ForDisplay(*text) + "\n") ? kExitOk : kExitFailure;
}

const CommandRegistration kReg{kCommand, "decrypt an encrypted text with its password", &RunDecrypt};

}  // namespace
}  // namespace glyph_cli
