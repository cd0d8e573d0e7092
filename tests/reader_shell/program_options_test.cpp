// tagsprite's command line outside the headless run: help and version without a display, and
// the window refusing what it does not take.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/run_program.h"

namespace {

const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite";

TEST(ProgramOptions, HelpAndVersionNeedNoDisplayAndTheWindowRefusesWhatItDoesNotTake) {
  // No display of any kind: a window would abort here.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {{"--help"}, 0, "usage: tagsprite [Qt options", ""},
      {{"-h"}, 0, "tagsprite --headless [--source S]", ""},
      {{"--help"}, 0, "tagsprite --headless --print [--format text|json] [--fast]", ""},
      {{"--version"}, 0, "tagsprite (Varnel Glyphwright) 2.0\n", ""},
      {{"--dry-run"}, 2, "", "the option --dry-run works only with --headless\nusage: tagsprite"},
      {{"--frames", "3"}, 2, "", "the option --frames works only with --headless"},
      {{"--print", "--fast"}, 2, "", "the option --print works only with --headless\nusage: tagsprite"},
      {{"--bogus"}, 2, "", "unknown option or argument --bogus\nusage:"},
      {{"card.png"}, 2, "", "unknown option or argument card.png"},
      {{"-style"}, 2, "", "the option -style needs a value"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<std::string> argv = {kProgram};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const test_support::ProgramResult run = test_support::RunProgram(argv);
    EXPECT_EQ(run.exitStatus, c.status) << c.arguments.front() << "\n" << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << c.arguments.front() << "\n" << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments.front() << "\n" << run.err;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace
