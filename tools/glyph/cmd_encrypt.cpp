// glyph encrypt: the encrypted-text form of a text under a password, as the editor's text
// tab encodes it; --check tells whether a text has that form.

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

// Turns a text into its encrypted form under a password, or tells whether a text already has that
// form. The parsed flag picks the path in RunEncrypt: the check reads its operand and answers by
// exit status alone, while encryption obtains the password, then reads the text, and writes one
// line to standard output. The static registration at the end puts RunEncrypt into the command
// table during static initialisation.
constexpr std::string_view kCommand = "encrypt";
constexpr std::string_view kSynopsis =
    "usage: glyph encrypt [--password P | --password-file FILE | --password-fd N] (-i FILE | TEXT...)\n"
    "       glyph encrypt --check (-i FILE | FORM)\n";

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  std::printf(
      "\nPrints the encrypted-text form of the text (a check prefix and the cipher text, digits and\n"
      "capital letters) that `glyph decrypt` and the editor open with the same password.\n\n"
      "%.*s"
      "  --check           exit 0 when the text has the encrypted-text form, 1 when not\n"
      "  -i FILE           the text from FILE ('-': standard input): UTF-8 when the bytes are valid\n"
      "                    UTF-8, else Shift_JIS\n"
      "  TEXT...           the text in UTF-8, words joined by single spaces\n\n"
      "Exit status: 0 done, 1 no encrypted text (--check), 2 bad options or input.\n",
      static_cast<int>(kPasswordOptionsHelp.size()), kPasswordOptionsHelp.data());
}

// The qualified name is needed: this overload hides the one in glyph_cli, so an unqualified call
// with an argument would not compile.
int PrintSynopsis() { return glyph_cli::PrintSynopsis(kSynopsis); }

int RunEncrypt(std::span<char* const> args) {
  TextCommandArguments parsed;
  switch (ParseTextCommandArguments(kCommand, args, true, "--check", parsed)) {
    case ArgumentsOutcome::kHelp: PrintHelp(); return kExitOk;
    case ArgumentsOutcome::kError: return PrintSynopsis();
    case ArgumentsOutcome::kGoOn: break;
  }
  const bool check = parsed.flag;
  const TextOperand& operand = parsed.operand;
  if (check) {
    // An origin is set once a password option was given; the check has no use for one, so the mix
    // is refused before the operand is read.
    if (parsed.password.origin) {
      UsageError(kCommand, "give either a password or --check");
      return PrintSynopsis();
    }
    const std::optional<std::string> form = operand.ReadEncryptedForm(kCommand);
    if (!form) return kExitUsage;
    return content::IsEncryptedText(*form) ? kExitOk : kExitFailure;
  }
  std::string key;
  // The prompt is allowed only when the text does not come from standard input. With "-i -" and no
  // password option the outcome is therefore kMissing and the usage error below, not a prompt
  // competing with the text.
  switch (ObtainPassword(kCommand, parsed.password, !operand.ReadsStandardInput(), key)) {
    case PasswordOutcome::kGiven: break;
    case PasswordOutcome::kMissing:
      UsageError(kCommand, "give either a password (--password-file FILE, --password-fd N) or --check");
      return PrintSynopsis();
    case PasswordOutcome::kError: return kExitUsage;
  }
  // The text need not fit a symbol: only the cipher's own limit holds.
  const std::optional<std::string> text = operand.Read(kCommand, content::kMaxCipherPlainLength);
  if (!text) return kExitUsage;
  // The key is already Shift_JIS and length-checked by ObtainPassword, as EncryptedContent
  // requires. An empty text is refused there.
  const std::optional<std::string> form = EncryptedContent(kCommand, key, *text);
  if (!form) return kExitUsage;
  // A failed write exits with 1, since options and input were good; 2 is kept for those.
  return WriteStdout(*form + "\n") ? kExitOk : kExitFailure;
}

const CommandRegistration kReg{kCommand, "encrypt a text under a password; check an encrypted text", &RunEncrypt};

}  // namespace
}  // namespace glyph_cli
