/*
 * Sorts a command line into help, version, headless run, window run or refusal before either run
 * starts. A first scan looks for the words that settle the request; when it finds none, the
 * arguments are checked one by one against the window's options. A refusal prints its reason and
 * the usage, so the caller has only the exit status left to return.
 */
#include "reader/shell/program_request.h"

#include <algorithm>
#include <array>
#include <string>

namespace reader {
namespace {

// Qt's own command-line options, which QApplication takes out of the arguments itself; the
// first ones are followed by a value (attached with "=" or as the next argument).
constexpr std::array<std::string_view, 13> kQtValueOptions = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",     "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",       "display",
    "geometry"};
constexpr std::array<std::string_view, 5> kQtFlagOptions = {"reverse", "widgetcount", "nograb", "dograb",
                                                            "testability"};

constexpr std::array<std::string_view, 7> kHeadlessOnlyOptions = {"--dry-run", "--source", "--answers", "--frames",
                                                                  "--print",   "--format", "--fast"};

bool Contains(const auto& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name without its one or two dashes and without an attached "=value".
std::string_view OptionName(std::string_view argument, bool& attachedValue) {
  // Needs an argument that begins with a dash, which the caller checks first.
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  const std::size_t equals = argument.find('=');
  attachedValue = equals != std::string_view::npos;
  // Without an equals sign the whole rest is the name: "--style" gives "style", and "-style=x"
  // gives "style" too, but with attachedValue set.
  return argument.substr(0, equals);
}

ProgramRequest Refuse(std::string_view program, std::FILE* err, const std::string& why) {
  // A string_view need not end in a null character, so its length is passed along with the
  // pointer.
  std::fprintf(err, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), why.c_str());
  PrintProgramUsage(program, err);
  return ProgramRequest::kBadOptions;
}

// The window's arguments: Qt's options and their values, nothing else.
ProgramRequest CheckWindowArguments(int argc, char** argv, std::string_view program, std::FILE* err) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    bool attachedValue = false;
    // A lone "-" or a word without a dash keeps an empty name, which is in neither Qt table and so
    // falls through to the refusals.
    const std::string_view name =
        argument.size() > 1 && argument[0] == '-' ? OptionName(argument, attachedValue) : std::string_view{};
    // A flag with an attached value, such as "-reverse=1", is not skipped here and ends as an
    // unknown option.
    if (Contains(kQtFlagOptions, name) && !attachedValue) continue;
    if (Contains(kQtValueOptions, name)) {
      if (attachedValue) continue;
      if (i + 1 < argc) {
        // The next argument is taken as the value whatever it looks like: in "-style -reverse" the
        // second word is not read as a flag.
        ++i;
        continue;
      }
      return Refuse(program, err, "the option " + std::string(argument) + " needs a value");
    }
    // Compares the whole argument, dashes included, so "--frames" gets this message while
    // "--frames=5" gets the general one below.
    if (Contains(kHeadlessOnlyOptions, argument)) {
      return Refuse(program, err, "the option " + std::string(argument) + " works only with --headless");
    }
    return Refuse(program, err, "unknown option or argument " + std::string(argument));
  }
  return ProgramRequest::kWindow;
}

}  // namespace

ProgramRequest ReadProgramRequest(int argc, char** argv, std::string_view program, std::FILE* err) {
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return ProgramRequest::kHelp;
    if (argument == "--version") return ProgramRequest::kVersion;
    // Only remembered, because a later --help or --version still wins: "--headless --help" prints
    // the help.
    headless = headless || argument == "--headless";
  }
  // The other headless arguments pass unchecked here and are left to the headless run.
  if (headless) return ProgramRequest::kHeadless;
  return CheckWindowArguments(argc, argv, program, err);
}

bool ProgramPrints(std::string_view program) { return program == "tagsprite"; }

void PrintProgramUsage(std::string_view program, std::FILE* out) {
  const int length = static_cast<int>(program.size());
  const char* name = program.data();
  std::fprintf(out, "usage: %.*s [Qt options such as -platform NAME or -style NAME]\n", length, name);
  std::fprintf(out, "       %.*s %.*s\n", length, name, static_cast<int>(kHeadlessArguments.size()),
               kHeadlessArguments.data());
  if (ProgramPrints(program)) {
    std::fprintf(out, "       %.*s %.*s\n", length, name, static_cast<int>(kPrintArguments.size()),
                 kPrintArguments.data());
  }
  std::fprintf(out, "       %.*s --help | --version\n", length, name);
}

void PrintProgramVersion(std::string_view program, std::string_view version, std::FILE* out) {
  std::fprintf(out, "%.*s (Varnel Glyphwright) %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(version.size()), version.data());
}

int RunProgramRequest(int argc, char** argv, std::string_view program, std::string_view version,
                      const std::function<int()>& runHeadless, const std::function<int()>& runWindow) {
  switch (ReadProgramRequest(argc, argv, program, stderr)) {
    case ProgramRequest::kHelp: PrintProgramUsage(program, stdout); return kProgramHelped;
    case ProgramRequest::kVersion: PrintProgramVersion(program, version, stdout); return kProgramHelped;
    case ProgramRequest::kBadOptions: return kProgramBadOptions;
    case ProgramRequest::kHeadless: return runHeadless();
    // The window is the one case that leaves the switch, to the return below it.
    case ProgramRequest::kWindow: break;
  }
  return runWindow();
}

}  // namespace reader
