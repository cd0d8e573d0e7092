/*
 * Starts external programs for files, URLs and ready-made argument lists, without a shell. Open
 * and Browse insert the target into a configured command, Run takes its arguments as given, and
 * all three go through Start to SpawnWatched. That spawns the program and, if failures are to be
 * reported, watches it briefly for an early end. A child still running after the watch is left to
 * a waiting thread.
 */
#include "reader/platform/spawn_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace reader {
namespace {

// Quotes have no meaning here: a quoted path with one blank in it becomes two words that keep
// their quote marks.
std::vector<std::string> SplitAtBlanks(std::string_view command) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < command.size()) {
    const std::size_t begin = command.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(command.find_first_of(" \t", begin), command.size());
    words.emplace_back(command.substr(begin, end - begin));
    at = end;
  }
  return words;
}

// The command with the target as its one argument: in place of "%s", else appended.
std::vector<std::string> WithTarget(const std::vector<std::string>& command, std::string_view target) {
  std::vector<std::string> argv;
  bool placed = false;
  for (const std::string& word : command) {
    // Only the first word that is exactly %s is replaced. "view %s -q" gives view, target, -q,
    // while "view --url=%s" keeps its word and gets the target appended.
    if (word == "%s" && !placed) {
      argv.emplace_back(target);
      placed = true;
    } else {
      argv.push_back(word);
    }
  }
  if (!placed) argv.emplace_back(target);
  return argv;
}

constexpr auto kWatchStep = std::chrono::milliseconds(10);

// The pointers refer to argv's own strings, so argv must outlive the result and stay unchanged;
// the closing null marks the end for the spawn call.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  return args;
}

// A thread of ours waits for the program, so it leaves no zombie.
void ReapLater(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
}

std::string EndReason(int status) {
  if (WIFSIGNALED(status)) return std::string("it was ended by signal ") + ::strsignal(WTERMSIG(status));
  return "it ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

LaunchCommands ParseLaunchCommands(std::string_view opener, std::string_view browser) {
  LaunchCommands commands;
  // A blank opener setting leaves the default opener in place.
  if (std::vector<std::string> words = SplitAtBlanks(opener); !words.empty()) commands.opener = std::move(words);
  // Only the part before the first colon is used; an empty result makes Browse use the opener.
  commands.browser = SplitAtBlanks(browser.substr(0, browser.find(':')));
  return commands;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  return SpawnWatched(argv, {}, std::chrono::milliseconds(0), {});
}

bool SpawnWatched(const std::vector<std::string>& argv, std::string_view target, std::chrono::milliseconds watch,
                  const LaunchFailureReport& report) {
  const auto fail = [&](std::string reason) {
    if (report) report({argv.empty() ? std::string() : argv.front(), std::string(target), std::move(reason)});
    return false;
  };
  if (argv.empty() || argv.front().empty()) return fail("no program is set");
  std::vector<char*> args = ArgumentPointers(argv);
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno, and looks up a name without a slash
  // on PATH.
  if (const int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); error != 0) {
    return fail(std::strerror(error));
  }
  const auto end = std::chrono::steady_clock::now() + watch;
  // With a watch of zero the loop is normally skipped, and a successful spawn alone counts as
  // success.
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      // The child is already reaped here, so both outcomes return without ReapLater. Ending early
      // with status 0 is a success, as for an opener that hands its target on and quits.
      return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? true : fail(EndReason(status));
    }
    std::this_thread::sleep_for(kWatchStep);
  }
  ReapLater(pid);
  return true;
}

bool SpawnLauncher::Start(const std::vector<std::string>& argv, std::string_view target) const {
  // Without a report there is nobody to tell of an early end, so the caller is not held up by the
  // watch.
  return SpawnWatched(argv, target, report_ ? watch_ : std::chrono::milliseconds(0), report_);
}

bool SpawnLauncher::Open(std::string_view target) { return Start(WithTarget(commands_.opener, target), target); }

bool SpawnLauncher::Browse(std::string_view url) {
  return Start(WithTarget(commands_.browser.empty() ? commands_.opener : commands_.browser, url), url);
}

bool SpawnLauncher::Run(const std::vector<std::string>& argv) {
  // The last argument serves as the target named in a failure report; a program without arguments
  // has none.
  return Start(argv, argv.size() > 1 ? std::string_view(argv.back()) : std::string_view());
}

}  // namespace reader
