/*
 * Turns a finished parse into the status a command returns at once, or into nothing when the
 * command should carry on.
 */
#include "tools/glyph/option_table.h"

#include "tools/glyph/cli_common.h"

namespace glyph_cli {

std::optional<int> StatusOfStoppedParse(const ParsedOptions& parsed, void (*printHelp)(),
                                        int (*usage)(std::string_view message)) {
  switch (parsed.outcome) {
    case OptionsOutcome::kGoOn: return std::nullopt;
    case OptionsOutcome::kHelp: printHelp(); return kExitOk;
    case OptionsOutcome::kUsage: return usage(parsed.message);
    case OptionsOutcome::kReported: return kExitUsage;
  }
  // Reached only by a value outside the enumerators.
  return kExitUsage;
}

}  // namespace glyph_cli
