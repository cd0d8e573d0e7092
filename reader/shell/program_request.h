#pragma once
// What a reader program's command line asks for, read before anything needs a display: the
// help and the version print without one, the window takes Qt's own options only, and
// everything else (--dry-run included) belongs to the headless run.

#include <cstdio>
#include <functional>
#include <string_view>

namespace reader {

// The headless run's options as the usage lines show them; the print options are the reader's
// (tagsprite's), the earlier build has none.
inline constexpr std::string_view kHeadlessArguments =
    "--headless [--source S] [--answers ok,cancel,...] [--frames N] [--dry-run]";
inline constexpr std::string_view kPrintArguments =
    "--headless --print [--format text|json] [--fast] [--source S] [--frames N]";
bool ProgramPrints(std::string_view program);

enum class ProgramRequest { kWindow, kHeadless, kHelp, kVersion, kBadOptions };

inline constexpr int kProgramHelped = 0;
inline constexpr int kProgramBadOptions = 2;

// kBadOptions has already been told on `err`, with the usage.
ProgramRequest ReadProgramRequest(int argc, char** argv, std::string_view program, std::FILE* err);

// The usage lines of `program` (tagsprite, tagsprite-lite).
void PrintProgramUsage(std::string_view program, std::FILE* out);

// "PROGRAM (Varnel Glyphwright) VERSION", the version as the About box states it.
void PrintProgramVersion(std::string_view program, std::string_view version, std::FILE* out);

// A reader program's main: the help, the version and refused options are answered here, before
// either run could need a display; otherwise the headless run or the window runs. Returns the
// exit status.
int RunProgramRequest(int argc, char** argv, std::string_view program, std::string_view version,
                      const std::function<int()>& runHeadless, const std::function<int()>& runWindow);

}  // namespace reader
