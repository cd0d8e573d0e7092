/*
 * Gathers a command's text from its arguments and gives it back as Shift_JIS.
 * ParseTextCommandArguments offers each argument to the flag, then the password option, then
 * TextOperand::Take, which only records a path or a word. The text is read later, through Read or
 * one of its two variants, so a clash over standard input is reported before any text is consumed.
 */
#include "tools/glyph/content_text_operand.h"

#include "tools/glyph/cli_common.h"
#include "tools/glyph/content_form_options.h"

namespace glyph_cli {

int TextOperand::Take(std::string_view command, std::span<char* const> args, std::size_t index) {
  const std::string_view argument = args[index];
  // A lone "-" or an empty argument is shorter than two characters, so it counts as a word, not an
  // option.
  if (optionsEnded_ || argument.size() < 2 || argument[0] != '-') {
    // Only the pointer is kept, so the argument array must outlive this operand.
    words_.push_back(args[index]);
    return 1;
  }
  if (argument == "--") {
    optionsEnded_ = true;
    return 1;
  }
  if (argument != "-i") return 0;
  if (index + 1 == args.size() || args[index + 1][0] == '\0') {
    UsageError(command, "-i needs a file name");
    return -1;
  }
  inputPath_ = args[index + 1];
  return 2;
}

std::optional<std::string> TextOperand::Read(std::string_view command, std::size_t cap, bool raw) const {
  if (inputPath_ && !words_.empty()) {
    UsageError(command, "give either -i FILE or TEXT, not both");
    return std::nullopt;
  }
  if (!inputPath_ && words_.empty()) {
    UsageError(command, "no text: give -i FILE or TEXT");
    return std::nullopt;
  }
  if (!inputPath_) return ArgumentWordsToShiftJis(std::vector<std::string_view>(words_.begin(), words_.end()));
  std::optional<std::string> bytes = ReadContentInput(*inputPath_, cap);
  if (!bytes) return std::nullopt;
  return InputBytesToShiftJis(std::move(*bytes), raw);
}

std::optional<std::string> TextOperand::ReadEncryptedForm(std::string_view command) const {
  std::optional<std::string> form = Read(command, kMaxEncryptedFormBytes);
  // Line feed first, then carriage return, so that a final CR LF goes whole; in the other order
  // the CR would stay.
  if (form && form->ends_with('\n')) form->pop_back();
  if (form && form->ends_with('\r')) form->pop_back();
  return form;
}

std::optional<std::string> TextOperand::ReadPrintedText(std::string_view command, bool raw) const {
  std::optional<std::string> text = Read(command, kMaxContentBytes, raw);
  if (text && inputPath_ && !raw && text->ends_with('\n')) text->pop_back();
  return text;
}

ArgumentsOutcome ParseTextCommandArguments(std::string_view command, std::span<char* const> args, bool takesPassword,
                                           std::string_view flagName, TextCommandArguments& parsed) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    if (argument == "--help" || argument == "-h") return ArgumentsOutcome::kHelp;
    int used = 0;
    if (!flagName.empty() && argument == flagName) {
      parsed.flag = true;
      used = 1;
    }
    // A result of -1 is not 0, so a password error skips Take and ends the parse below.
    if (used == 0 && takesPassword) used = TakePasswordOption(command, args, i, parsed.password);
    if (used == 0) used = parsed.operand.Take(command, args, i);
    if (used < 0) return ArgumentsOutcome::kError;
    if (used == 0) {
      UsageError(command, "unknown option '" + std::string(argument) + "'");
      return ArgumentsOutcome::kError;
    }
    // The loop adds one itself: "-i FILE" uses 2, so i moves on by 1 here.
    i += static_cast<std::size_t>(used - 1);
  }
  if (parsed.password.ReadsStandardInput() && parsed.operand.ReadsStandardInput()) {
    UsageError(command, "standard input cannot give both the password and the text");
    return ArgumentsOutcome::kError;
  }
  return ArgumentsOutcome::kGoOn;
}

}  // namespace glyph_cli
