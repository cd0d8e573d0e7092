#pragma once
// The option parser of glyph's commands: each command lists its options in a table, each with
// the handler that applies it, and gets back its operands and the outcome.
//
// The grammar is the same everywhere: options may stand anywhere among the operands, "--" makes
// every later argument an operand, "-" alone is one (standard input or output), "--help" and
// "-h" ask for the help, an option's value is the next argument or, for a two-character option
// that takes one, the rest of the same argument ("-lH").

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyph_cli {

template <class Target>
struct OptionSpec {
  std::string_view name;
  bool takesValue = false;
  // Applies the option to `target` (`value` empty for a flag); an error message, empty when good.
  std::string (*apply)(Target& target, std::string_view name, std::string_view value) = nullptr;
  // The message for a missing value; empty: "NAME needs a value".
  std::string_view missingValue{};
};

// The handler of a flag that sets `Target::*Flag`.
template <class Target, bool Target::*Flag>
std::string SetFlag(Target& target, std::string_view, std::string_view) {
  target.*Flag = true;
  return {};
}

// Options outside the table (families such as a form's field options): how many arguments from
// args[index] on it took, 0 for none of its own, -1 after printing its own error.
template <class Target>
using OptionTaker = int (*)(Target& target, std::span<char* const> args, std::size_t index);

enum class OptionsOutcome {
  kGoOn,      // every option applied
  kHelp,      // --help or -h: print the help
  kUsage,     // a usage error: `message` says what
  kReported,  // a taker printed its own error
};

struct ParsedOptions {
  OptionsOutcome outcome = OptionsOutcome::kGoOn;
  std::string message;
  std::vector<std::string_view> operands;
};

// What a command does when its parse does not go on: prints its help (exit 0) or its usage error
// through `usage`, which gives the status; nothing for kGoOn.
std::optional<int> StatusOfStoppedParse(const ParsedOptions& parsed, void (*printHelp)(),
                                        int (*usage)(std::string_view message));

namespace option_table_detail {

// The spec `argument` names, and its attached value; null when none does.
template <class Target>
const OptionSpec<Target>* Find(std::span<const OptionSpec<Target>> options, std::string_view& argument,
                               std::string_view& attached, bool& hasAttached) {
  for (const OptionSpec<Target>& option : options) {
    if (argument == option.name) return &option;
  }
  for (const OptionSpec<Target>& option : options) {
    if (option.name.size() == 2 && option.takesValue && argument.size() > 2 && argument.starts_with(option.name)) {
      attached = argument.substr(2);
      hasAttached = true;
      argument = option.name;
      return &option;
    }
  }
  return nullptr;
}

}  // namespace option_table_detail

// Parses `args` into `target` through `options` (and `taker`, tried first, when given); stops at
// the first help request or error. An unknown option is "unknown option 'ARG'" and
// `unknownSuffix`.
template <class Target>
ParsedOptions ParseOptions(std::span<char* const> args, std::span<const OptionSpec<Target>> options, Target& target,
                           OptionTaker<Target> taker = nullptr, std::string_view unknownSuffix = {}) {
  ParsedOptions parsed;
  auto fail = [&parsed](OptionsOutcome outcome, std::string message = {}) {
    parsed.outcome = outcome;
    parsed.message = std::move(message);
    return parsed;
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view argument = args[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parsed.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") return fail(OptionsOutcome::kHelp);
    if (taker != nullptr) {
      const int used = taker(target, args, i);
      if (used < 0) return fail(OptionsOutcome::kReported);
      if (used > 0) {
        i += static_cast<std::size_t>(used - 1);
        continue;
      }
    }
    std::string_view value;
    bool hasValue = false;
    const std::string whole(argument);
    const OptionSpec<Target>* option = option_table_detail::Find(options, argument, value, hasValue);
    if (option == nullptr)
      return fail(OptionsOutcome::kUsage, "unknown option '" + whole + "'" + std::string(unknownSuffix));
    if (option->takesValue && !hasValue) {
      if (i + 1 == args.size()) {
        return fail(OptionsOutcome::kUsage, option->missingValue.empty() ? std::string(option->name) + " needs a value"
                                                                         : std::string(option->missingValue));
      }
      value = args[++i];
    }
    if (std::string error = option->apply(target, option->name, value); !error.empty()) {
      return fail(OptionsOutcome::kUsage, std::move(error));
    }
  }
  return parsed;
}

}  // namespace glyph_cli
