// glyph content: build the structured content of a name card, mail or bookmark form, and
// recognise the form of a decoded text.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/content_recognition.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"
#include "tools/glyph/content_form_options.h"
#include "tools/glyph/content_text_operand.h"

namespace glyph_cli {
namespace {

// Turns form fields into the bytes of a content and, the other way round, splits a decoded text
// into the fields of the form it matches. RunContent reads the first argument as the action and
// passes the rest to RunBuild or RunParse, whose result is the exit status. Contents are handled
// as Shift_JIS and become UTF-8 in the last step before standard output, which build leaves out
// with --raw. The two actions share no state, and the registration at the end ties RunContent to
// the command's name.
constexpr std::string_view kCommand = "content";
constexpr std::string_view kSynopsis =
    "usage: glyph content build card|mail|bookmark [--carrier docomo|vodafone|multiple] FIELD-OPTIONS [--raw]\n"
    "       glyph content parse (-i FILE [--raw] | TEXT...)\n";

void PrintHelp() {
  std::printf("%.*s", static_cast<int>(kSynopsis.size()), kSynopsis.data());
  std::printf(
      "\nbuild: prints the content the editor's form gives for these fields, in UTF-8.\n"
      "%.*s"
      "  --raw             print the Shift_JIS bytes instead, without a final line break\n"
      "\nparse: prints the form of a decoded text (card, mail, bookmark, encrypted or text) and\n"
      "then one Field=value line per field of that form, CR, LF and \\ written as \\r, \\n, \\\\.\n"
      "  -i FILE           the text from FILE ('-': standard input): UTF-8 when the bytes are valid\n"
      "                    UTF-8 (as 'glyph decode' prints a text), else Shift_JIS; one final line\n"
      "                    feed (the one 'glyph decode' adds) is ignored\n"
      "  --raw             with -i, take the bytes as they are (Shift_JIS, as 'glyph decode --raw' gives)\n"
      "  TEXT...           the text in UTF-8, words joined by single spaces\n"
      "\nExit status: 0 done, 1 no data (build: the form has nothing to encode), 2 bad options or input.\n",
      static_cast<int>(kContentFormOptionsHelp.size()), kContentFormOptionsHelp.data());
}

// The qualified name reaches the shared function of the enclosing namespace. Unqualified, the call
// would find this function, which takes no argument, and would not compile.
int PrintSynopsis() { return glyph_cli::PrintSynopsis(kSynopsis); }

int Usage(std::string_view message) { return UsageError(kCommand, message, kSynopsis); }

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

int Emit(std::string_view bytes) { return WriteStdout(bytes) ? kExitOk : kExitFailure; }

// The bytes with --raw, else UTF-8 and a line break.
int PrintContent(std::string_view content, bool raw) {
  return raw ? Emit(content) : Emit(ShiftJisToUtf8ForDisplay(content) + "\n");
}

// Goes through the arguments once, so what comes first decides: --help after a wrong argument no
// longer helps. The form word may stand before or after its field options, because the content is
// built when the loop is over.
int RunBuild(std::span<char* const> args) {
  ContentFormOptions options;
  bool raw = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    if (IsHelp(argument)) {
      PrintHelp();
      return kExitOk;
    }
    if (argument == "--raw") {
      raw = true;
      continue;
    }
    if (!argument.starts_with('-')) {
      // A second plain word is refused even when it repeats the same form.
      if (options.form) return Usage("more than one form given");
      options.form = ParseContentFormKind(argument);
      if (!options.form) return Usage("the form must be card, mail or bookmark");
      continue;
    }
    // The result is the number of arguments taken. Zero means that the argument is no field
    // option, and a negative number ends the run without a further message from here.
    const int used = TakeContentFormOption(kCommand, args, i, options);
    if (used < 0) return kExitUsage;
    if (used == 0) return Usage("unknown option '" + std::string(argument) + "'");
    // The loop adds one itself: an option with its value counts 2, so i moves by 1 here and by 1
    // in the loop header.
    i += static_cast<std::size_t>(used - 1);
  }
  const std::optional<std::string> content = BuildFormContent(kCommand, options);
  if (!content) return kExitUsage;
  // Fields that give nothing to encode are no usage error, hence status 1 and not 2.
  if (content->empty()) {
    std::fprintf(stderr, "glyph content: no data\n");
    return kExitFailure;
  }
  return PrintContent(*content, raw);
}

using NamedFields = std::vector<std::pair<std::string_view, std::string_view>>;

// The form's name and its fields under the names the forms and settings use.
std::pair<std::string_view, NamedFields> Describe(const content::RecognizedContent& r, std::string_view text) {
  // The pairs hold views of the values, so r and text must both outlive the result. The order of
  // the pairs is the order in which RunParse prints them.
  switch (r.form) {
    case content::ContentForm::kNameCard: {
      const auto& f = r.nameCard;
      return {"card",
              {{"Name", f.Name},
               {"Sound", f.Sound},
               {"Tel1", f.Tel1},
               {"Tel2", f.Tel2},
               {"Addr1", f.Addr1},
               {"Addr2", f.Addr2},
               {"Memo", f.Memo}}};
    }
    case content::ContentForm::kMail:
      return {"mail", {{"MailTo", r.mail.MailTo}, {"Subject", r.mail.Subject}, {"Body", r.mail.Body}}};
    case content::ContentForm::kBookmark: return {"bookmark", {{"Title", r.bookmark.Title}, {"URL", r.bookmark.URL}}};
    case content::ContentForm::kEncrypted:
      // Until a password opens it, the text tab would hold the text as it was decoded.
      return {"encrypted", {{"TextData", text}}};
    case content::ContentForm::kText: return {"text", {{"TextData", r.text}}};
  }
  return {};
}

int RunParse(std::span<char* const> args) {
  TextCommandArguments parsed;
  switch (ParseTextCommandArguments(kCommand, args, false, "--raw", parsed)) {
    case ArgumentsOutcome::kHelp: PrintHelp(); return kExitOk;
    case ArgumentsOutcome::kError: return PrintSynopsis();
    case ArgumentsOutcome::kGoOn: break;
  }
  const std::optional<std::string> text = parsed.operand.ReadPrintedText(kCommand, parsed.flag);
  if (!text) return kExitUsage;

  const content::RecognizedContent recognized = content::RecognizeContentForm(*text);
  const auto [formName, fields] = Describe(recognized, *text);
  std::string out(formName);
  out += '\n';
  // Empty fields are printed too, as 'Name=' with nothing behind it. The escaping keeps a field on
  // one line: a Memo of a, line feed, b comes out as 'Memo=a\nb' with a backslash and an n.
  for (const auto& [name, value] : fields) {
    out.append(name).append("=").append(ShiftJisFieldForDisplay(value)).append("\n");
  }
  return Emit(out);
}

int RunContent(std::span<char* const> args) {
  if (args.empty()) return Usage("give build or parse");
  const std::string_view action = args[0];
  if (IsHelp(action)) {
    PrintHelp();
    return kExitOk;
  }
  // The action word is cut off, so both functions start at their own first argument.
  if (action == "build") return RunBuild(args.subspan(1));
  if (action == "parse") return RunParse(args.subspan(1));
  return Usage("unknown action '" + std::string(action) + "'");
}

const CommandRegistration kReg{kCommand, "build a name card, mail or bookmark content; recognise a text", &RunContent};

}  // namespace
}  // namespace glyph_cli
