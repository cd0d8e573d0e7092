#pragma once
// The table of glyph's subcommands. A command file registers itself at start-up:
//   const glyph_cli::CommandRegistration kEncode{"encode", "make a QR Code symbol", &RunEncode};

#include <span>
#include <string_view>
#include <vector>

namespace glyph_cli {

// A subcommand receives its own arguments (after the subcommand name) and returns the exit status.
using CommandFunction = int (*)(std::span<char* const> args);

struct Command {
  std::string_view name;
  std::string_view summary;
  CommandFunction run;
};

struct CommandRegistration {
  CommandRegistration(std::string_view name, std::string_view summary, CommandFunction run);
};

// All registered commands, in name order.
std::vector<Command> RegisteredCommands();

}  // namespace glyph_cli
