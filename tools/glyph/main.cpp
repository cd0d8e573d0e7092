/*
 * Runs the command named by the first argument and makes its result the exit status. main hands
 * the arguments to RememberArguments before anything else; Run then answers version and help
 * requests itself or looks the command up and calls it. The status from Run goes through
 * FinishStdout last, after the command has written its output.
 */
#include <cstdio>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "editor/editor_state.h"
#include "editor/product_version.h"
#include "tools/glyph/cli_common.h"
#include "tools/glyph/command_registry.h"

namespace {

void PrintOverview(std::FILE* out) {
  std::fprintf(out, "usage: glyph COMMAND [OPTIONS] [ARGS]\n\ncommands:\n");
  for (const auto& command : glyph_cli::RegisteredCommands()) {
    // A string_view need not end in a null, so each length goes along as the int that %.* takes.
    std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.summary.size()), command.summary.data());
  }
  std::fprintf(out,
               "\n'glyph help COMMAND' or 'glyph COMMAND --help' describes one command;\n"
               "'glyph --version' prints the version.\n");
}

const glyph_cli::Command* FindCommand(std::string_view name) {
  // Static because the returned pointer points into this vector and must stay valid after the
  // call.
  static const std::vector<glyph_cli::Command> commands = glyph_cli::RegisteredCommands();
  for (const auto& command : commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

int UnknownCommand(std::string_view name) {
  std::fprintf(stderr, "glyph: unknown command '%.*s'\n", static_cast<int>(name.size()), name.data());
  PrintOverview(stderr);
  return glyph_cli::kExitUsage;
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    PrintOverview(stderr);
    return glyph_cli::kExitUsage;
  }
  const std::string_view name = argv[1];
  if (name == "--version" || name == "-V") {
    // The toolset's name and version, as the editor's title and About box show them.
    std::printf("glyph (%.*s) %s\n", static_cast<int>(editor::kApplicationTitle.size()),
                editor::kApplicationTitle.data(), editor::kProductVersion);
    return glyph_cli::kExitOk;
  }
  // A bare "help" has argc 2 and falls through to the overview below.
  if (name == "help" && argc > 2) {
    // "glyph help COMMAND" is "glyph COMMAND --help".
    const glyph_cli::Command* command = FindCommand(argv[2]);
    if (command == nullptr) return UnknownCommand(argv[2]);
    // A writable array, since a string literal does not convert to the char* that commands take.
    static char helpOption[] = "--help";
    char* const helpArguments[] = {helpOption};
    return command->run(std::span<char* const>(helpArguments));
  }
  if (name == "--help" || name == "-h" || name == "help") {
    PrintOverview(stdout);
    return glyph_cli::kExitOk;
  }
  const glyph_cli::Command* command = FindCommand(name);
  if (command == nullptr) return UnknownCommand(name);
  try {
    // The command sees only what follows its name: with argc 2 the span is empty.
    return command->run(std::span<char* const>(argv + 2, argv + argc));
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "glyph %s: not enough memory\n", argv[1]);
    return glyph_cli::kExitFailure;
  }
}

}  // namespace

int main(int argc, char** argv) {
  glyph_cli::RememberArguments(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
  return glyph_cli::FinishStdout(Run(argc, argv));
}
