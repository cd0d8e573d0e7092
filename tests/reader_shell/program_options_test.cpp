// The reader programs' command line outside the headless run: help and version without a
// display, and the window refusing what it does not take.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/run_program.h"

namespace {

// `text` with each "PROGRAM" replaced by the program's name.
std::string Named(std::string text, const std::string& program) {
  // The search resumes after the inserted name, so a name is never scanned for another match. In
  // "usage: PROGRAM" the match is at 7, and with "tagsprite" (9 characters) the next search starts
  // at 16.
  for (std::size_t at = text.find("PROGRAM"); at != std::string::npos; at = text.find("PROGRAM", at + program.size()))
    text.replace(at, 7, program);
  return text;
}

TEST(ProgramOptions, HelpAndVersionNeedNoDisplayAndTheWindowRefusesWhatItDoesNotTake) {
  // No display of any kind: a window would abort here.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
  struct Case {
    std::vector<std::string> arguments;
    int status;
    // `out` and `err` are fragments that must occur somewhere in the stream, not whole outputs.
    // "PROGRAM" in them is filled in for each program before the search.
    const char* out;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {{"--help"}, 0, "usage: PROGRAM [Qt options", ""},
      {{"-h"}, 0, "PROGRAM --headless [--source S]", ""},
      {{"--headless", "--help"}, 0, "usage: PROGRAM [Qt options", ""},
      {{"--version"}, 0, "PROGRAM (Varnel Glyphwright) 2.0\n", ""},
      {{"--dry-run"}, 2, "", "PROGRAM: the option --dry-run works only with --headless\nusage: PROGRAM"},
      {{"--frames", "3"}, 2, "", "the option --frames works only with --headless"},
      {{"--print", "--fast"}, 2, "", "the option --print works only with --headless\nusage: tagsprite"},
      {{"--bogus"}, 2, "", "unknown option or argument --bogus\nusage:"},
      {{"card.png"}, 2, "", "unknown option or argument card.png"},
      {{"-style"}, 2, "", "the option -style needs a value"},
  };
  // clang-format on
  for (const std::string program : {"tagsprite", "tagsprite-lite"}) {
    // Both programs run the same rows. The --print row spells out "usage: tagsprite" and still
    // fits the second program, because "tagsprite" is the beginning of "tagsprite-lite".
    for (const Case& c : cases) {
      std::vector<std::string> argv = {std::string(GLYPH_BINARY_DIR) + "/bin/" + program};
      argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
      const test_support::ProgramResult run = test_support::RunProgram(argv);
      // `front()` needs a row with at least one argument, so a run with no arguments cannot be
      // added to the table as it stands.
      const std::string what = program + " " + c.arguments.front();
      EXPECT_EQ(run.exitStatus, c.status) << what << "\n" << run.err;
      EXPECT_NE(run.out.find(Named(c.out, program)), std::string::npos) << what << "\n" << run.out;
      EXPECT_NE(run.err.find(Named(c.err, program)), std::string::npos) << what << "\n" << run.err;
    }
  }
  // The headless --print usage is checked for tagsprite alone, outside the loop, so the table
  // makes no demand on the other program's help here.
  const test_support::ProgramResult help =
      test_support::RunProgram({std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite", "--help"});
  EXPECT_NE(help.out.find("tagsprite --headless --print [--format text|json] [--fast]"), std::string::npos) << help.out;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace
