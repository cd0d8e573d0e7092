// The option grammar every glyph command shares, on a small table of its own.

#include "tools/glyph/option_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using glyph_cli::OptionsOutcome;

// Receives what the parse finds: "-f" sets flag, "-l" and "--level" store through SetLevel, and
// "--pair" arrives through TakePair. Each parse in these tests gets a fresh one, so nothing
// carries over between cases.
struct Target {
  bool flag = false;
  std::string level;
  std::string pair;
};

// An empty result means success. Other text refuses the value, leaves level as it was and comes
// out as the parse's message, as "-lQ" shows.
std::string SetLevel(Target& t, std::string_view, std::string_view value) {
  if (value != "L" && value != "H") return "level must be L or H";
  t.level = std::string(value);
  return {};
}

// "--pair A B" stands for an option family outside the table; "--broken" for one that reports
// its own error.
int TakePair(Target& t, std::span<char* const> args, std::size_t i) {
  const std::string_view argument = args[i];
  if (argument == "--broken") return -1;
  // Both words must follow, so i + 2 has to be a valid index. Returning 0 leaves the argument to
  // the table.
  if (argument != "--pair" || i + 2 >= args.size()) return 0;
  t.pair = std::string(args[i + 1]) + "+" + args[i + 2];
  // Counts the option itself plus its two words, so parsing resumes at index 3 when "--pair" stood
  // at 0.
  return 3;
}

// The first two rows omit the last member and so get the general text, "-l needs a value";
// "--level" supplies its own.
constexpr std::array<glyph_cli::OptionSpec<Target>, 3> kOptions{{
    {"-f", false, &glyph_cli::SetFlag<Target, &Target::flag>},
    {"-l", true, &SetLevel},
    {"--level", true, &SetLevel, "--level takes L or H"},
}};

TEST(OptionTableTest, OptionsOperandsAndErrorsFollowOneGrammar) {
  // Operands, flag and level are compared only for kGoOn; in the other rows they have no effect.
  struct Case {
    std::vector<std::string> args;
    OptionsOutcome outcome;
    std::string message;
    std::vector<std::string> operands;
    bool flag;
    std::string level;
  };
  // clang-format off
  const Case cases[] = {
      {{"a", "-f", "b"}, OptionsOutcome::kGoOn, "", {"a", "b"}, true, ""},
      {{"-lH", "x"}, OptionsOutcome::kGoOn, "", {"x"}, false, "H"},
      {{"-l", "L", "--level", "H"}, OptionsOutcome::kGoOn, "", {}, false, "H"},
      {{"--", "-f", "-h"}, OptionsOutcome::kGoOn, "", {"-f", "-h"}, false, ""},
      {{"-", "-f"}, OptionsOutcome::kGoOn, "", {"-"}, true, ""},
      {{"-h", "-x"}, OptionsOutcome::kHelp, "", {}, false, ""},
      {{"-f", "--help"}, OptionsOutcome::kHelp, "", {}, true, ""},
      {{"-x", "-h"}, OptionsOutcome::kUsage, "unknown option '-x' here", {}, false, ""},
      {{"-fx"}, OptionsOutcome::kUsage, "unknown option '-fx' here", {}, false, ""},  // a flag takes no value
      {{"--levelH"}, OptionsOutcome::kUsage, "unknown option '--levelH' here", {}, false, ""},
      {{"-l"}, OptionsOutcome::kUsage, "-l needs a value", {}, false, ""},
      {{"--level"}, OptionsOutcome::kUsage, "--level takes L or H", {}, false, ""},
      {{"-lQ"}, OptionsOutcome::kUsage, "level must be L or H", {}, false, ""},
      {{"--broken", "-f"}, OptionsOutcome::kReported, "", {}, false, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // ParseOptions takes mutable char pointers, so the const strings are copied. The copy must
    // stay in place and unresized while args is in use, because the pointers lead into its
    // strings.
    std::vector<std::string> storage = c.args;
    std::vector<char*> args;
    for (std::string& a : storage) args.push_back(a.data());
    Target target;
    const glyph_cli::ParsedOptions parsed = glyph_cli::ParseOptions<Target>(args, kOptions, target, &TakePair, " here");
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(parsed.outcome, c.outcome);
    EXPECT_EQ(parsed.message, c.message);
    if (c.outcome != OptionsOutcome::kGoOn) continue;
    EXPECT_EQ(std::vector<std::string>(parsed.operands.begin(), parsed.operands.end()), c.operands);
    EXPECT_EQ(target.flag, c.flag);
    EXPECT_EQ(target.level, c.level);
  }
}

TEST(OptionTableTest, ATakerIsAskedFirstAndItsArgumentsAreSkipped) {
  // The "-f" at index 1 is a word of the pair and the one at index 3 is the option. "word" as sole
  // operand shows that "x" was skipped too.
  std::vector<std::string> storage{"--pair", "-f", "x", "-f", "word"};
  std::vector<char*> args;
  for (std::string& a : storage) args.push_back(a.data());
  Target target;
  const glyph_cli::ParsedOptions parsed = glyph_cli::ParseOptions<Target>(args, kOptions, target, &TakePair);
  EXPECT_EQ(parsed.outcome, OptionsOutcome::kGoOn);
  EXPECT_EQ(target.pair, "-f+x");
  EXPECT_TRUE(target.flag);
  EXPECT_EQ(std::vector<std::string>(parsed.operands.begin(), parsed.operands.end()), std::vector<std::string>{"word"});
}

}  // namespace
