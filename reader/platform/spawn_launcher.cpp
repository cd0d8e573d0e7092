#include "reader/platform/spawn_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace reader {
namespace {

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

}  // namespace

LaunchCommands LaunchCommandsFromEnvironment() {
  LaunchCommands commands;
  if (const char* opener = std::getenv("TAGSPRITE_OPENER"); opener != nullptr && *opener != '\0') {
    std::vector<std::string> words = SplitAtBlanks(opener);
    if (!words.empty()) commands.opener = std::move(words);
  }
  if (const char* browser = std::getenv("BROWSER"); browser != nullptr) {
    const std::string_view first = std::string_view(browser).substr(0, std::string_view(browser).find(':'));
    commands.browser = SplitAtBlanks(first);
  }
  return commands;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // The program runs on its own; a thread of ours waits for it so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool SpawnLauncher::Open(std::string_view target) { return SpawnDetached(WithTarget(commands_.opener, target)); }

bool SpawnLauncher::Browse(std::string_view url) {
  return SpawnDetached(WithTarget(commands_.browser.empty() ? commands_.opener : commands_.browser, url));
}

bool SpawnLauncher::Run(const std::vector<std::string>& argv) { return SpawnDetached(argv); }

}  // namespace reader
