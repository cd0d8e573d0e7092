#include "tools/glyph/command_registry.h"

#include <algorithm>

namespace glyph_cli {
namespace {
// Function-local so that registrations from other files' static initialisers find it built.
std::vector<Command>& Table() {
  static std::vector<Command> table;
  return table;
}
}  // namespace

CommandRegistration::CommandRegistration(std::string_view name, std::string_view summary, CommandFunction run) {
  Table().push_back(Command{name, summary, run});
}

std::vector<Command> RegisteredCommands() {
  std::vector<Command> commands = Table();
  std::sort(commands.begin(), commands.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
  return commands;
}

}  // namespace glyph_cli
