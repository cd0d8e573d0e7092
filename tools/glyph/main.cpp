#include <cstdio>
#include <new>
#include <span>
#include <string_view>

#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"

namespace {

void PrintOverview(std::FILE* out) {
  std::fprintf(out, "usage: glyph COMMAND [OPTIONS] [ARGS]\n\ncommands:\n");
  for (const auto& command : glyph_cli::RegisteredCommands()) {
    std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.summary.size()), command.summary.data());
  }
  std::fprintf(out, "\n'glyph COMMAND --help' describes one command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintOverview(stderr);
    return glyph_cli::kExitUsage;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintOverview(stdout);
    return glyph_cli::kExitOk;
  }
  for (const auto& command : glyph_cli::RegisteredCommands()) {
    if (command.name != name) continue;
    try {
      return command.run(std::span<char* const>(argv + 2, argv + argc));
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "glyph %s: not enough memory\n", argv[1]);
      return glyph_cli::kExitFailure;
    }
  }
  std::fprintf(stderr, "glyph: unknown command '%s'\n", argv[1]);
  PrintOverview(stderr);
  return glyph_cli::kExitUsage;
}
